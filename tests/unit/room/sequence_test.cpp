// The two timed picture sequences, against their timetables written out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "tests/unit/room/room_fixture.h"

namespace {

using testing_support::TestGame;

// One sequence and its whole expected course. The length of bedTimes also decides how many beds
// the scene is given, so the scene and the expectations cannot disagree on the count.
struct Timetable {
    const char* type;
    // Must be set for Anime1 to start anything, and is cleared by the last step.
    int flag;
    std::vector<float> bedTimes;  // bed i is hidden at bedTimes[i-1] seconds after Anime1
    float finalTime;
    float finalX;  // the room panel after the last step
};

std::ostream& operator<<(std::ostream& out, const Timetable& t) { return out << t.type; }

// Beds are numbered from 1, so bed i belongs to bedTimes[i-1].
std::string bedName(int i) { return "Bed" + std::to_string(i); }

// Builds the scene as JSON. For i = 1 the loop adds the object {"name": "Bed1"} and the component
// field "bed1": "Bed1", each with its leading comma because both follow an earlier entry.
std::string sequenceScene(const Timetable& t) {
    std::string beds, fields;
    for (std::size_t i = 1; i <= t.bedTimes.size(); ++i) {
        beds += R"(, {"name": ")" + bedName(static_cast<int>(i)) + R"("})";
        fields += ", \"bed" + std::to_string(i) + "\": \"" + bedName(static_cast<int>(i)) + "\"";
    }
    return R"({"objects": [{"name": "FlagService", "components": [{"type": "FlagManager"}]},
               {"name": "PanelRooms"}, {"name": "PanelItems", "pos": [-2500, 0]})" +
           beds + R"(, {"name": "Sequence", "components": [{"type": ")" + t.type +
           R"(", "PanelRooms": "PanelRooms")" + fields + "}]}]}";
}

class SequenceTest : public ::testing::TestWithParam<Timetable> {
protected:
    // The framework sets the parameter before it constructs the fixture, so GetParam() can be used
    // in this initialiser.
    TestGame g{{{"main", sequenceScene(GetParam())}}};
    void SetUp() override {
        g.start();
        g.frame();
    }
    // Looks beds up by name, which works for inactive objects too.
    int hiddenBeds() {
        int n = 0;
        for (std::size_t i = 1; i <= GetParam().bedTimes.size(); ++i)
            if (!g.object(bedName(static_cast<int>(i))).activeSelf()) ++n;
        return n;
    }
};

TEST_P(SequenceTest, HidesItsObjectsOnTheTimetableAndEndsOnItsView) {
    const Timetable& t = GetParam();
    game::setFlag(t.flag);
    // The player looks at view 2 meanwhile; only the last step moves the room panel.
    g.object("PanelRooms").setLocalPosition({-2500, 0, 0});
    g.call(std::string(t.type) + ".Anime1");
    double started = g.world().timeSinceStart();
    // Runs half a second past the end, so the state after the last step is checked over several
    // frames.
    while (g.world().timeSinceStart() - started < t.finalTime + 0.5) {
        g.frame();
        double elapsed = g.world().timeSinceStart() - started;
        int due = 0;
        // The small allowance covers frame times that add up to just under a due time: at 0.99995
        // s a bed due at 1 s already counts.
        for (float at : t.bedTimes)
            if (elapsed + 1e-4 >= at) ++due;
        ASSERT_EQ(hiddenBeds(), due) << "at " << elapsed << " s";
        bool finished = elapsed + 1e-4 >= t.finalTime;
        ASSERT_EQ(game::flagSet(t.flag), !finished) << "at " << elapsed << " s";
        if (!finished) {
            ASSERT_FLOAT_EQ(room_test::panelX(g, "PanelRooms"), -2500) << "at " << elapsed << " s";
        }
    }
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelRooms"), t.finalX);
    // This panel started at -2500 and has to stay there throughout.
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelItems"), -2500);
}

TEST_P(SequenceTest, SchedulesNothingWhileItsFlagIsClear) {
    const Timetable& t = GetParam();
    g.call(std::string(t.type) + ".Anime1");
    // Waits a second longer than the sequence would last, at 60 frames to the second: (16 + 1) *
    // 60 = 1020 frames for the first.
    g.frame(static_cast<int>(std::ceil((t.finalTime + 1) * 60)));
    EXPECT_EQ(hiddenBeds(), 0);
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelRooms"), 0);
}

TEST_P(SequenceTest, ASecondStartRunsASecondSeries) {
    const Timetable& t = GetParam();
    game::setFlag(t.flag);
    g.call(std::string(t.type) + ".Anime1");
    // The second series starts 30 frames after the first and so ends 30 frames after it.
    g.frame(30);
    g.call(std::string(t.type) + ".Anime1");
    // Just after the first series ends, the player moves away; the second series brings the view back.
    g.frame(static_cast<int>(std::ceil(t.finalTime * 60)) - 30);
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelRooms"), t.finalX);
    EXPECT_FALSE(game::flagSet(t.flag));
    g.object("PanelRooms").setLocalPosition({-5000, 0, 0});
    // The flag is clear by now, yet the second series still finishes: 30 frames are left, and 40
    // leave a margin.
    g.frame(40);
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelRooms"), t.finalX);
    EXPECT_EQ(hiddenBeds(), static_cast<int>(t.bedTimes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Both, SequenceTest,
    ::testing::Values(Timetable{"KolAnime1", 113, {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14}, 16, -160000},
                      Timetable{"KolAnime2", 117, {0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f}, 4.5f, -182500}));

}  // namespace
