/*
 * Moves the item panel to a page: the first page of an item that is both selected and taken, or,
 * without a flag check, the page an operation names.
 */
#include "inventory/move_about_items.h"

#include "inventory/item_pages.h"
#include "platform/core/registry.h"
#include "state/flag_manager.h"
#include "state/flags.h"

namespace game {

void MoveAboutItems::openItem(int item) {
    // For item 4 the index is 9, as items 1 to 3 fill places 0 to 8.
    if (flagSet(flags::selected(item)) && flagSet(flags::taken(item))) showPage(pageIndex(item, 1));
}

void MoveAboutItems::showPage(int k) { showItemPage(PanelItems, k); }

void MoveAboutItems::bind(engine::TypeBuilder<MoveAboutItems>& t) {
    t.field("PanelItems", &MoveAboutItems::PanelItems).required();
    for (int n = 1; n <= 10; ++n) t.opFn("OpenItem" + std::to_string(n), [n](MoveAboutItems& c) { c.openItem(n); });
    for (const ItemPage& page : kItemPages)
        t.opFn(pageOperationName(page), [k = page.k](MoveAboutItems& c) { c.showPage(k); });
}

}  // namespace game
