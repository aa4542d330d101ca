#include "ads/admob.h"
#include "ads/consent.h"
#include "platform/core/registry.h"

namespace game {

// The types of this folder; each binds its fields and operations beside its class.
void registerAdsTypes(engine::Registry& r) {
    engine::bindType<Example>(r, "Example");
    engine::bindType<gdprSystem>(r, "gdprSystem");
    engine::bindType<AdmobHeader>(r, "AdmobHeader");
    engine::bindType<AdmobFooter>(r, "AdmobFooter");
    engine::bindType<AdmobOP>(r, "AdmobOP");
    engine::bindType<AdmobBG>(r, "AdmobBG");
    engine::bindType<AdMovie>(r, "AdMovie");
}

}  // namespace game
