#pragma once
// Sound through one SDL audio device and the game's own mixer. One-shot effects each take a free
// voice, so they overlap; every music player (a SoundPlayer) has a voice of its own with its own
// clip, loop and volume. Clips are <assets>/sounds/<name>.ogg (Ogg Vorbis). Effects are decoded
// whole (ahead, by the scene's decode worker, or when first played) and kept while a scene names
// them; music is decoded a buffer at a time on the device's thread as it plays, a few hundred
// microseconds a buffer, so the device's lock is never held for long.
//
// Without a sound device the game runs silently: one line is logged, and the music players still
// answer whether they play (a clip that does not loop ends after its length).
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/core/platform.h"
#include "platform/sdl/mixer.h"

namespace engine {

class SdlAudio : public AudioOut {
public:
    using Log = std::function<void(const std::string&)>;
    static constexpr int kMusicVoices = 8;
    static constexpr int kEffectVoices = 24;
    static constexpr int kRate = 44100;
    // 46 ms a buffer: an effect still answers a tap at once, and the device's thread wakes half as
    // often as with 1024 frames, which is most of what a room left alone with its music costs.
    static constexpr int kBufferFrames = 2048;

    SdlAudio(std::filesystem::path soundDir, Log log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the sound device; false (and one logged line) when there is none.
    bool open();
    bool silent() const { return !open_; }
    // Everything holds still while the app is in the background.
    void pause(bool paused);
    // For the end of the process: the device falls silent at once and is left open for the process's
    // end to close (closing it makes SDL sleep two buffers).
    void stopForExit();

    // A clip decoded ahead of its first play.
    void addClip(const std::string& name, std::shared_ptr<const Clip> clip);
    bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }
    // Drops the decoded effects no name of `names` names (the scene that replaced theirs has none).
    void keepClips(const std::set<std::string>& names);
    std::size_t clipBytes() const;
    // Tells a fault of a music stream that ended on the device's thread, once, and lets go of its
    // decoder; called every frame.
    void collectEnded();

    void playOnce(Handle player, const ClipId& clip, float volume) override;
    void startMusic(Handle player, const ClipId& clip, bool loop, float volume) override;
    void stopMusic(Handle player) override;
    void setMusicVolume(Handle player, float volume) override;
    bool musicPlaying(Handle player) override;

private:
    struct Music {
        int voice = -1;
        bool loop = false;
        float volume = 1;
        bool started = false;
        std::uint64_t startedAt = 0;  // ms, for the silent run
        std::uint64_t length = 0;     // ms
    };
    using Key = std::pair<std::uint32_t, std::uint32_t>;

    std::shared_ptr<const Clip> clip(const ClipId& clip);
    // The sound file a clip name stands for; empty, with the reason, when there is none.
    std::filesystem::path soundFile(const std::string& name, std::string& why) const;
    void report(const std::string& name, const std::string& why);
    std::uint64_t lengthMs(const ClipId& clip);
    int freeMusicVoice() const;
    static void fill(void* self, Uint8* stream, int bytes);

    std::filesystem::path dir_;
    Log log_;
    bool open_ = false;
    bool audioInit_ = false;
    bool leftOpen_ = false;
    SDL_AudioDeviceID device_ = 0;
    Mixer mixer_{kMusicVoices + kEffectVoices};
    std::map<std::string, std::shared_ptr<const Clip>> clips_;
    std::map<std::string, std::uint64_t> lengths_;
    std::set<std::string> reported_;
    std::map<Key, Music> music_;
};

}  // namespace engine
