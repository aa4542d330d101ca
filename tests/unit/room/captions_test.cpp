// The room's state rows and captions in a running scene: objects that follow the flags, captions
// that answer a tap that changed nothing or a change of a flag, and rows refused at load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/builtin.h"
#include "room/captions.h"
#include "state/flags.h"
#include "tests/unit/room/room_fixture.h"

namespace {

using room_test::roomScene;
using testing_support::TestGame;
namespace flags = game::flags;

// Two hot spots: the box lid (refused with a sound while box 1 is shut, else it shows view 25) at
// the left, the cabinet's handle (always opens view 4) at the right; dials to shake.
const char* kSpots = R"({"name": "Lid", "pos": [-300, 0], "size": [200, 200],
                         "components": [{"type": "Button", "onTap": "Moves.Idou03kol"}]},
                        {"name": "Handle", "pos": [300, 0], "size": [200, 200],
                         "components": [{"type": "Button", "onTap": "Moves.Idou01kol"}]},
                        {"name": "Dial1", "pos": [-100, 500], "size": [50, 50]},
                        {"name": "Dial2", "pos": [100, 500], "size": [50, 50]},
                        {"name": "Line", "pos": [0, -800], "size": [900, 100],
                         "components": [{"type": "Picture", "tint": [0.1, 0.1, 0.1, 0.8]},
                                        {"type": "Label", "text": "", "color": [0.9, 0.9, 0.8, 1]}]},
                        {"name": "OpenLid", "active": false}, {"name": "ShutLid"})";

std::string captionsObject(const std::string& extra = "") {
    return R"({"name": "Captions", "components": [{"type": "Captions", "line": "Line",
               "PanelRooms": "PanelRooms", "PanelItems": "PanelItems", "seconds": 2,
               "taps": [{"control": "Lid", "set": [128], "text": "never: the lid opens"},
                        {"control": "Lid", "text": "It's locked.", "ja": "鍵がかかっている。", "ko": "잠겨 있다.",
                         "shake": ["Dial1", "Dial2"]},
                        {"control": "Handle", "text": "never: the handle works"}],
               "events": [{"flag": 117, "becomes": 0, "text": "Something clicked under the floor."},
                          {"flag": 116, "becomes": 1, "text": "The bars fell."}]}]},
             {"name": "States", "components": [{"type": "RoomStates", "rows": [
               {"object": "OpenLid", "set": [128]}, {"object": "ShutLid", "clear": [128]}]}]})" + extra;
}

class CaptionsTest : public ::testing::Test {
protected:
    TestGame g{{{"main", roomScene({room_test::movesObject(), kSpots, captionsObject()})}}};
    void SetUp() override {
        g.start();
        g.frame();
    }
    void tap(float x, float y) {
        engine::FrameInput in;
        in.taps.push_back({x, y});
        g.frame(in);
    }
    const std::string& caption() { return g.object("Line").get<engine::Label>()->text(); }
    bool captionShown() { return g.object("Line").activeSelf(); }
};

TEST_F(CaptionsTest, ARefusedTapShowsTheFirstRowThatHeldBeforeIt) {
    EXPECT_FALSE(captionShown());
    tap(-300, 0);
    EXPECT_TRUE(captionShown());
    EXPECT_EQ(caption(), "It's locked.");
}

TEST_F(CaptionsTest, ATapThatChangedSomethingShowsNoCaption) {
    tap(300, 0);  // the handle sets a flag and shows view 4
    EXPECT_TRUE(game::flagSet(flags::View4Reached));
    EXPECT_FALSE(captionShown());
    game::setFlag(flags::Box1Open);
    tap(-300, 0);  // the lid now opens: the row for an open box holds, but the tap showed view 25
    EXPECT_FALSE(captionShown());
}

TEST_F(CaptionsTest, ACaptionGoesWhenATapChangesTheViewAndStaysForOneThatDoesNot) {
    tap(-300, 0);
    tap(0, 300);  // no control there
    EXPECT_TRUE(captionShown());
    tap(300, 0);  // the handle shows view 4: the line spoke of the view left behind
    EXPECT_FALSE(captionShown());
    g.frame();
    EXPECT_FALSE(captionShown());
}

TEST_F(CaptionsTest, TheCaptionGoesAfterItsTimeAndTheDialsEndAtRest) {
    tap(-300, 0);
    g.frame(30);  // half a second: the shake is over, the caption still shows
    EXPECT_TRUE(captionShown());
    EXPECT_FLOAT_EQ(g.object("Dial1").localPosition().x, -100);
    EXPECT_FLOAT_EQ(g.object("Dial2").localPosition().x, 100);
    g.frame(100);
    EXPECT_FALSE(captionShown());
}

