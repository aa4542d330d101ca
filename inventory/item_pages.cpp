#include "inventory/item_pages.h"

#include "platform/core/scene_object.h"

namespace game {

std::string pageOperationName(const ItemPage& page) {
    return "ITEM" + std::to_string(page.item) + "_" + std::to_string(page.page);
}

void showItemPage(const engine::ObjRef& panelItems, int k) {
    if (panelItems) panelItems->setLocalPosition(engine::Vec3{pagePanelX(k), 0, 0});
}

void closeItemPanel(const engine::ObjRef& panelItems) {
    if (panelItems) panelItems->setLocalPosition(engine::Vec3{kItemPanelClosedX, 0, 0});
}

}  // namespace game
