#pragma once
// The mixing of the game's sound, apart from the sound device: clips decoded whole to 16-bit samples
// and streams decoded as they play sound on voices, each with its own volume and loop, and the device
// asks for the next frames of all of them added together. Not thread-safe: the device's thread
// calls mix() while the caller holds the device's lock for everything else.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A whole sound at the mixer's rate in its file's own channels: one, or two interleaved left and
// right. A mono effect is kept mono, in half the bytes, and the mixer plays it on both sides.
struct Clip {
    std::vector<std::int16_t> samples;
    int channels = 2;
    bool playable() const { return (channels == 1 || channels == 2) && frames() > 0; }
    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// A sound decoded a buffer at a time while its voice plays (music): 16-bit stereo at the mixer's
// rate. A looping stream goes on past its end by itself.
class Stream {
public:
    virtual ~Stream() = default;
    // Writes up to `frames` frames into `out`; fewer only once the sound has ended or failed.
    virtual std::size_t read(std::int16_t* out, std::size_t frames) = 0;
    // Why it stopped before its end; empty otherwise.
    virtual const std::string& fault() const = 0;
};

class Mixer {
public:
    explicit Mixer(int voices);

    // Each of these hands back the stream the voice played before, so that the caller lets go of
    // its decoder after the device's lock.
    std::unique_ptr<Stream> play(int voice, std::shared_ptr<const Clip> clip, bool loop, float volume);
    std::unique_ptr<Stream> stream(int voice, std::unique_ptr<Stream> stream, float volume);
    std::unique_ptr<Stream> stop(int voice);
    void setVolume(int voice, float volume);
    bool playing(int voice) const;
    // A voice of [first, last) to play on: a free one, else the one that started longest ago.
    int pick(int first, int last) const;

    // Writes the next `frames` frames of every playing voice into `out` (interleaved stereo),
    // added together and held within 16 bits; silence where nothing plays.
    void mix(std::int16_t* out, std::size_t frames);
    // The streams that ended inside mix() since the last call, to be let go of (and a fault told)
    // outside the device's lock.
    std::vector<std::unique_ptr<Stream>> takeEnded();

private:
    struct Voice {
        std::shared_ptr<const Clip> clip;
        std::unique_ptr<Stream> stream;
        std::size_t at = 0;  // next frame of the clip
        bool loop = false;
        std::int32_t gain = 0;  // volume in 1/256ths
        std::uint64_t started = 0;
    };
    bool valid(int voice) const { return voice >= 0 && static_cast<std::size_t>(voice) < voices_.size(); }
    std::unique_ptr<Stream> start(Voice& v, float volume);
    void mixClip(Voice& v, std::size_t frames);
    void mixStream(Voice& v, std::size_t frames);

    std::vector<Voice> voices_;
    std::vector<std::int32_t> sum_;
    std::vector<std::int16_t> scratch_;
    std::vector<std::unique_ptr<Stream>> ended_;  // room kept for every voice, so that mix() does not allocate
    std::uint64_t starts_ = 0;
};

}  // namespace engine