TEST_F(CaptionsTest, TheDialsMoveWhileTheyShake) {
    tap(-300, 0);
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        g.frame();
        moved = moved || g.object("Dial1").localPosition().x != -100;
    }
    EXPECT_TRUE(moved);
}

TEST_F(CaptionsTest, AnEventRowAnswersTheChangeOfItsFlagOnly) {
    game::setFlag(flags::SequenceTwoPending);
    g.frame();
    EXPECT_FALSE(captionShown());  // set, not cleared
    game::clearFlag(flags::SequenceTwoPending);
    g.frame();
    EXPECT_TRUE(captionShown());
    EXPECT_EQ(caption(), "Something clicked under the floor.");
}

TEST_F(CaptionsTest, ChangesInOneFrameAreToldTogetherAndALaterOneAlone) {
    game::setFlag(flags::SequenceTwoPending);
    g.frame();
    game::clearFlag(flags::SequenceTwoPending);
    game::setFlag(flags::PairTwoSolved);
    g.frame();
    EXPECT_EQ(caption(), "Something clicked under the floor. The bars fell.");
    game::clearFlag(flags::PairTwoSolved);
    g.frame();
    game::setFlag(flags::PairTwoSolved);
    g.frame();
    EXPECT_EQ(caption(), "The bars fell.");
}

TEST_F(CaptionsTest, StateRowsFollowTheFlagsBothWays) {
    EXPECT_FALSE(g.object("OpenLid").activeSelf());
    EXPECT_TRUE(g.object("ShutLid").activeSelf());
    game::setFlag(flags::Box1Open);
    g.frame();
    EXPECT_TRUE(g.object("OpenLid").activeSelf());
    EXPECT_FALSE(g.object("ShutLid").activeSelf());
    game::clearFlag(flags::Box1Open);
    g.frame();
    EXPECT_FALSE(g.object("OpenLid").activeSelf());
}

TEST(CaptionsLanguage, TheCaptionReadsInTheDevicesLanguage) {
    for (auto [language, expected] : std::vector<std::pair<std::string, std::string>>{
             {"ja", "鍵がかかっている。"}, {"ko", "잠겨 있다."}, {"de", "It's locked."}}) {
        TestGame g{{{"main", roomScene({room_test::movesObject(), kSpots, captionsObject()})}}};
        g.platform().language = language;
        g.start();
        g.frame();
        engine::FrameInput in;
        in.taps.push_back({-300, 0});
        g.frame(in);
        EXPECT_EQ(g.object("Line").get<engine::Label>()->text(), expected) << language;
    }
}

TEST(CaptionsAtStart, AFlagSetWhenTheSceneLoadsIsNoEvent) {
    // A continued game comes in with its flags already set: nothing changed in front of the player.
    TestGame g{{{"main", roomScene({room_test::movesObject(), kSpots, captionsObject()})}}};
    g.start();
    game::setFlag(flags::SequenceTwoPending);
    g.frame(3);
    EXPECT_FALSE(g.object("Line").activeSelf());
}

struct BadRow {
    const char* name;
    const char* component;
    const char* word;
};

std::ostream& operator<<(std::ostream& out, const BadRow& r) { return out << r.name; }

class BadRows : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadRows, AreRefusedAtLoadNamingTheWord) {
    std::string scene = roomScene({R"({"name": "Line", "components": [{"type": "Label"}]})",
                                   std::string(R"({"name": "Bad", "components": [)") + GetParam().component + "]}"});
    TestGame g{{{"main", scene}}};
    try {
        g.runtime().checkScenes();
        FAIL() << "the scene was accepted";
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(e.object, "Bad");
        EXPECT_EQ(e.word, GetParam().word);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadRows,
    ::testing::Values(
        BadRow{"unknown_key", R"({"type": "RoomStates", "rows": [{"object": "Line", "when": [1]}]})", "when"},
        BadRow{"flag_out_of_range", R"({"type": "RoomStates", "rows": [{"object": "Line", "set": [256]}]})", "256"},
        BadRow{"missing_object", R"({"type": "RoomStates", "rows": [{"object": "Nowhere"}]})", "Nowhere"},
        BadRow{"row_not_an_object", R"({"type": "RoomStates", "rows": ["Line"]})", "\"Line\""},
        BadRow{"caption_without_text",
               R"({"type": "Captions", "line": "Line", "PanelRooms": "PanelRooms", "PanelItems": "PanelItems",
                   "taps": [{"control": "Line"}]})",
               "text"},
        BadRow{"becomes_two",
               R"({"type": "Captions", "line": "Line", "PanelRooms": "PanelRooms", "PanelItems": "PanelItems",
                   "events": [{"flag": 3, "becomes": 2, "text": "x"}]})",
               "2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Box 2's lock (code 2 6 1 0) and an object shown once the screwdriver is taken or, in this
