#include "inventory/move_about_items.h"

#include "inventory/item_pages.h"
#include "state/flag_manager.h"
#include "state/flags.h"

namespace game {

void MoveAboutItems::openItem(int item) {
    if (flagSet(flags::selected(item)) && flagSet(flags::taken(item))) showPage(pageIndex(item, 1));
}

void MoveAboutItems::showPage(int k) { showItemPage(PanelItems, k); }

}  // namespace game
