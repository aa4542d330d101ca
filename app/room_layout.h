#pragma once
// The room's layout as the game defines it, for the harness's `expect view` and `expect page`.
#include "inventory/item_pages.h"
#include "platform/headless/harness.h"
#include "scenes/views.h"

namespace game {

inline engine::RoomLayout roomLayout() {
    // The panels are the objects that the room script's fields point to.
    return engine::RoomLayout{"Moves.PanelRooms", "Moves.PanelItems", kViewSpacing, kPageSpacing, kItemPanelClosedX};
}

}  // namespace game
