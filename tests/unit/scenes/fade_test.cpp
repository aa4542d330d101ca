// The fade service across the scene change it starts, and two fades at once.
#include <gtest/gtest.h>

#include "state/fade_manager.h"
#include "tests/support/test_game.h"

using testing_support::TestGame;

namespace {

// Of the test scenes only this one holds a FadeManager. The scenes loaded from it have none, so a
// fade that goes on after the change is carried by the manager from here.
const char* kScene = R"({"objects": [{"name": "Fade", "components": [{"type": "FadeManager"}]}]})";
const char* kOther = R"({"objects": [{"name": "Other"}]})";

// Gives -1 when the overlay is empty, a value no alpha takes, so "nothing drawn" differs from
// "drawn fully transparent".
float drawnAlpha(TestGame& g) {
    const auto& items = g.runtime().overlay().items();
    return items.empty() ? -1 : items.back().tint.a;
}

TEST(Fade, TheOverlayIsBlackStretchedOverTheScreen) {
    TestGame g({{"main", kScene}, {"other", kOther}});
    g.start();
    g.frame();
    game::FadeManager::Instance()->LoadLevel("other", 1);
    g.frame();
    const auto& items = g.runtime().overlay().items();
    // Stops the test before items[0] is read from an empty list.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].x, 0);
    EXPECT_EQ(items[0].y, 0);
    EXPECT_EQ(items[0].w, 1080);
    EXPECT_EQ(items[0].h, 1920);
    // The picture is white, as checked below, and the tint multiplies it to black.
    EXPECT_EQ(items[0].tint.r + items[0].tint.g + items[0].tint.b, 0);
    EXPECT_EQ(items[0].picture->width(), 32);
    EXPECT_EQ(items[0].picture->rgb()[0], 255) << "pixel (0, 0) is white";
}

TEST(Fade, ASecondFadeRunsOnItsOwnAndTheFirstToEndStopsTheOverlay) {
    TestGame g({{"main", kScene}, {"other", kOther}, {"third", R"({"objects": [{"name": "Third"}]})"}});
    // Half-second frames keep the steps exact: alpha moves by 0.5 a frame for the one-second fade
    // and by 0.25 for the two-second one.
    g.world().setFrameDelta(0.5f);
    g.start();
    g.frame();
    auto* fade = game::FadeManager::Instance();
    fade->LoadLevel("other", 1);  // out at 0, 0.5, 1; scene; in at 1, 0.5, 0; ends
    g.frame();                    // first: 0.5
    fade->LoadLevel("third", 2);  // second: out at 0, 0.25, .. 1
    g.frame();                    // first 1, second 0.25
    EXPECT_FLOAT_EQ(drawnAlpha(g), 0.25f) << "the value written last in the frame is drawn";
    g.frame();  // first loads "other": 1; second 0.5
    EXPECT_EQ(g.world().sceneName(), "other");
    g.frame(2);  // first 0.5, 0; second 0.75, 1
    g.frame();   // first ends: the overlay stops although the second still runs
    EXPECT_FLOAT_EQ(drawnAlpha(g), -1);
    // Ending the overlay does not end the second fade's own course, so its scene change still
    // happens, undrawn.
    g.frame();  // the second still loads its scene
    EXPECT_EQ(g.world().sceneName(), "third");
    EXPECT_FLOAT_EQ(drawnAlpha(g), -1);
}

TEST(Fade, AfterAFadeNothingIsDrawnUntilTheNext) {
    TestGame g({{"main", kScene}, {"other", kOther}});
    g.start();
    g.frame();
    // A fade of zero length still has to change the scene, here within two frames.
    game::FadeManager::Instance()->LoadLevel("other", 0);
    g.frame(2);
    EXPECT_EQ(g.world().sceneName(), "other");
    g.frame(10);
    EXPECT_TRUE(g.runtime().overlay().items().empty());
}

// The sound player and EndSystem share an object, and the player is expected to be running after
// the first frame.
const char* kEnding = R"({"objects": [
  {"name": "End", "components": [{"type": "MoveEnd", "Cover1": "Cover"}]},
  {"name": "Cover"},
  {"name": "Sound", "components": [{"type": "SoundPlayer", "clip": "ending"}, {"type": "EndSystem"}]}
]})";

TEST(Ending, TheCoverGoesAfterSixSecondsAndTheSoundStarts) {
    TestGame g({{"main", kEnding}});
    g.start();
    g.frame();
    EXPECT_TRUE(g.object("Sound").get<engine::SoundPlayer>()->playing());
    // Six seconds are 360 frames counted from the first one: after 359 the cover is still found,
    // and one more removes it.
    g.frame(359);
    EXPECT_NO_THROW(g.object("Cover"));
    g.frame(1);
    // Lookup by name throws for an object that no longer exists; one that was merely hidden would
    // still be found.
    EXPECT_THROW(g.object("Cover"), std::runtime_error);
}

}  // namespace
