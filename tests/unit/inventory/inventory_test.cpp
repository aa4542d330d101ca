// The inventory: slot selection with its frames, the icons and pictures that follow the flags, and
// the item pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/room/room_fixture.h"

namespace {

using room_test::roomScene;
using testing_support::TestGame;

// Builds a room scene with the inventory in it, calls its operations by name and reads the outcome
// from the set flags, the shown frames, the icons, the sounds and the x position of PanelItems. In
// the cases, flag n means that item n is held, n + 10 that it is selected and n + 20 that it is
// used up. The table suites follow one path: given() puts flags and frames in place, one operation
// runs, and the helpers read the result. sounds() empties the record as it reads it, so each
// reading covers only what was played since the last one.
std::string inventoryObject(bool active = true) {
    std::string s = R"({"name": "Inventory", "active": )" + std::string(active ? "true" : "false") +
                    R"(, "components": [{"type": "ItemWaku", "PanelItems": "PanelItems")";
    for (int n = 1; n <= 10; ++n) s += ", \"Waku" + std::to_string(n) + "\": \"Waku" + std::to_string(n) + "\"";
    s += R"(}, {"type": "MoveAboutItems", "PanelItems": "PanelItems"}, {"type": "IconShowDel")";
    for (int n = 1; n <= 10; ++n) s += ", \"Item" + std::to_string(n) + "\": \"Icon" + std::to_string(n) + "\"";
    s += "}]}";
    // Only the icon objects are made here. The Waku frames and PanelItems are merely named above
    // and have to come from the rest of the scene.
    for (int n = 1; n <= 10; ++n) s += R"(, {"name": "Icon)" + std::to_string(n) + R"("})";
    return s;
}

std::vector<int> shownFrames(TestGame& g) {
    std::vector<int> shown;
    for (int n = 1; n <= 10; ++n)
        if (g.object("Waku" + std::to_string(n)).activeSelf()) shown.push_back(n);
    return shown;
}

class InventoryTest : public ::testing::Test {
protected:
    TestGame g{{{"main", roomScene({inventoryObject(), room_test::movesObject()})}}};
    void SetUp() override {
        g.start();
        g.frame();
        // Drops whatever the start and the first frame played, so that a test sees only its own
        // sounds.
        g.platform().sounds.clear();
    }
    // Flags and frames as a tap or a use left them.
    void given(const std::vector<int>& flags) {
        room_test::setFlags(flags);
        // A selection flag f shows frame f - 10, so 15 shows Waku5. Frames shown earlier are not
        // hidden here.
        for (int f : flags)
            if (f >= 11 && f <= 20) g.object("Waku" + std::to_string(f - 10)).setActive(true);
    }
    std::vector<int> sounds() { return std::exchange(g.platform().sounds, {}); }
};

struct SlotCase {
    // Also the test's name in GoogleTest, so it holds letters and digits only, and no two rows may
    // share one.
    const char* name;
    std::vector<int> before;
    int slot;
    std::vector<int> sounds;
    // In ascending order, whatever the order in before: {10, 4, 14} ends as {4, 10, 20}.
    std::vector<int> after;   // every set flag afterwards
    std::vector<int> frames;  // frames shown afterwards
};

// GoogleTest prints a parameter through this operator; without it a failure would show raw bytes.
std::ostream& operator<<(std::ostream& out, const SlotCase& c) { return out << c.name; }

class SlotTap : public InventoryTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotTap, SelectsDeselectsOrDoesNothing) {
    const SlotCase& c = GetParam();
    given(c.before);
    char op[32];
    // Two digits with a leading zero: slot 2 calls ItemWaku.ITEM02waku and slot 10 calls
    // ItemWaku.ITEM10waku.
    std::snprintf(op, sizeof op, "ItemWaku.ITEM%02dwaku", c.slot);
    g.call(op);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(room_test::setFlagNumbers(), c.after);
    EXPECT_EQ(shownFrames(g), c.frames);
}

