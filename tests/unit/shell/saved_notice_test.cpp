// The saved notice tells the truth: it shows once the store has the record on lasting storage, not
// while a write fails or a mirror (the browser's) has not confirmed it, and a closed menu takes a
// notice that was still waiting along.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/pref_store.h"
#include "shell/moves_window.h"
#include "tests/support/test_game.h"

using testing_support::TestGame;

namespace {

const char* kRoom = R"({"objects": [
  {"name": "Flags", "components": [{"type": "FlagManager"}]},
  {"name": "Sound", "components": [{"type": "SoundPlayer", "loop": false},
                                   {"type": "AudioManager", "effectPlayer": "Sound", "clip": ["a"]}]},
  {"name": "Windows", "components": [{"type": "MovesWindow", "storywindow": "Story", "seikou": "Saved",
      "Howto": "Howto", "Mneuwindow": "Menu", "NetworkWindow": "Offline", "SNSwindow": "Social",
      "HINTwindow": "Hints"}]},
  {"name": "Story"}, {"name": "Saved"}, {"name": "Howto"}, {"name": "Menu"}, {"name": "Offline"},
  {"name": "Social"}, {"name": "Hints"}
]})";

class SavedNotice : public testing::Test {
protected:
    void SetUp() override {
        game_.start();
        game_.frame();
    }
    void TearDown() override { engine::PrefStore::setCommittedHook(nullptr); }

    bool shown() { return game_.object("Saved").activeSelf(); }
    std::filesystem::path record() { return game_.world().prefs().file(); }

    TestGame game_{{{"main", kRoom}}};
};

TEST_F(SavedNotice, ShowsInTheFrameOfTheSaveWhenTheWriteIsImmediate) {
    game_.call("MovesWindow.Save");
    EXPECT_TRUE(shown());
    EXPECT_TRUE(std::filesystem::is_regular_file(record()));
}

TEST_F(SavedNotice, WaitsWhileTheWriteFailsAndShowsOnceARetryWorks) {
    // A folder in the record's place: the new record cannot be renamed over it.
    std::filesystem::create_directories(record() / "in-the-way");
    game_.call("MovesWindow.Save");
    game_.frame(3);
    EXPECT_FALSE(shown());
    EXPECT_EQ(game_.world().prefs().lasting(), engine::PrefStore::Lasting::Failed);
    std::filesystem::remove_all(record());
    // The store writes again at the end of the next frame; the notice follows in the one after.
    game_.frame(2);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(std::filesystem::is_regular_file(record()));
}

TEST_F(SavedNotice, FollowsTheMirrorsAnswer) {
    int copies = 0;
    engine::PrefStore::setCommittedHook([&] { ++copies; });
    game_.call("MovesWindow.Save");
    EXPECT_EQ(copies, 1);
    game_.frame(2);
    EXPECT_FALSE(shown()) << "the mirror has not answered yet";
    engine::PrefStore::mirrorSettled(false);
    game_.frame(2);
    EXPECT_FALSE(shown());
    EXPECT_EQ(game_.world().prefs().lasting(), engine::PrefStore::Lasting::Failed);
    engine::PrefStore::mirrorSettled(true);
    game_.frame();
    EXPECT_TRUE(shown());
}

TEST_F(SavedNotice, ClosingTheMenuDropsANoticeStillWaiting) {
    engine::PrefStore::setCommittedHook([] {});
    game_.call("MovesWindow.Save");
    game_.call("MovesWindow.MenuClose");
    engine::PrefStore::mirrorSettled(true);
    game_.frame(2);
    EXPECT_FALSE(shown());
}

}  // namespace
