#pragma once
// The inventory's selection: slot n always belongs to item n. At most one slot is selected; its
// frame is shown exactly while its selection flag is set.
#include <array>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/registry.h"
#include "state/flags.h"

namespace game {

struct InventorySlot {
    int item;
    int held;      // HasItem<n>
    int selected;  // Item<n>Selected
    int usedUp;    // Item<n>UsedUp
    int sound;     // played on select and deselect; kSilent for none
};

inline constexpr int kSilent = -1;

inline constexpr std::array<InventorySlot, 10> kSlots{{
    {.item = 1, .held = 1, .selected = 11, .usedUp = 21, .sound = kSilent},
    {.item = 2, .held = 2, .selected = 12, .usedUp = 22, .sound = 8},
    {.item = 3, .held = 3, .selected = 13, .usedUp = 23, .sound = 8},
    {.item = 4, .held = 4, .selected = 14, .usedUp = 24, .sound = 8},
    {.item = 5, .held = 5, .selected = 15, .usedUp = 25, .sound = 8},
    {.item = 6, .held = 6, .selected = 16, .usedUp = 26, .sound = 8},
    {.item = 7, .held = 7, .selected = 17, .usedUp = 27, .sound = 8},
    {.item = 8, .held = 8, .selected = 18, .usedUp = 28, .sound = 8},
    {.item = 9, .held = 9, .selected = 19, .usedUp = 29, .sound = 8},
    {.item = 10, .held = 10, .selected = 20, .usedUp = 30, .sound = 8},
}};

constexpr bool slotsFollowItemFlags() {
    for (const InventorySlot& s : kSlots)
        if (s.held != flags::hasItem(s.item) || s.selected != flags::selected(s.item) ||
            s.usedUp != flags::usedUp(s.item))
            return false;
    return true;
}
static_assert(slotsFollowItemFlags());

class ItemWaku : public engine::Component {
public:
    static void bind(engine::TypeBuilder<ItemWaku>& t);
    void start() override;
    // ITEM<nn>waku: the tap on slot n.
    void tapSlot(int item);
    void ITEM_CLOSE();

    std::array<engine::ObjRef, 10> Waku;  // Waku1..Waku10, all required
    engine::ObjRef PanelItems;            // closed by ITEM_CLOSE

private:
    friend void registerInventoryTypes(engine::Registry&);
    void select(int item);    // ITEM<nn>wakuON
    void deselect(int item);  // ITEM<nn>wakuOFF
    void hideAllFrames();
    void clearAllSelections();
};

}  // namespace game
