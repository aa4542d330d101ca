// The real room, left alone: once its opening has played out nothing is due, so a window may wait
// for input; offline, the banner countdown and the blinking notice say when they are next due.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "app/game_types.h"
#include "platform/headless/headless_platform.h"
#include "platform/services/runtime.h"

namespace {

class IdleRoom : public ::testing::Test {
protected:
    engine::HeadlessPlatform platform;
    std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / ("escape-idle-room-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Runtime> runtime;

    void SetUp() override {
        std::filesystem::remove_all(prefs);
        runtime = std::make_unique<engine::Runtime>(platform, engine::RuntimeOptions{ESCAPE_ASSET_DIR, prefs},
                                                    game::registerGameTypes);
        // A saved game whose story and how-to-play windows were seen, continued from the title.
        for (const char* key : {"gd000", "flag147", "flag148"}) runtime->prefs().setInt(key, 1);
        runtime->start();
        engine::World& world = runtime->world();
        while (world.sceneName() != "title") runtime->frame();
        engine::FrameInput input;
        input.action = [this] {
            const engine::TypeInfo* title = runtime->registry().find("MovesTitle");
            title->publicOperation("LoadScene")->call(*runtime->world().findByType(*title), 0);
        };
        runtime->frame(input);
        while (world.sceneName() != "room1") runtime->frame();
        settle();
    }
    void TearDown() override {
        runtime.reset();
        std::filesystem::remove_all(prefs);
    }
    void settle() {
        for (int i = 0; i < 600; ++i) runtime->frame();
    }
};

TEST_F(IdleRoom, NothingIsDueOnceTheRoomHasSettled) {
    EXPECT_EQ(runtime->secondsUntilNextFrame(), engine::kNoDueWork);
}

TEST_F(IdleRoom, OfflineTheNextTimedStepIsDueWithinASecond) {
    platform.network = false;
    runtime->frame();
    EXPECT_EQ(runtime->secondsUntilNextFrame(), 0) << "the notice has just been shown";
    settle();
    double due = runtime->secondsUntilNextFrame();
    EXPECT_GT(due, 0);
    EXPECT_LE(due, 1.0) << "the notice blinks every second";
}

}  // namespace
