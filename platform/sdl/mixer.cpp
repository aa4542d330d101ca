/*
 * Adds the playing voices up in a 32-bit buffer, then narrows the total to 16 bits. play and
 * stream both pass through start, which resets the voice and gives its former stream back to the
 * caller. On each request mix reads on from a voice's clip or its stream, and streams that run out
 * wait in ended_ until takeEnded collects them.
 */
#include "platform/sdl/mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

// Volume 0.5 becomes a gain of 128, so a sample of 1000 comes out as 1000 * 128 / 256 = 500.
constexpr std::int32_t kUnity = 256;

std::int32_t gainOf(float volume) { return static_cast<std::int32_t>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kUnity)); }

}  // namespace

Mixer::Mixer(int voices) : voices_(static_cast<std::size_t>(std::max(voices, 0))) { ended_.reserve(voices_.size()); }

std::unique_ptr<Stream> Mixer::start(Voice& v, float volume) {
    v.clip.reset();
    v.at = 0;
    v.loop = false;
    v.gain = gainOf(volume);
    // A running count, not a time: pick takes the lowest as the voice that started longest ago.
    v.started = ++starts_;
    return std::move(v.stream);
}

std::unique_ptr<Stream> Mixer::play(int voice, std::shared_ptr<const Clip> clip, bool loop, float volume) {
    if (!valid(voice)) return nullptr;
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    std::unique_ptr<Stream> before = start(v, volume);
    // An unplayable clip leaves the voice free. A looping clip of no frames would keep mixClip
    // going round for ever, with run at 0 each time.
    v.clip = clip && clip->playable() ? std::move(clip) : nullptr;
    v.loop = loop;
    return before;
}

std::unique_ptr<Stream> Mixer::stream(int voice, std::unique_ptr<Stream> stream, float volume) {
    // Without such a voice the caller gets its own new stream back, unplayed.
    if (!valid(voice)) return stream;
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    std::unique_ptr<Stream> before = start(v, volume);
    v.stream = std::move(stream);
    return before;
}

std::unique_ptr<Stream> Mixer::stop(int voice) {
    if (!valid(voice)) return nullptr;
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    v.clip.reset();
    return std::move(v.stream);
}

void Mixer::setVolume(int voice, float volume) {
    if (valid(voice)) voices_[static_cast<std::size_t>(voice)].gain = gainOf(volume);
}

bool Mixer::playing(int voice) const {
    if (!valid(voice)) return false;
    const Voice& v = voices_[static_cast<std::size_t>(voice)];
    return v.clip != nullptr || v.stream != nullptr;
}

// Returns -1 when the range holds no valid voice.
int Mixer::pick(int first, int last) const {
    int oldest = -1;
    std::uint64_t oldestStart = std::numeric_limits<std::uint64_t>::max();
    for (int i = std::max(first, 0); i < last && valid(i); ++i) {
        const Voice& v = voices_[static_cast<std::size_t>(i)];
        if (!v.clip && !v.stream) return i;
        if (v.started < oldestStart) {
            oldestStart = v.started;
            oldest = i;
        }
    }
    return oldest;
}

void Mixer::mixClip(Voice& v, std::size_t frames) {
    const std::vector<std::int16_t>& s = v.clip->samples;
    const std::size_t length = v.clip->frames();
    const bool mono = v.clip->channels == 1;
    std::size_t done = 0;
    // A short loop can wrap several times in one request: 250 frames of a 100-frame clip run as
    // 100, 100 and 50, leaving `at` at 50. Once the clip is reset its samples may be gone, so
    // v.clip is tested before they are read again.
    while (done < frames && v.clip) {
        std::size_t run = std::min(frames - done, length - v.at);
        std::int32_t* to = sum_.data() + done * 2;
        if (mono) {
            const std::int16_t* from = s.data() + v.at;
            for (std::size_t i = 0; i < run; ++i) {
                const std::int32_t sample = from[i] * v.gain / kUnity;
                to[2 * i] += sample;
                to[2 * i + 1] += sample;
            }
        } else {
            const std::int16_t* from = s.data() + v.at * 2;
            for (std::size_t i = 0; i < run * 2; ++i) to[i] += from[i] * v.gain / kUnity;
        }
        done += run;
        v.at += run;
        if (v.at == length) {
            if (v.loop) v.at = 0;
            else v.clip.reset();
        }
    }
}

void Mixer::mixStream(Voice& v, std::size_t frames) {
    const std::size_t got = v.stream->read(scratch_.data(), frames);
    for (std::size_t i = 0; i < got * 2; ++i) sum_[i] += scratch_[i] * v.gain / kUnity;
    // A short read marks the end; moving the stream out also frees the voice for pick.
    if (got < frames) ended_.push_back(std::move(v.stream));
}

void Mixer::mix(std::int16_t* out, std::size_t frames) {
    const std::size_t n = frames * 2;
    sum_.assign(n, 0);
    if (scratch_.size() < n) scratch_.resize(n);
    for (Voice& v : voices_) {
        if (v.clip) mixClip(v, frames);
        else if (v.stream) mixStream(v, frames);
    }
    // Clamped only after every voice is in: 30000 + 10000 is held at 32767, but with a third voice
    // at -20000 the sum is an exact 20000.
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(sum_[i], std::numeric_limits<std::int16_t>::min(),
                                                                    std::numeric_limits<std::int16_t>::max()));
}

std::vector<std::unique_ptr<Stream>> Mixer::takeEnded() {
    std::vector<std::unique_ptr<Stream>> out;
    // The room is reserved before the swap, so ended_ receives a vector that mixStream can push
    // into without growing it.
    out.reserve(voices_.size());
    std::swap(out, ended_);
    return out;
}

}  // namespace engine
