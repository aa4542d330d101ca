// The playing time of a cooked sound, read from its Ogg headers: what the music players answer
// when there is no sound device.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/sdl/ogg_length.h"

namespace {

// Builds small Ogg streams in memory, byte by byte, and checks the length the reader works out
// from them. The streams are pages joined end to end: the first carries the sample rate in its
// packet, the last gives the position at which the sound ends. Each case leaves out, damages or
// cuts one of these, and the answer is then 0. A second test reads a real cooked file through the
// path-taking function.
std::string littleEndian(std::uint64_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

// One page: capture pattern, version, flags, granule position, serial, sequence, checksum (not
// checked here), one segment holding the packet.
std::string page(std::uint64_t granule, const std::string& packet) {
    return std::string("OggS") + '\0' + '\x02' + littleEndian(granule, 8) + littleEndian(1, 4) + littleEndian(0, 4) +
           littleEndian(0, 4) + '\x01' + static_cast<char>(packet.size()) + packet;
}

// The rate begins at byte 12 of the packet, after the 7 byte name, the 4 byte version and the
// channel count.
std::string identification(std::uint32_t rate) {
    return std::string("\x01vorbis", 7) + littleEndian(0, 4) + '\x02' + littleEndian(rate, 4) + littleEndian(0, 12);
}

// The length is samples over rate, cut to whole milliseconds: 88200 / 44100 gives 2000, while
// 47999 / 48000 is 999.98 and gives 999.
TEST(OggLength, ReadsRateAndLastGranule) {
    struct Case {
        const char* what;
        std::string bytes;
        std::uint64_t ms;
    } cases[] = {
        {"two seconds at 44100 Hz", page(0, identification(44100)) + page(0, "x") + page(88200, "y"), 2000},
        {"rounds down", page(0, identification(48000)) + page(47999, "y"), 999},
        {"the pattern inside the last page's data", page(0, identification(44100)) + page(44100, "..OggS.."), 1000},
        {"no sample rate", page(0, identification(0)) + page(88200, "y"), 0},
        {"last page tells no position", page(0, identification(44100)) + page(~std::uint64_t{0}, "y"), 0},
        {"only the first page", page(0, identification(44100)), 0},
        {"not Vorbis", page(0, std::string("\x01opus\0\0\0\0\0\0\0\0\0\0\0\0\0", 18)) + page(88200, "y"), 0},
        {"not Ogg", std::string("RIFF....WAVEfmt ") + std::string(64, '\0'), 0},
        {"cut inside the identification", page(0, identification(44100)).substr(0, 34), 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::oggVorbisLengthMs(c.bytes), c.ms) << c.what;
}

TEST(OggLength, CookedSoundsHaveTheirLength) {
    std::uint64_t ms = engine::oggVorbisFileLengthMs(std::filesystem::path(ESCAPE_ASSET_DIR) / "sounds" / "ending1.ogg");
    EXPECT_GT(ms, 100u);
    EXPECT_LT(ms, 600000u);
    EXPECT_EQ(engine::oggVorbisFileLengthMs(std::filesystem::path(ESCAPE_ASSET_DIR) / "sounds" / "missing.ogg"), 0u);
}

}  // namespace
