/*
 * Turns taps on the inventory slots into selection flags and highlight frames, writing the two
 * together so that they stay in step. A tap arrives through an operation registered in bind, is
 * checked against the slot's flags and then toggles the selection. Starting the component and
 * closing the item panel both clear all selections and hide all frames.
 */
#include "inventory/item_waku.h"

#include "inventory/item_pages.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "shell/audio_manager.h"
#include "state/flag_manager.h"

namespace game {
namespace {

// Items count from 1 and rows from 0, so item 10 is row 9; at() throws for an item outside 1 to
// 10.
const InventorySlot& slot(int item) { return kSlots.at(static_cast<std::size_t>(item - 1)); }

void playSlotSound(const InventorySlot& s) {
    if (s.sound != kSilent) playSE(s.sound);
}

void setFrame(const engine::ObjRef& frame, bool shown) {
    if (frame) frame->setActive(shown);
}

}  // namespace

void ItemWaku::start() {
    hideAllFrames();
    clearAllSelections();
}

void ItemWaku::tapSlot(int item) {
    const InventorySlot& s = slot(item);
    bool usable = flagSet(s.held) && !flagSet(s.usedUp);
    if (!usable) return;
    playSlotSound(s);
    if (flagSet(s.selected)) deselect(item);
    else select(item);
}

void ItemWaku::select(int item) {
    // One pass sets the chosen flag and clears the other nine: select(3) leaves 13 set, and 11, 12
    // and 14 to 20 clear.
    for (const InventorySlot& s : kSlots) setFlag(s.selected, s.item == item);
    for (const InventorySlot& s : kSlots) setFrame(Waku[static_cast<std::size_t>(s.item - 1)], s.item == item);
}

void ItemWaku::deselect(int item) {
    clearFlag(slot(item).selected);
    setFrame(Waku[static_cast<std::size_t>(item - 1)], false);
}

void ItemWaku::ITEM_CLOSE() {
    playSE(8);
    closeItemPanel(PanelItems);
    clearAllSelections();
    hideAllFrames();
}

void ItemWaku::hideAllFrames() {
    for (const engine::ObjRef& frame : Waku) setFrame(frame, false);
}

void ItemWaku::clearAllSelections() {
    for (const InventorySlot& s : kSlots) clearFlag(s.selected);
}

void ItemWaku::bind(engine::TypeBuilder<ItemWaku>& t) {
    for (int n = 1; n <= 10; ++n)
        t.fieldAt("Waku" + std::to_string(n), [n](ItemWaku& c) -> engine::ObjRef& { return c.Waku[n - 1]; }).required();
    t.field("PanelItems", &ItemWaku::PanelItems);
    for (const InventorySlot& s : kSlots) {
        int n = s.item;
        // Item 3 gives ITEM03waku. The ON and OFF forms skip tapSlot's flag checks and sound.
        std::string name = std::string("ITEM") + (n < 10 ? "0" : "") + std::to_string(n) + "waku";
        t.opFn(name, [n](ItemWaku& c) { c.tapSlot(n); });
        t.opFn(name + "ON", [n](ItemWaku& c) { c.select(n); }, false);
        t.opFn(name + "OFF", [n](ItemWaku& c) { c.deselect(n); }, false);
    }
    t.op("ITEM_CLOSE", &ItemWaku::ITEM_CLOSE);
}

}  // namespace game
