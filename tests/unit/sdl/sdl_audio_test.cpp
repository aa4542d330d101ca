// Sound on SDL's dummy device: the game's own clips (mono effects, stereo music) decode and play
// until they end, and a clip that cannot be read is told once and stays silent.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"

namespace engine {
namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(audio.open()) << (log.empty() ? "" : log.front());
    }
    bool playsWithin(Handle player, Uint32 ms, bool expected) {
        for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < ms; SDL_Delay(10))
            if (audio.musicPlaying(player) == expected) return true;
        return audio.musicPlaying(player) == expected;
    }
    std::vector<std::string> log;
    SdlAudio audio{std::filesystem::path(ESCAPE_ASSET_DIR) / "sounds", [this](const std::string& l) { log.push_back(l); }};
};

TEST_F(SdlAudioTest, AShortMonoClipPlaysToItsEnd) {
    const Handle player{1, 1};
    audio.startMusic(player, ClipId{"se03"}, false, 1.0f);  // 0.11 s, one channel
    EXPECT_TRUE(audio.musicPlaying(player));
    EXPECT_TRUE(playsWithin(player, 3000, false)) << "ends after its length";
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SdlAudioTest, ALoopingStereoClipKeepsPlayingUntilStopped) {
    const Handle player{2, 1};
    audio.startMusic(player, ClipId{"room"}, true, 0.5f);
    SDL_Delay(100);
    EXPECT_TRUE(audio.musicPlaying(player));
    audio.stopMusic(player);
    EXPECT_FALSE(audio.musicPlaying(player));
    audio.playOnce(Handle{}, ClipId{"se00"}, 1.0f);
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SdlAudioTest, AClipThatCannotBeReadIsToldOnce) {
    const Handle player{3, 1};
    for (const char* name : {"no_such_sound", "../room"}) {
        audio.startMusic(player, ClipId{name}, true, 1.0f);
        audio.startMusic(player, ClipId{name}, true, 1.0f);
        EXPECT_FALSE(audio.musicPlaying(player)) << name;
    }
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("no_such_sound cannot be played: no such sound"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("not a clip name"), std::string::npos) << log[1];
}

}  // namespace
}  // namespace engine
