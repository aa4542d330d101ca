#pragma once
// The room's layout as the game defines it, for the harness's `expect view` and `expect page`.
#include "inventory/item_pages.h"
#include "platform/headless/harness.h"
#include "scenes/views.h"

namespace game {

inline engine::RoomLayout roomLayout() {
    // The panels by their objects' names: they stand where the room left them after an ending has
    // removed the room script, until the ending's scene replaces the room.
    return engine::RoomLayout{"PanelRooms", "PanelItems", kViewSpacing, kPageSpacing, kItemPanelClosedX};
}

}  // namespace game
