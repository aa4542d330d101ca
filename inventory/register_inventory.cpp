#include <cstdio>
#include <string>

#include "inventory/item_pages.h"
#include "inventory/item_waku.h"
#include "inventory/move_about_items.h"
#include "inventory/visibility.h"
#include "platform/core/registry.h"

namespace game {
namespace {

std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

void registerInventoryTypes(engine::Registry& r) {
    using engine::ObjRef;
    using engine::TypeBuilder;
    {
        TypeBuilder<ItemWaku> t(r, "ItemWaku");
        for (int n = 1; n <= 10; ++n)
            t.fieldAt("Waku" + std::to_string(n), [n](ItemWaku& c) -> ObjRef& { return c.Waku[n - 1]; });
        t.field("PanelItems", &ItemWaku::PanelItems);
        for (const InventorySlot& s : kSlots) {
            int n = s.item;
            std::string name = "ITEM" + twoDigits(n) + "waku";
            t.opFn(name, [n](ItemWaku& c) { c.tapSlot(n); });
            t.opFn(name + "ON", [n](ItemWaku& c) { c.select(n); }, false);
            t.opFn(name + "OFF", [n](ItemWaku& c) { c.deselect(n); }, false);
        }
        t.op("ITEM_CLOSE", &ItemWaku::ITEM_CLOSE);
    }
    {
        TypeBuilder<IconShowDel> t(r, "IconShowDel");
        for (int n = 1; n <= 10; ++n)
            t.fieldAt("Item" + std::to_string(n), [n](IconShowDel& c) -> ObjRef& { return c.Item[n - 1]; });
        for (int n = 1; n <= 10; ++n)
            t.opFn("Icon" + std::to_string(n) + "SD", [n](IconShowDel& c) { c.showIcon(n); }, false);
    }
    {
        TypeBuilder<ItemIcon> t(r, "ItemIcon");
        for (std::size_t i = 0; i < kPagePictureRules.size(); ++i)
            t.fieldAt(std::string(kPagePictureRules[i].field), [i](ItemIcon& c) -> ObjRef& { return c.Icon[i]; });
        for (std::size_t i = 0; i < kPagePictureRules.size(); ++i)
            t.opFn(std::string(kPagePictureRules[i].op), [i](ItemIcon& c) { c.apply(i); });
    }
    {
        TypeBuilder<ImageDel> t(r, "ImageDel");
        for (int n = 1; n <= 10; ++n)
            t.fieldAt("Kesi" + std::to_string(n), [n](ImageDel& c) -> ObjRef& { return c.Kesi[n - 1]; });
        for (std::size_t i = 0; i < kRoomPictureRules.size(); ++i)
            t.opFn(std::string(kRoomPictureRules[i].op), [i](ImageDel& c) { c.apply(i); });
    }
    {
        TypeBuilder<MoveAboutItems> t(r, "MoveAboutItems");
        t.field("PanelItems", &MoveAboutItems::PanelItems);
        for (int n = 1; n <= 10; ++n) t.opFn("OpenItem" + std::to_string(n), [n](MoveAboutItems& c) { c.openItem(n); });
        for (const ItemPage& page : kItemPages)
            t.opFn(pageOperationName(page), [k = page.k](MoveAboutItems& c) { c.showPage(k); });
    }
}

}  // namespace game
