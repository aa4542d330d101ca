#pragma once
// The playing time of an Ogg Vorbis file, read from its headers without decoding it: the sample
// rate from the identification header, the sample count from the last page's granule position.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

// Milliseconds; 0 for anything that is not a complete Ogg Vorbis stream.
std::uint64_t oggVorbisLengthMs(std::string_view bytes);
std::uint64_t oggVorbisFileLengthMs(const std::filesystem::path& file);

}  // namespace engine
