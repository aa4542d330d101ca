// The room script in a running scene: its rules reach the flag store, the sound service, the two
// panels and the frames, and the endings leave the room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "room/moves.h"
#include "tests/unit/room/room_fixture.h"

namespace {

using room_test::roomScene;
using testing_support::TestGame;

// A hot spot bound to Idou01kol, to show that taps reach nothing once the room script is gone.
const char* kSpot = R"({"name": "Spot", "pos": [0, 0], "size": [200, 200],
                        "components": [{"type": "Button", "onTap": "Moves.Idou01kol"}]})";

class MovesTest : public ::testing::Test {
protected:
    // The two ending scenes are empty; they exist so that an ending has a scene to load.
    TestGame g{{{"main", roomScene({room_test::movesObject(), kSpot})},
                {"ending1", R"({"objects": []})"},
                {"ending2", R"({"objects": []})"}}};
    void SetUp() override {
        g.start();
        g.frame();
        g.platform().sounds.clear();
    }
};

TEST_F(MovesTest, AUseSpendsTheItemAndShowsItsView) {
    // Flag 16 selects item 6. The use clears it and sets 26 and 110, while 6 and 83 stay as they
    // were.
    room_test::setFlags({16, 83, 6});
    g.object("Waku6").setActive(true);
    g.call("Moves.Item6use1kol");
    EXPECT_EQ(room_test::setFlagNumbers(), (std::vector<int>{6, 26, 83, 110}));
    EXPECT_EQ(g.platform().sounds, (std::vector<int>{20}));
    EXPECT_FALSE(g.object("Waku6").activeSelf());
    // -150000 is 60 view widths of 2500, so view 61 is shown.
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelRooms"), -150000);
}

TEST_F(MovesTest, APickUpOpensTheItemPageAndShowsThePlaceWithoutTheItem) {
    g.call("Moves.Item4get1kol");
    EXPECT_EQ(room_test::setFlagNumbers(), (std::vector<int>{4, 81}));
    EXPECT_EQ(g.platform().sounds, (std::vector<int>{1}));
    // 22500 is 9 page widths. The room panel's -142500 is 57 view widths, so view 58.
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelItems"), 22500);
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelRooms"), -142500);
}

TEST_F(MovesTest, ARefusedUseChangesNeitherPanelNorFrames) {
    // Moves the room panel off 0 first, to 59 * 2500, so that a wrong reset to the start would be
    // noticed as well as a wrong move. No flags are set, so the use has no item to spend.
    g.call("Moves.STAGE060");
    g.call("Moves.Item6use1kol");
    EXPECT_TRUE(g.platform().sounds.empty());
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelRooms"), -147500);
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelItems"), -2500);
}

TEST_F(MovesTest, PageOperationsPlaceTheItemPanelOnly) {
    g.call("Moves.ITEM10_5");
    // 33 page widths, the farthest page: the room rules count 34 as past the last one.
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelItems"), 82500);
    g.call("Moves.ITEM2_1");
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelItems"), 7500);
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelRooms"), 0);
    EXPECT_TRUE(room_test::setFlagNumbers().empty());
    EXPECT_TRUE(g.platform().sounds.empty());
}

// Takes WithParamInterface rather than TestWithParam because MovesTest already derives from
// testing::Test, and a second Test base would be ambiguous.
class EndingTest : public MovesTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(EndingTest, FadesToItsSceneAndRemovesTheRoomScript) {
    auto [op, scene] = GetParam();
    g.call(op);
    EXPECT_EQ(g.platform().sounds, (std::vector<int>{17}));
    // The script is gone as soon as the call returns, before any frame has run.
    EXPECT_EQ(g.world().findByType<game::Moves>(), nullptr);
    // The hot spot's binding finds no room script any more.
    engine::FrameInput tap;
    // Taps the spot where it stands on the canvas. If the tap still reached Idou01kol, flag 105
    // would show it.
    tap.taps.push_back(g.object("Spot").canvasPosition());
    g.frame(tap);
    EXPECT_FALSE(game::flagSet(105));
    // One frame in, the fade is still running and the old scene is still loaded.
    EXPECT_EQ(g.world().sceneName(), "main");
    // At 60 frames a second this is three seconds plus two frames of margin, enough for the fade
    // to end and the new scene to load.
    g.frame(3 * 60 + 2);
    EXPECT_EQ(g.world().sceneName(), scene);
}

INSTANTIATE_TEST_SUITE_P(Both, EndingTest,
                         ::testing::Values(std::pair{"Moves.GameEnding1", "ending1"},
                                           std::pair{"Moves.GameEnding2", "ending2"}));

}  // namespace