// scene's life, once the lock has opened.
std::string lockRowsScene() {
    return roomScene({R"({"name": "Dial", "components": [{"type": "Picture"}]})",
                      R"({"name": "Lock", "components": [{"type": "Kolbox2Answer", "PanelRooms": "PanelRooms",
                           "boxButton": ["Dial", "Dial", "Dial", "Dial"],
                           "boxPicture": ["d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9"]}]})",
                      R"({"name": "OpenBox", "active": false}, {"name": "ShutBox"})",
                      R"({"name": "States", "components": [{"type": "RoomStates", "rows": [
                           {"object": "OpenBox", "set": [80]}, {"object": "OpenBox", "lock": "Kolbox2Answer"},
                           {"object": "ShutBox", "clear": [80], "lock": "Kolbox2Answer", "opened": false}]}]})"});
}

TEST(StateRowsWithALock, AnObjectShowsWhileAnyOfItsRowsHolds) {
    TestGame g{{{"main", lockRowsScene()}}};
    g.start();
    g.frame();
    EXPECT_FALSE(g.object("OpenBox").activeSelf());
    EXPECT_TRUE(g.object("ShutBox").activeSelf());
    game::setFlag(flags::Item3Taken);
    g.frame();
    EXPECT_TRUE(g.object("OpenBox").activeSelf());
    EXPECT_FALSE(g.object("ShutBox").activeSelf());
    game::clearFlag(flags::Item3Taken);
    g.frame();
    EXPECT_FALSE(g.object("OpenBox").activeSelf());
    // A wrong answer opens nothing; the right one opens the box for the rest of the scene.
    g.call("Kolbox2Answer.AnswerButton");
    EXPECT_FALSE(g.object("OpenBox").activeSelf());
    for (auto [dial, turns] : std::vector<std::pair<int, int>>{{1, 2}, {2, 6}, {3, 1}})
        for (int i = 0; i < turns; ++i) g.call("Kolbox2Answer.PushBotton" + std::to_string(dial));
    g.call("Kolbox2Answer.AnswerButton");
    g.frame();
    EXPECT_TRUE(g.object("OpenBox").activeSelf());
    EXPECT_FALSE(g.object("ShutBox").activeSelf());
}

TEST(StateRowsWithALock, ALockTheSceneDoesNotHoldIsRefused) {
    TestGame g{{{"main", roomScene({R"({"name": "Bad", "components": [{"type": "RoomStates", "rows": [
                                        {"object": "Bad", "lock": "Kolbox4Answer"}]}]})"})}}};
    try {
        g.runtime().checkScenes();
        FAIL() << "the scene was accepted";
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(e.object, "Bad");
        EXPECT_EQ(e.word, "Kolbox4Answer");
    }
}

}  // namespace

namespace {

TEST_F(CaptionsTest, ACaptionShownAfterALongWaitStaysItsTime) {
    // A window that waited for input hands the whole wait to the next frame as its frame time.
    g.world().setFrameDelta(30);
    tap(-300, 0);
    EXPECT_TRUE(captionShown());
    g.world().setFrameDelta(1.0f / 60);
    g.frame(60);
    EXPECT_TRUE(captionShown());
    g.frame(80);
    EXPECT_FALSE(captionShown());
}

TEST_F(CaptionsTest, ARepeatedTapFadesTheSameLineInAgainAndRestartsItsTime) {
    auto textOpacity = [&] { return g.object("Line").get<engine::Label>()->color().a; };
    auto backOpacity = [&] { return g.object("Line").get<engine::Picture>()->tint().a; };
    tap(-300, 0);
    EXPECT_LT(textOpacity(), 0.5f);  // the first showing fades in too
    g.frame(30);
    EXPECT_FLOAT_EQ(textOpacity(), 1);
    EXPECT_FLOAT_EQ(backOpacity(), 0.8f);
    g.frame(60);  // 1.5 s of the caption's 2
    tap(-300, 0);
    EXPECT_EQ(caption(), "It's locked.");
    EXPECT_LT(textOpacity(), 0.5f);
    EXPECT_LT(backOpacity(), 0.4f);
    g.frame(30);
    EXPECT_FLOAT_EQ(textOpacity(), 1);
    EXPECT_FLOAT_EQ(backOpacity(), 0.8f);
    g.frame(60);  // 3 s after the first tap, 1.5 s after the second
    EXPECT_TRUE(captionShown());
    g.frame(40);
    EXPECT_FALSE(captionShown());
}

}  // namespace
