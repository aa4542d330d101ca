#include "platform/core/registry.h"
#include "state/fade_manager.h"
#include "state/flag_manager.h"

namespace game {

// The types of this folder; each binds its fields and operations beside its class.
void registerStateTypes(engine::Registry& r) {
    engine::bindType<FlagManager>(r, "FlagManager");
    engine::bindType<GdManager>(r, "GdManager");
    engine::bindType<FadeManager>(r, "FadeManager");
}

}  // namespace game
