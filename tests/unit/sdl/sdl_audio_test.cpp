// Sound on SDL's dummy device: the game's own clips (mono effects, stereo music) decode and play
// until they end, and a clip that cannot be read or is damaged is told once, by its file's name,
// and stays silent while the others play.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"

namespace engine {
namespace {

// Gives each test its own audio object over the game's sounds, with its messages gathered in `log`
// for the test to inspect.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument overwrites a driver already set in the environment. This has to
        // precede open(), since SDL picks its audio driver when audio is initialised.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(audio.open()) << (log.empty() ? "" : log.front());
    }
    // Polls every 10 ms and returns as soon as the state matches. The unsigned subtraction stays
    // right when the tick counter wraps, and the final look after the loop catches a change made
    // during the last delay.
    bool playsWithin(Handle player, Uint32 ms, bool expected) {
        for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < ms; SDL_Delay(10))
            if (audio.musicPlaying(player) == expected) return true;
        return audio.musicPlaying(player) == expected;
    }
    // Declared before `audio`, whose callback pushes here: members are destroyed in reverse order,
    // so the log outlives the object that writes to it.
    std::vector<std::string> log;
    SdlAudio audio{std::filesystem::path(ESCAPE_ASSET_DIR) / "sounds", [this](const std::string& l) { log.push_back(l); }};
};

TEST_F(SdlAudioTest, AShortMonoClipPlaysToItsEnd) {
    const Handle player{1, 1};
    audio.startMusic(player, ClipId{"se03"}, false, 1.0f);  // 0.11 s, one channel
    EXPECT_TRUE(audio.musicPlaying(player));
    EXPECT_TRUE(playsWithin(player, 3000, false)) << "ends after its length";
    // GoogleTest evaluates the streamed message only on failure, when the log has a front() to
    // read.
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
    // Each name is started twice, so four calls must leave two messages. The second name would
    // climb out of the sounds directory and is refused for its form.
    for (const char* name : {"no_such_sound", "../room"}) {
        audio.startMusic(player, ClipId{name}, true, 1.0f);
        audio.startMusic(player, ClipId{name}, true, 1.0f);
        EXPECT_FALSE(audio.musicPlaying(player)) << name;
    }
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("no_such_sound cannot be played: no such sound"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("not a clip name"), std::string::npos) << log[1];
}

TEST(SdlAudioDamaged, ADamagedClipIsToldOnceByItsFileAndTheOthersPlay) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "escape-sdl-audio-damaged";
    fs::create_directories(dir);
    std::ifstream in(fs::path(ESCAPE_ASSET_DIR) / "sounds" / "room.ogg", std::ios::binary);
    const std::string room{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The temporary stream is closed at the end of this statement, so the bytes are written out
    // before the audio object looks for them.
    std::ofstream(dir / "cut.ogg", std::ios::binary) << room.substr(0, room.size() / 3);
    std::ofstream(dir / "room.ogg", std::ios::binary) << room;
    std::vector<std::string> log;
    {
        SdlAudio audio{dir, [&log](const std::string& l) { log.push_back(l); }};
        ASSERT_TRUE(audio.open());
        // Six attempts in all, through both ways of playing, must share one message.
        for (int i = 0; i < 3; ++i) {
            audio.startMusic(Handle{1, 1}, ClipId{"cut"}, true, 1.0f);
            audio.playOnce(Handle{}, ClipId{"cut"}, 1.0f);
        }
        EXPECT_FALSE(audio.musicPlaying(Handle{1, 1}));
        audio.startMusic(Handle{2, 1}, ClipId{"room"}, true, 1.0f);
        EXPECT_TRUE(audio.musicPlaying(Handle{2, 1}));
    }
    fs::remove_all(dir);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("cut.ogg"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("cut short"), std::string::npos) << log[0];
}

}  // namespace
}  // namespace engine
