// Decoding sound files: the cooked sounds and a sound of another rate become clips at the mixer's
// 44100 Hz in their own channels; damaged headers, absurd rates and channel counts, lengths past
// the bound, damaged or missing pages, a cut and a second stream are refused with a reason before
// any sound is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/ogg_length.h"
#include "platform/sdl/sound_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/ogg_pages.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test_ogg::Pages;

constexpr int kRate = 44100;
const fs::path kSounds = fs::path(ESCAPE_ASSET_DIR) / "sounds";
const fs::path kFixtures = fs::path(ESCAPE_SOURCE_DIR) / "tests" / "fixtures" / "sounds";

using test_files::bytesOf;

// Stores the low `bytes` bytes of `v`, lowest first, over what is already there. The string is not
// lengthened, so the whole field must lie within it. 4000000 (0x3D0900) in four bytes becomes 00
// 09 3D 00.
void putLittleEndian(std::string& s, std::size_t at, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// The bytes with one byte in the middle of page `page` changed, its checksum left as it was.
std::string flipped(const std::string& ogg, std::size_t page) {
    Pages p(ogg);
    // Starts from the middle of the page itself; the loop then adds the sizes of the pages before
    // it to get an offset in the whole file.
    std::size_t at = p.pages[page].size() / 2;
    for (std::size_t i = 0; i < page; ++i) at += p.pages[i].size();
    std::string out = ogg;
    // XOR with a nonzero value changes the byte whatever it was, so the page no longer matches its
    // checksum.
    out[at] = static_cast<char>(out[at] ^ 0x5A);
    return out;
}

// A change to the identification header (first page): channels at byte 11, rate at 12.
std::string withIdentification(const std::string& ogg, std::size_t field, std::uint64_t value, int bytes) {
    Pages p(ogg);
    // `field` counts from the start of the page's body, past the Ogg page header, whose length
    // varies with its segment table.
    putLittleEndian(p.pages[0], Pages::body(p.pages[0]) + field, value, bytes);
    return p.joined();
}

TEST(SoundFile, CookedSoundsKeepTheirChannelsAtTheMixersRate) {
    int files = 0, mono = 0;
    for (const auto& entry : fs::directory_iterator(kSounds)) {
        std::string why;
        auto clip = readSoundFile(entry.path(), kRate, why);
        ASSERT_NE(clip, nullptr) << entry.path().filename() << ": " << why;
        ASSERT_TRUE(clip->channels == 1 || clip->channels == 2) << entry.path().filename();
        EXPECT_EQ(clip->samples.size() % static_cast<std::size_t>(clip->channels), 0u);
        // Integer division drops the part of a millisecond: 11025 frames give 250 ms, and so do
        // 11026. The length read from the file must round the same way.
        EXPECT_EQ(clip->frames() * 1000 / kRate, oggVorbisFileLengthMs(entry.path())) << entry.path().filename();
        // Kept while their scene lasts: no room past the last sample.
        EXPECT_EQ(clip->samples.capacity(), clip->samples.size()) << entry.path().filename();
        mono += clip->channels == 1;
        ++files;
    }
    // Keeps the loop above from passing on an empty or nearly empty directory.
    EXPECT_GT(files, 10);
    EXPECT_GT(mono, 10) << "the effects are cooked mono and stay so";
}

TEST(SoundFile, AnotherRateIsConvertedToTheMixersRate) {
    std::string why;
    auto clip = readSoundFile(kFixtures / "tone_22050_stereo.ogg", kRate, why);
    ASSERT_NE(clip, nullptr) << why;
    EXPECT_EQ(clip->channels, 2);
    // 0.25 s at 22050 Hz: 5512 frames, twice as many at 44100 Hz, give or take the converter's edge.
    EXPECT_NEAR(static_cast<double>(clip->frames()), 11025, 64);
    // Wider than a sample, because the magnitude of -32768 does not fit in 16 bits.
    std::int32_t loudest = 0;
    for (std::int16_t s : clip->samples) loudest = std::max<std::int32_t>(loudest, s < 0 ? -s : s);
    EXPECT_GT(loudest, 1000) << "the tone survives the conversion";
}

TEST(SoundFile, DamagedOrAbsurdSoundsAreRefused) {
    // A sound of three pages (identification, comments and setup, sound) and one of six.
    const std::string mono = bytesOf(kSounds / "se03.ogg");
    const std::string longer = bytesOf(kSounds / "se17.ogg");
    // The cases below pick pages by index, so these counts are their precondition. With at least
    // five pages, page 3 of the longer sound exists and is not the last, so erasing it leaves a
    // gap rather than a cut.
    ASSERT_EQ(Pages(mono).pages.size(), 3u);
    ASSERT_GT(Pages(longer).pages.size(), 4u);
    struct Case {
        const char* what;
        std::function<std::string()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"not Ogg at all", [] { return std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(200, '\0'); }, "not an Ogg Vorbis file"},
        {"empty", [] { return std::string(); }, "not an Ogg Vorbis file"},
        {"cut inside the headers", [&] { return mono.substr(0, 90); }, "cut short in page 1"},
        {"another kind of Ogg stream",
         [&] {
             Pages p(mono);
             // A Vorbis identification header starts with a type byte and the six letters of
             // `vorbis`. Seven bytes replace seven, so the lengths in the page header still hold.
             p.pages[0].replace(Pages::body(p.pages[0]), 7, "OpusHea");
             return p.joined();
         },
         "not an Ogg Vorbis file"},
        {"a damaged codebook in the setup header",
         [&] {
             Pages p(mono);
             for (std::string& page : p.pages)
                 if (std::size_t at = page.find("BCV"); at != std::string::npos) {
                     // BCV is the sync pattern that opens a Vorbis codebook. Only the first one
                     // found is overwritten, at the same length, so the page's layout is
                     // unchanged.
                     page.replace(at, 3, "XYZ");
                     break;
                 }
             return p.joined();
         },
         "headers are damaged"},
        {"no channels", [&] { return withIdentification(mono, 11, 0, 1); }, "headers are damaged"},
        {"six channels", [&] { return withIdentification(mono, 11, 6, 1); }, "6 channels"},
        {"a rate of 1 Hz", [&] { return withIdentification(mono, 12, 1, 4); }, "rate of 1 Hz is outside"},
        {"a rate of 4 MHz", [&] { return withIdentification(mono, 12, 4000000, 4); }, "rate of 4000000 Hz"},
        {"a last page that claims an hour",
         [&] {
             Pages p(longer);
             // Byte 6 of an Ogg page header starts the 8-byte granule position, which for Vorbis
             // counts frames. The claim is 3600 * 44100 = 158760000 frames, while the file stays
             // as small as before.
             putLittleEndian(p.pages.back(), 6, std::uint64_t{3600} * kRate, 8);
             return p.joined();
         },
         "lasts more than 300 seconds"},
        {"the first page of sound damaged", [&] { return flipped(longer, 2); }, "page 2 is damaged"},
        {"a page in the middle damaged", [&] { return flipped(longer, 3); }, "page 3 is damaged"},
        {"a page left out",
         [&] {
             Pages p(longer);
             // The former page 4 moves to index 3, and its own sequence number shows the gap.
             p.pages.erase(p.pages.begin() + 3);
             return p.joined();
         },
         "a page is missing before page 3"},
        {"cut in the middle of the sound", [&] { return mono.substr(0, mono.size() - 300); }, "cut short in page 2"},
        {"its last page missing",
         [&] {
             Pages p(mono);
             // The pages that remain are whole; what is missing is the one that ends the stream.
             p.pages.pop_back();
             return p.joined();
         },
         "cut short after page 1"},
        {"its pages interleaved with another stream's",
         [&] {
             Pages p(longer), other(longer);
             // Byte 14 starts the stream's serial number, so this copy's pages belong to a stream
             // of their own. One of them then goes in between the first stream's headers and its
             // sound.
             for (std::string& page : other.pages) putLittleEndian(page, 14, 7, 4);
             p.pages.insert(p.pages.begin() + 2, other.pages[0]);
             return p.joined();
         },
         "more than one stream"},
        {"two streams one after the other",
         [&] {
             Pages second(mono);
             for (std::string& page : second.pages) putLittleEndian(page, 14, 7, 4);  // its own serial number
             return mono + second.joined();
         },
         "more follows the end of its stream"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by the one before cannot satisfy the check.
        std::string why;
        EXPECT_EQ(decodeSound(c.make(), kRate, why), nullptr) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST(SoundFile, ARefusedFileIsNamed) {
    const fs::path dir = fs::temp_directory_path() / "escape-sound-file-test";
    fs::create_directories(dir);
    const std::string mono = bytesOf(kSounds / "se03.ogg");
    // Only this file is written, not missing.ogg, so a failed decode and a failed open both have
    // to name their file.
    std::ofstream(dir / "short.ogg", std::ios::binary) << mono.substr(0, mono.size() / 2);
    for (const char* name : {"short.ogg", "missing.ogg"}) {
        std::string why;
        EXPECT_EQ(readSoundFile(dir / name, kRate, why), nullptr) << name;
        EXPECT_NE(why.find(name), std::string::npos) << why;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