// With 3, 5 and 15 set, tapping slot 3 clears 15, sets 13, and shows frame 3 in place of frame 5.
// A used-up slot changes nothing, not even a frame that is already shown. Slot 1 selects and
// deselects like the others but plays no sound.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotTap,
    ::testing::Values(SlotCase{"EmptySlotIsSilent", {}, 2, {}, {}, {}},
                      SlotCase{"HeldSlotSelects", {2}, 2, {8}, {2, 12}, {2}},
                      SlotCase{"SelectedSlotDeselects", {2, 12}, 2, {8}, {2}, {}},
                      SlotCase{"UsedUpSlotIsSilent", {2, 22}, 2, {}, {2, 22}, {}},
                      SlotCase{"SelectedButUsedUpSlotIsSilent", {2, 12, 22}, 2, {}, {2, 12, 22}, {2}},
                      SlotCase{"Slot1SelectsSilently", {1}, 1, {}, {1, 11}, {1}},
                      SlotCase{"Slot1DeselectsSilently", {1, 11}, 1, {}, {1}, {}},
                      SlotCase{"AnotherSlotTakesTheSelection", {3, 5, 15}, 3, {8}, {3, 5, 13}, {3}},
                      SlotCase{"Slot10Selects", {10, 4, 14}, 10, {8}, {4, 10, 20}, {10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryTest, CloseClearsEverySelectionAndClosesThePanel) {
    given({6, 16});
    // Brings a page into view first, so that the close has a panel to put away.
    g.call("Moves.ITEM6_2");
    g.call("ItemWaku.ITEM_CLOSE");
    EXPECT_EQ(sounds(), std::vector<int>{8});
    // The closed panel rests at -2500, one page step before ITEM1_1 at 0.
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelItems"), -2500);
    // Only the selection 16 goes; item 6 is still held.
    EXPECT_EQ(room_test::setFlagNumbers(), std::vector<int>{6});
    EXPECT_TRUE(shownFrames(g).empty());
}

TEST_F(InventoryTest, CloseWithNothingOpenStillPlaysItsSound) {
    g.call("ItemWaku.ITEM_CLOSE");
    EXPECT_EQ(sounds(), std::vector<int>{8});
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelItems"), -2500);
}

TEST(InventoryStart, ClearsASavedSelection) {
    // The inventory is inactive at first, so that the flags and the frame are in place before it
    // is switched on. Flag 19 has to go as well, although item 9 is not held.
    TestGame g{{{"main", roomScene({inventoryObject(false)})}}};
    g.start();
    g.frame();
    room_test::setFlags({4, 14, 19});
    g.object("Waku4").setActive(true);
    g.object("Inventory").setActive(true);
    g.frame();
    EXPECT_EQ(room_test::setFlagNumbers(), std::vector<int>{4});
    EXPECT_TRUE(shownFrames(g).empty());
}

TEST_F(InventoryTest, IconsFollowHeldAndUsedUpBothWays) {
    auto icon = [&](int n) { return g.object("Icon" + std::to_string(n)).activeSelf(); };
    g.frame();
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(icon(n)) << n;
    // No frame() follows these calls, so the icon has to be right as soon as call() returns. The
    // flags set directly further down are given a frame first.
    g.call("Moves.Item6get1kol");
    EXPECT_TRUE(icon(6));
    given({16});
    g.call("Moves.Item6use1kol");
    EXPECT_FALSE(icon(6));
    g.call("Moves.Item6get2dask");
    EXPECT_TRUE(icon(6));
    room_test::setFlags({27});
    g.frame();
    EXPECT_FALSE(icon(7));
    // Flag 27 is still set from the step before, and used up wins over held.
    room_test::setFlags({7});
    g.frame();
    EXPECT_FALSE(icon(7)) << "held but used up";
}

struct OpenCase {
    int item;
    std::vector<int> flags;
    float panelX;
};

std::ostream& operator<<(std::ostream& out, const OpenCase& c) { return out << "OpenItem" << c.item; }

class OpenItem : public InventoryTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenItem, OpensTheFirstPageOnlyWhileSelectedAndTaken) {
    const OpenCase& c = GetParam();
    given(c.flags);
    // Leaves the panel at 20000, on another page of item 3. A refused open is then seen by the
    // panel staying there, which is why those cases expect 20000.
    g.call("Moves.ITEM3_3");
    g.call("MoveAboutItems.OpenItem" + std::to_string(c.item));
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelItems"), c.panelX);
    EXPECT_EQ(room_test::setFlagNumbers(), c.flags);
    EXPECT_TRUE(sounds().empty());
}

// The cases that open set n, n + 10 and n + 77: for item 3 these are 3, 13 and 80. Without 13 or
// without 80 the panel does not move.
INSTANTIATE_TEST_SUITE_P(Cases, OpenItem,
                         ::testing::Values(OpenCase{3, {3, 13, 80}, 15000}, OpenCase{3, {3, 80}, 20000},
                                           OpenCase{3, {3, 13}, 20000}, OpenCase{1, {1, 11, 78}, 0},
                                           OpenCase{9, {9, 19, 86}, 62500}, OpenCase{10, {10, 20, 87}, 72500},
                                           OpenCase{5, {5, 15}, 20000}));

struct PageCase {
    const char* op;
    float panelX;
};

std::ostream& operator<<(std::ostream& out, const PageCase& c) { return out << c.op; }

class PageOperation : public InventoryTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageOperation, PlacesThePanelTheSameOnBothComponents) {
    for (const char* type : {"MoveAboutItems.", "Moves."}) {
        // Closing puts the panel back at -2500, so the second component cannot pass on the
        // position the first one left.
        g.call("ItemWaku.ITEM_CLOSE");
        g.call(std::string(type) + GetParam().op);
        EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelItems"), GetParam().panelX) << type;
    }
    EXPECT_TRUE(room_test::setFlagNumbers().empty());
}

// Pages lie 2500 apart in one row that runs on from item to item. ITEM10_4 is three steps after
// the 72500 where OpenItem10 lands: 72500 + 3 * 2500 = 80000.
INSTANTIATE_TEST_SUITE_P(Pages, PageOperation,
                         ::testing::Values(PageCase{"ITEM1_1", 0}, PageCase{"ITEM1_2", 2500}, PageCase{"ITEM2_1", 7500},
                                           PageCase{"ITEM4_1", 22500}, PageCase{"ITEM7_3", 50000},
                                           PageCase{"ITEM8_4", 60000}, PageCase{"ITEM9_1", 62500},
                                           PageCase{"ITEM10_4", 80000}, PageCase{"ITEM10_5", 82500}));

}  // namespace
