#include "inventory/item_pages.h"

#include "platform/core/platform.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace game {

std::string pageOperationName(const ItemPage& page) {
    return "ITEM" + std::to_string(page.item) + "_" + std::to_string(page.page);
}

namespace {

// The panel moves at once; a window may show the change as a short blend.
void placePanel(const engine::ObjRef& panelItems, float x) {
    if (!panelItems) return;
    if (panelItems->localPosition().x != x) panelItems->world().platform().pictureCut();
    panelItems->setLocalPosition(engine::Vec3{x, 0, 0});
}

}  // namespace

void showItemPage(const engine::ObjRef& panelItems, int k) { placePanel(panelItems, pagePanelX(k)); }

void closeItemPanel(const engine::ObjRef& panelItems) { placePanel(panelItems, kItemPanelClosedX); }

}  // namespace game
