#pragma once
// The game's sound files: an Ogg Vorbis stream decoded by the reference decoder (libvorbisfile,
// made to survive damaged input) at the mixer's rate, either whole in the file's own channels
// (effects) or a buffer at a time as it plays, in the mixer's 16-bit stereo (music). What is
// damaged, cut short or out of bounds is refused with the reason before anything large is made of it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sdl/mixer.h"

namespace engine {

// What a sound may be. The cooked ones are 44100 Hz, one or two channels, and last about a minute
// at most; a rate far outside these would ask the converter for absurd amounts of memory.
struct SoundBounds {
    static constexpr long kMinRate = 8000;
    static constexpr long kMaxRate = 96000;
    static constexpr int kMaxChannels = 2;
    static constexpr long kMaxSeconds = 300;
};

// The sound in `bytes` as a clip of `rate` frames a second in the file's channels; null with the
// reason when it is not one whole Ogg Vorbis stream within the bounds.
std::shared_ptr<const Clip> decodeSound(std::string_view bytes, int rate, std::string& why);
// The same for a file; the reason then names the file.
std::shared_ptr<const Clip> readSoundFile(const std::filesystem::path& file, int rate, std::string& why);

// The sound in `bytes` (kept by the stream) to be decoded as it plays, looked over and held to the
// same bounds as a whole decode; null with the reason when it is not one. A looping stream goes
// back to its first frame without a gap. A fault found later ends the stream with its reason,
// which names `fileName`.
std::unique_ptr<Stream> openSoundStream(std::string bytes, const std::string& fileName, int rate, bool loop,
                                        std::string& why);
std::unique_ptr<Stream> openSoundFileStream(const std::filesystem::path& file, int rate, bool loop, std::string& why);

}  // namespace engine
