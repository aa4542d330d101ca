/*
 * Plays effects and music by feeding one SDL device from a mixer that two threads share. The
 * game's side finds files, decodes effects and sets up music streams, then takes the device's lock
 * just long enough to change the mixer, while the device's thread pulls mixed buffers through a
 * callback. The maps of clips, lengths and players are never touched by that callback, so they
 * need no lock. Until the device is open the mixer is left alone, and the clock answers for the
 * music instead.
 */
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <memory>

#include "platform/sdl/ogg_length.h"
#include "platform/sdl/sound_file.h"

namespace engine {
namespace {

// The device's format and the frame size in fill both come from this, so they cannot drift apart.
constexpr int kChannels = 2;

// Holds the device's thread off the mixer while the game changes what plays.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    // A copy would unlock the device a second time.
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path soundDir, Log log) : dir_(std::move(soundDir)), log_(std::move(log)) {}

SdlAudio::~SdlAudio() {
    if (leftOpen_) return;
    // The device goes first: closing it ends the callbacks into mixer_, which is destroyed only
    // after this body.
    if (device_) SDL_CloseAudioDevice(device_);
    // Tracked apart from the device, because the subsystem may have started although no device
    // could be opened.
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on the device's thread. SDL counts in bytes and the mixer in frames of two 16-bit samples,
// so 8192 bytes are 2048 frames.
void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->mixer_.mix(reinterpret_cast<std::int16_t*>(stream),
                      static_cast<std::size_t>(bytes) / (kChannels * sizeof(std::int16_t)));
}

bool SdlAudio::open() {
    if (open_) return true;
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else {
        audioInit_ = true;
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = AUDIO_S16SYS;
        want.channels = kChannels;
        want.samples = kBufferFrames;
        want.callback = &SdlAudio::fill;
        want.userdata = this;
        // The mixer always works in this one format; SDL converts for a device that wants another.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (!device_) why = SDL_GetError();
    }
    if (!why.empty()) {
        log_("no sound device (" + why + "); the game runs silently");
        return false;
    }
    open_ = true;
    // SDL opens a device paused; the callbacks begin here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::pause(bool paused) {
    if (open_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudio::stopForExit() {
    if (!open_) return;
    // Once paused, the device's thread no longer calls the mixer, which may go with this object.
    SDL_PauseAudioDevice(device_, 1);
    leftOpen_ = true;
}

// A clip that fails to load is not remembered, so the next play looks for its file again, though
// report logs a name once only.
std::shared_ptr<const Clip> SdlAudio::clip(const ClipId& id) {
    if (!id) return nullptr;
    if (auto it = clips_.find(id.name); it != clips_.end()) return it->second;
    std::string why;
    std::shared_ptr<const Clip> c;
    if (std::filesystem::path file = soundFile(id.name, why); !file.empty()) c = readSoundFile(file, kRate, why);
    if (!c) {
        report(id.name, why);
        return nullptr;
    }
    clips_.emplace(id.name, c);
    return c;
}

std::filesystem::path SdlAudio::soundFile(const std::string& name, std::string& why) const {
    // The name is checked before it becomes part of a path.
    if (!plainAssetName(name)) {
        why = "not a clip name";
        return {};
    }
    std::filesystem::path file = dir_ / (name + kClipExtension);
    // With an error code the check does not throw; a file system error counts as a missing sound.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
    why = "no such sound";
    return {};
}

void SdlAudio::report(const std::string& name, const std::string& why) {
    if (reported_.insert(name).second) log_("sound " + name + " cannot be played: " + why);
}

void SdlAudio::addClip(const std::string& name, std::shared_ptr<const Clip> clip) {
    // A null clip is dropped here and in clip(), so clips_ never holds one and clipBytes can
    // follow its pointers unchecked.
    if (clip) clips_.insert_or_assign(name, std::move(clip));
}

void SdlAudio::keepClips(const std::set<std::string>& names) {
    std::erase_if(clips_, [&](const auto& kv) { return names.count(kv.first) == 0; });
}

std::size_t SdlAudio::clipBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, c] : clips_) bytes += c->samples.size() * sizeof(std::int16_t);
    return bytes;
}

void SdlAudio::collectEnded() {
    if (!open_) return;
    // Declared outside the locked block, so that the decoders are freed and the faults logged
    // while the device's thread is free to run.
    std::vector<std::unique_ptr<Stream>> ended;
    {
        DeviceLock lock(device_);
        ended = mixer_.takeEnded();
    }
    for (const auto& s : ended)
        if (!s->fault().empty()) log_("music stopped: " + s->fault());
}

