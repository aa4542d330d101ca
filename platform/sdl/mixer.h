#pragma once
// The mixing of the game's sound, apart from the sound device: clips decoded to 16-bit stereo play
// on voices, each with its own volume and loop, and the device asks for the next frames of all of
// them added together. Not thread-safe: the device's thread calls mix() while the caller holds the
// device's lock for everything else.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A whole sound, interleaved left and right samples.
struct Clip {
    std::vector<std::int16_t> samples;
    std::size_t frames() const { return samples.size() / 2; }
};

class Mixer {
public:
    explicit Mixer(int voices);

    void play(int voice, std::shared_ptr<const Clip> clip, bool loop, float volume);
    void stop(int voice);
    void setVolume(int voice, float volume);
    bool playing(int voice) const;
    // A voice of [first, last) to play on: a free one, else the one that started longest ago.
    int pick(int first, int last) const;

    // Writes the next `frames` frames of every playing voice into `out` (interleaved stereo),
    // added together and held within 16 bits; silence where nothing plays.
    void mix(std::int16_t* out, std::size_t frames);

private:
    struct Voice {
        std::shared_ptr<const Clip> clip;
        std::size_t at = 0;  // next frame
        bool loop = false;
        std::int32_t gain = 0;  // volume in 1/256ths
        std::uint64_t started = 0;
    };
    bool valid(int voice) const { return voice >= 0 && static_cast<std::size_t>(voice) < voices_.size(); }

    std::vector<Voice> voices_;
    std::vector<std::int32_t> sum_;
    std::uint64_t starts_ = 0;
};

}  // namespace engine
