// The start and the end of the game's window on SDL's dummy drivers: the sound device waits for the
// turn after the first frame's unless the game asks for sound sooner, and from then the first scene's
// effects are decoded ahead and played from the device; the end for the process's exit, which leaves
// SDL to the process, still commits the store.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/game_types.h"
#include "platform/core/world.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_platform.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class WindowStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::remove_all(prefs);
    }
    void TearDown() override { fs::remove_all(prefs); }

    // The windows, their renderers and SDL itself, as left by the end for the exit.
    static void closeWhatTheProcessEndWouldClose() {
        for (Uint32 id = 1; id < 100; ++id) {
            SDL_Window* window = SDL_GetWindowFromID(id);
            if (!window) continue;
            if (SDL_Renderer* renderer = SDL_GetRenderer(window)) SDL_DestroyRenderer(renderer);
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }

    fs::path prefs = fs::temp_directory_path() / ("escape-window-start-" + std::to_string(getpid()));
};

TEST_F(WindowStartTest, TheSoundDeviceOpensOnceTheFirstFrameIsShownAndTheScenesEffectsAreDecodedAhead) {
    std::ostringstream err;
    int status = -1;
    auto game = WindowedGame::open(RuntimeOptions{ESCAPE_ASSET_DIR, prefs}, game::registerGameTypes, err, status);
    ASSERT_TRUE(game) << err.str();
    game->setPacing(false);
    auto* platform = dynamic_cast<SdlPlatform*>(&game->runtime().world().platform());
    ASSERT_NE(platform, nullptr);
    SdlAudio& audio = platform->sdlAudio();
    EXPECT_TRUE(audio.silent()) << "opened before the first frame";
    while (game->presentedFrames() == 0 && game->step()) {
    }
    ASSERT_EQ(game->presentedFrames(), 1u);
    // A browser shows the frame once the turn that drew it has returned: the device waits for the next.
    EXPECT_TRUE(audio.silent()) << "opened in the turn that drew the first frame";
    ASSERT_TRUE(game->step());
    EXPECT_FALSE(audio.silent()) << "not opened in the turn after the first frame";
    // The splash names every effect; the worker decodes them while the splash waits.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!audio.hasClip("se00") && std::chrono::steady_clock::now() < until) {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
        ASSERT_TRUE(game->step());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(audio.hasClip("se00"));
    EXPECT_EQ(game->runtime().world().sceneName(), "splash");
}

TEST_F(WindowStartTest, TheEndForTheExitStillCommitsTheStore) {
    std::ostringstream err;
    int status = -1;
    auto game = WindowedGame::open(RuntimeOptions{ESCAPE_ASSET_DIR, prefs}, game::registerGameTypes, err, status);
    ASSERT_TRUE(game) << err.str();
    game->setPacing(false);
    while (game->presentedFrames() == 0 && game->step()) {
    }
    // Set after the last frame's commit: only the end's own commit keeps it.
    game->runtime().prefs().setInt("flag7", 1);
    WindowedGame::endForExit(std::move(game));
    closeWhatTheProcessEndWouldClose();
    HeadlessPlatform headless;
    Runtime reread(headless, RuntimeOptions{ESCAPE_ASSET_DIR, prefs}, game::registerGameTypes);
    EXPECT_EQ(reread.prefs().getInt("flag7"), 1);
}

TEST_F(WindowStartTest, TheFirstFrameIsShownBeforeAQuitAlreadyAskedForEndsTheGame) {
    std::ostringstream err;
    int status = -1;
    auto game = WindowedGame::open(RuntimeOptions{ESCAPE_ASSET_DIR, prefs}, game::registerGameTypes, err, status);
    ASSERT_TRUE(game) << err.str();
    game->setPacing(false);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(game->step());
    EXPECT_EQ(game->presentedFrames(), 1u);
    EXPECT_FALSE(game->step()) << "the quit was lost";
    WindowedGame::endForExit(std::move(game));
    closeWhatTheProcessEndWouldClose();
}

TEST_F(WindowStartTest, SettingsThatCannotBeReadEndTheGameWithTheReason) {
    const fs::path assets = prefs / "assets";
    fs::create_directories(assets);
    for (const fs::directory_entry& entry : fs::directory_iterator(ESCAPE_ASSET_DIR))
        if (entry.path().filename() != "settings.json") fs::create_symlink(entry.path(), assets / entry.path().filename());
    {
        std::ofstream broken(assets / "settings.json");
        broken << "{\"network\": ";
    }
    std::ostringstream err;
    int status = -1;
    auto game = WindowedGame::open(RuntimeOptions{assets, prefs / "store"}, game::registerGameTypes, err, status);
    EXPECT_FALSE(game);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find("settings.json"), std::string::npos) << err.str();
}

TEST_F(WindowStartTest, SoundAskedForBeforeTheWindowOpensTheDevicePlays) {
    SdlPlatform platform(ESCAPE_ASSET_DIR);
    ASSERT_TRUE(platform.sdlAudio().silent());
    const Handle player{1, 1};
    platform.audio().startMusic(player, ClipId{"room"}, true, 1.0f);
    EXPECT_FALSE(platform.sdlAudio().silent());
    // The window's own open after its first frame changes nothing.
    platform.openAudio();
    SDL_Delay(100);
    EXPECT_TRUE(platform.audio().musicPlaying(player));
    platform.audio().stopMusic(player);
    EXPECT_FALSE(platform.audio().musicPlaying(player));
}

}  // namespace
}  // namespace engine
