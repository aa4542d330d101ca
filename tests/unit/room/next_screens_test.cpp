// What the room tells the window of the screens a tap away: the views and pages that the hot spots
// on screen would show, worked out on the flags as they stand without changing anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "room/moves.h"
#include "state/flags.h"
#include "tests/unit/room/room_fixture.h"

namespace {

using room_test::roomScene;
using testing_support::TestGame;

std::string spot(const std::string& name, const std::string& op, float x, bool active = true) {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + R"(, 0], "size": [200, 200], "active": )" +
           (active ? "true" : "false") + R"(, "components": [{"type": "Button", "onTap": "Moves.)" + op + R"("}]})";
}

class NextScreensTest : public ::testing::Test {
protected:
    TestGame g{{{"main", roomScene({room_test::movesObject(), spot("PickUp", "Item4get1kol", 0),
                                    spot("Arrow", "STAGE005", 300), spot("Away", "STAGE010", 5000),
                                    spot("Hidden", "STAGE011", 0, false),
                                    spot("Box", "Idou03kol", -300)})}}};
    void SetUp() override {
        g.start();
        g.frame();
        g.platform().sounds.clear();
    }
    std::vector<float> centres() {
        std::vector<engine::Rect> regions;
        g.component<game::Moves>().nextScreens(regions);
        std::vector<float> x;
        for (const engine::Rect& r : regions) x.push_back(r.cx);
        return x;
    }
};

TEST_F(NextScreensTest, TheShownHotSpotsGiveTheirViewsFirstThenWhatTheirRulesShow) {
    // View 5 beside the panel's place, then the pick-up's view 58 and its page (item panel at -2500).
    EXPECT_EQ(centres(), (std::vector<float>{4 * 2500.0f, 57 * 2500.0f, -2500.0f - 22500.0f}));
}

TEST_F(NextScreensTest, WorkingThemOutChangesNothing) {
    const std::vector<int> flags = room_test::setFlagNumbers();
    centres();
    EXPECT_EQ(room_test::setFlagNumbers(), flags);
    EXPECT_TRUE(g.platform().sounds.empty());
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelRooms"), 0);
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelItems"), -2500);
}

TEST_F(NextScreensTest, TheyFollowTheFlagsAndThePanels) {
    // The box opens its close-up (view 25) only once it is open; before, its tap only sounds.
    room_test::setFlags({game::flags::Box1Open});
    g.call("Moves.STAGE003");
    // The panel stands at view 3: view 5 lies two views to the right of the screen.
    EXPECT_EQ(centres(), (std::vector<float>{2 * 2500.0f, 55 * 2500.0f, -25000.0f, 22 * 2500.0f}));
}

}  // namespace
