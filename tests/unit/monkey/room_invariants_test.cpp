// The rules the monkey checks after every frame: each one holds in a sound room and is reported
// when the room breaks it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/scene_object.h"
#include "state/flag_manager.h"
#include "tests/unit/room/room_fixture.h"
#include "tools/monkey/room_invariants.h"

namespace {

using testing_support::TestGame;

// breakIt is applied to a room that has just passed every rule. what only labels the failure
// trace.
struct Breakage {
    const char* what;
    std::function<void(TestGame&)> breakIt;
    const char* reported;  // part of the line that names the broken rule
};

// Views and pages are 2500 wide, so -1250 falls halfway between two views. At -2 * 2500 the panel
// is on a valid view position, but this room has only two views and both end up left of the
// screen, which breaks the count of shown views instead.
const Breakage kBreakages[] = {
    {"two items selected", [](TestGame&) { room_test::setFlags({11, 13}); }, "selection flags"},
    {"a frame without its flag", [](TestGame& g) { g.object("Waku4").setActive(true); }, "frame 4 is shown"},
    {"a flag without its frame", [](TestGame&) { room_test::setFlags({15}); }, "frame 5 is hidden"},
    {"the room panel between views", [](TestGame& g) { g.object("PanelRooms").setLocalPosition({-1250, 0, 0}); },
     "not on a view"},
    {"the room panel past the last view",
     [](TestGame& g) { g.object("PanelRooms").setLocalPosition({-120 * 2500.f, 0, 0}); }, "not on a view"},
    {"the room panel lifted", [](TestGame& g) { g.object("PanelRooms").setLocalPosition({0, 10, 0}); }, "not on a view"},
    {"no view on screen", [](TestGame& g) { g.object("PanelRooms").setLocalPosition({-2 * 2500.f, 0, 0}); },
     "0 views are shown"},
    {"two views on screen", [](TestGame& g) { g.object("View2").setLocalPosition({0, 100, 0}); }, "2 views are shown"},
    {"the item panel between pages", [](TestGame& g) { g.object("PanelItems").setLocalPosition({100, 0, 0}); },
     "neither closed nor on a page"},
    {"the item panel past the last page",
     [](TestGame& g) { g.object("PanelItems").setLocalPosition({34 * 2500.f, 0, 0}); }, "neither closed nor on a page"},
};

// View2 sits one view width to the right, so it comes on screen when the panel moves to -2500.
TestGame room() {
    return TestGame({{"main", room_test::roomScene({room_test::movesObject(),
                                                    R"({"name": "View1", "parent": "PanelRooms", "pos": [0, 0]})",
                                                    R"({"name": "View2", "parent": "PanelRooms", "pos": [2500, 0]})"})}});
}

TEST(RoomRules, HoldInASoundRoomWithItsItemSelectedAndAPageOpen) {
    TestGame g = room();
    g.start();
    g.frame();
    room_test::setFlags({12});
    // Selection flag 10 + n goes with frame Waku n. Flag 12 without this frame would itself break
    // a rule.
    g.object("Waku2").setActive(true);
    g.object("PanelItems").setLocalPosition({5 * 2500.f, 0, 0});
    g.object("PanelRooms").setLocalPosition({-2500, 0, 0});
    // front() is safe on a passing run: gtest evaluates the streamed message only when the check
    // fails, and then the list is not empty.
    EXPECT_TRUE(monkey::brokenRules().empty()) << monkey::brokenRules().front();
}

TEST(RoomRules, EachBreakageIsReported) {
    for (const Breakage& b : kBreakages) {
        SCOPED_TRACE(b.what);
        // A fresh room for each row keeps one breakage from leaking into the next.
        TestGame g = room();
        g.start();
        g.frame();
        // Shows that the room was sound beforehand, so whatever is reported afterwards comes from
        // the breakage.
        ASSERT_TRUE(monkey::brokenRules().empty());
        b.breakIt(g);
        const auto broken = monkey::brokenRules();
        ASSERT_FALSE(broken.empty());
        bool named = false;
        // Any line may match, because one change can break several rules. Flags 11 and 13 together
        // also leave frames 1 and 3 hidden while their flags are set.
        for (const std::string& line : broken) named = named || line.find(b.reported) != std::string::npos;
        EXPECT_TRUE(named) << broken[0];
    }
}

TEST(RoomRules, OnlyTheMissingServiceLineIsAnExpectedErrorLine) {
    // The expected line has the service name joined straight to "is nothing". A space before "is",
    // or no name at all, makes it an ordinary error, as the refused lines below show.
    EXPECT_TRUE(monkey::expectedErrorLine("FlagManageris nothing"));
    EXPECT_TRUE(monkey::expectedErrorLine("AudioManageris nothing"));
    EXPECT_FALSE(monkey::expectedErrorLine("FlagManager is nothing"));
    EXPECT_FALSE(monkey::expectedErrorLine("is nothing"));
    EXPECT_FALSE(monkey::expectedErrorLine("prefs: commit failed: disk full is nothing"));
}

}  // namespace
