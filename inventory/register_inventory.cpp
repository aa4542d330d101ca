#include "inventory/item_waku.h"
#include "inventory/move_about_items.h"
#include "inventory/visibility.h"
#include "platform/core/registry.h"

namespace game {

// The types of this folder; each binds its fields and operations beside its class.
void registerInventoryTypes(engine::Registry& r) {
    engine::bindType<ItemWaku>(r, "ItemWaku");
    engine::bindType<IconShowDel>(r, "IconShowDel");
    engine::bindType<ItemIcon>(r, "ItemIcon");
    engine::bindType<ImageDel>(r, "ImageDel");
    engine::bindType<MoveAboutItems>(r, "MoveAboutItems");
}

}  // namespace game
