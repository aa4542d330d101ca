#include "platform/sdl/ogg_length.h"

#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

constexpr std::string_view kCapture{"OggS", 4};
constexpr std::size_t kPageHeader = 27;

std::uint64_t littleEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint64_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

}  // namespace

std::uint64_t oggVorbisLengthMs(std::string_view bytes) {
    // First page: its header, the segment table, then the identification packet
    // ("\x01vorbis", version, channels, rate).
    if (bytes.size() < kPageHeader || bytes.substr(0, 4) != kCapture) return 0;
    std::size_t segments = static_cast<unsigned char>(bytes[26]);
    std::size_t packet = kPageHeader + segments;
    if (bytes.size() < packet + 16 || bytes.substr(packet, 7) != std::string_view("\x01vorbis", 7)) return 0;
    std::uint64_t rate = littleEndian(bytes, packet + 12, 4);
    if (rate == 0) return 0;

    // The last page header: the capture pattern with version 0 and a whole header after it (the
    // pattern may also occur by chance inside the last page's data).
    std::size_t last = bytes.rfind(kCapture);
    while (last != std::string_view::npos && last > 0 && (bytes.size() < last + kPageHeader || bytes[last + 4] != 0))
        last = bytes.rfind(kCapture, last - 1);
    if (last == std::string_view::npos || last == 0) return 0;
    std::uint64_t samples = littleEndian(bytes, last + 6, 8);
    // All ones: no packet ends on that page, so it tells no position.
    if (samples == ~std::uint64_t{0}) return 0;
    return samples * 1000 / rate;
}

std::uint64_t oggVorbisFileLengthMs(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return oggVorbisLengthMs(bytes);
}

}  // namespace engine
