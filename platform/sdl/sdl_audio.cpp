#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/ogg_length.h"

namespace engine {
namespace {

constexpr int kEffectGroup = 1;

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path soundDir, Log log) : dir_(std::move(soundDir)), log_(std::move(log)) {}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open() {
    if (open_) return true;
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else {
        audioInit_ = true;
        if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) why = Mix_GetError();
    }
    if (!why.empty()) {
        log_("no sound device (" + why + "); the game runs silently");
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(kMusicChannels + kEffectChannels);
    // The first channels belong to the music players: effects never take them.
    Mix_ReserveChannels(kMusicChannels);
    Mix_GroupChannels(kMusicChannels, kMusicChannels + kEffectChannels - 1, kEffectGroup);
    return true;
}

void SdlAudio::pause(bool paused) {
    if (!open_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

Mix_Chunk* SdlAudio::chunk(const ClipId& clip) {
    if (!clip) return nullptr;
    if (auto it = chunks_.find(clip.name); it != chunks_.end()) return it->second;
    Mix_Chunk* c = plainAssetName(clip.name) ? Mix_LoadWAV((dir_ / (clip.name + kClipExtension)).c_str()) : nullptr;
    if (!c) {
        if (reported_.insert(clip.name).second)
            log_("sound " + clip.name + " cannot be played: " + (plainAssetName(clip.name) ? Mix_GetError() : "not a clip name"));
        return nullptr;
    }
    chunks_.emplace(clip.name, c);
    return c;
}

std::uint64_t SdlAudio::lengthMs(const ClipId& clip) {
    if (auto it = lengths_.find(clip.name); it != lengths_.end()) return it->second;
    std::uint64_t ms = plainAssetName(clip.name) ? oggVorbisFileLengthMs(dir_ / (clip.name + kClipExtension)) : 0;
    lengths_.emplace(clip.name, ms);
    return ms;
}

int SdlAudio::freeMusicChannel() const {
    for (int ch = 0; ch < kMusicChannels; ++ch) {
        bool taken = std::any_of(music_.begin(), music_.end(), [ch](const auto& kv) { return kv.second.channel == ch; });
        if (!taken) return ch;
    }
    return -1;
}

void SdlAudio::playOnce(Handle, const ClipId& clip, float volume) {
    if (!open_) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int ch = Mix_GroupAvailable(kEffectGroup);
    if (ch < 0) {
        // Every effect channel is busy: the oldest effect gives way.
        ch = Mix_GroupOldest(kEffectGroup);
        if (ch < 0) return;
        Mix_HaltChannel(ch);
    }
    Mix_Volume(ch, mixVolume(volume));
    Mix_PlayChannel(ch, c, 0);
}

void SdlAudio::startMusic(Handle player, const ClipId& clip, bool loop, float volume) {
    Music& m = music_[Key{player.slot, player.generation}];
    m.loop = loop;
    m.volume = volume;
    m.started = true;
    m.startedAt = SDL_GetTicks64();
    if (!open_) {
        m.length = clip ? lengthMs(clip) : 0;
        return;
    }
    if (m.channel >= 0) Mix_HaltChannel(m.channel);
    Mix_Chunk* c = chunk(clip);
    if (!c) {
        m.started = false;
        return;
    }
    if (m.channel < 0) m.channel = freeMusicChannel();
    if (m.channel < 0) {
        m.started = false;
        if (reported_.insert("#music").second) log_("too many music players at once; one stays silent");
        return;
    }
    Mix_Volume(m.channel, mixVolume(volume));
    Mix_PlayChannel(m.channel, c, loop ? -1 : 0);
}

void SdlAudio::stopMusic(Handle player) {
    auto it = music_.find(Key{player.slot, player.generation});
    if (it == music_.end()) return;
    if (open_ && it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
    // The channel goes back for another player.
    music_.erase(it);
}

void SdlAudio::setMusicVolume(Handle player, float volume) {
    // A player that has not started takes its volume when it starts.
    auto it = music_.find(Key{player.slot, player.generation});
    if (it == music_.end()) return;
    it->second.volume = volume;
    if (open_ && it->second.channel >= 0) Mix_Volume(it->second.channel, mixVolume(volume));
}

bool SdlAudio::musicPlaying(Handle player) {
    auto it = music_.find(Key{player.slot, player.generation});
    if (it == music_.end() || !it->second.started) return false;
    const Music& m = it->second;
    if (!open_) return m.loop || SDL_GetTicks64() - m.startedAt < m.length;
    return m.channel >= 0 && Mix_Playing(m.channel) != 0;
}

}  // namespace engine