// A length of 0, for a name that is refused, is remembered like any other; a silent player that
// does not loop then counts as ended at once.
std::uint64_t SdlAudio::lengthMs(const ClipId& clip) {
    if (auto it = lengths_.find(clip.name); it != lengths_.end()) return it->second;
    std::uint64_t ms = plainAssetName(clip.name) ? oggVorbisFileLengthMs(dir_ / (clip.name + kClipExtension)) : 0;
    lengths_.emplace(clip.name, ms);
    return ms;
}

// The lowest voice no player holds: with 0 and 2 taken it is 1, and with all eight taken the
// answer is -1. Players still without a voice carry -1 and match nothing.
int SdlAudio::freeMusicVoice() const {
    for (int v = 0; v < kMusicVoices; ++v) {
        bool taken = std::any_of(music_.begin(), music_.end(), [v](const auto& kv) { return kv.second.voice == v; });
        if (!taken) return v;
    }
    return -1;
}

void SdlAudio::playOnce(Handle, const ClipId& id, float volume) {
    if (!open_) return;
    // Found or decoded before the lock is taken, since a first play may read the whole file.
    std::shared_ptr<const Clip> c = clip(id);
    if (!c) return;
    // One lock covers both the pick and the play, so the device's thread cannot run between them.
    DeviceLock lock(device_);
    // The first voices belong to the music players; when every effect voice is busy, the oldest
    // effect gives way.
    int voice = mixer_.pick(kMusicVoices, kMusicVoices + kEffectVoices);
    mixer_.play(voice, std::move(c), false, volume);
}

void SdlAudio::startMusic(Handle player, const ClipId& id, bool loop, float volume) {
    // The generation is part of the key, so a new player in a reused slot does not inherit the old
    // one's voice. Starting the same player again keeps its voice.
    Music& m = music_[Key{player.slot, player.generation}];
    m.loop = loop;
    m.volume = volume;
    m.started = true;
    m.startedAt = SDL_GetTicks64();
    if (!open_) {
        m.length = id ? lengthMs(id) : 0;
        return;
    }
    std::unique_ptr<Stream> before;
    if (m.voice >= 0) {
        DeviceLock lock(device_);
        before = mixer_.stop(m.voice);
    }
    // The old music is freed outside the lock and before the new file is read, so the two are not
    // held in memory together.
    before.reset();
    // The file is read, looked over and its decoder set up here, outside the device's lock; the
    // device's thread only decodes the next buffers.
    std::unique_ptr<Stream> stream;
    std::string why;
    if (std::filesystem::path file = id ? soundFile(id.name, why) : std::filesystem::path(); !file.empty())
        stream = openSoundFileStream(file, kRate, loop, why);
    if (!stream) {
        // The player keeps its entry and any voice it had, but musicPlaying answers false.
        m.started = false;
        if (id) report(id.name, why);
        return;
    }
    if (m.voice < 0) m.voice = freeMusicVoice();
    if (m.voice < 0) {
        m.started = false;
        // The key shares the set with the sound names, so this too is logged once.
        if (reported_.insert("#music").second) log_("too many music players at once; one stays silent");
        return;
    }
    DeviceLock lock(device_);
    // The lock, declared after `before`, is released first when the method returns, so a stream
    // handed back here is freed outside it.
    before = mixer_.stream(m.voice, std::move(stream), volume);
}

void SdlAudio::stopMusic(Handle player) {
    auto it = music_.find(Key{player.slot, player.generation});
    if (it == music_.end()) return;
    std::unique_ptr<Stream> before;
    if (open_ && it->second.voice >= 0) {
        DeviceLock lock(device_);
        before = mixer_.stop(it->second.voice);
    }
    // The voice goes back for another player.
    music_.erase(it);
}

void SdlAudio::setMusicVolume(Handle player, float volume) {
    // A player that has not started takes its volume when it starts.
    auto it = music_.find(Key{player.slot, player.generation});
    if (it == music_.end()) return;
    it->second.volume = volume;
    if (open_ && it->second.voice >= 0) {
        DeviceLock lock(device_);
        mixer_.setVolume(it->second.voice, volume);
    }
}

bool SdlAudio::musicPlaying(Handle player) {
    auto it = music_.find(Key{player.slot, player.generation});
    if (it == music_.end() || !it->second.started) return false;
    const Music& m = it->second;
    // A clip of 3000 ms started at tick 10000 plays up to tick 12999; a looping one plays until it
    // is stopped.
    if (!open_) return m.loop || SDL_GetTicks64() - m.startedAt < m.length;
    // A player started before the device was opened has no voice yet.
    if (m.voice < 0) return false;
    DeviceLock lock(device_);
    return mixer_.playing(m.voice);
}

}  // namespace engine
