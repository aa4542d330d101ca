// Music decoded as it plays: a stream gives the same frames as a whole decode, read in buffers of
// any size, and a looping one goes on past its end with the first frames again and no gap, also
// through the rate and channel conversion; it is refused at its start for what a whole decode
// refuses, and a fault in the middle ends it with a reason that names the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sound_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/ogg_pages.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
const fs::path kSounds = fs::path(ESCAPE_ASSET_DIR) / "sounds";
const fs::path kFixtures = fs::path(ESCAPE_SOURCE_DIR) / "tests" / "fixtures" / "sounds";

using test_files::bytesOf;

// `frames` frames of the stream, read in buffers of the given sizes in turn (as a device asks).
std::vector<std::int16_t> readFrames(Stream& s, std::size_t frames, const std::vector<std::size_t>& buffers) {
    std::vector<std::int16_t> out(frames * 2);
    std::size_t done = 0;
    for (std::size_t i = 0; done < frames; ++i) {
        std::size_t want = std::min(buffers[i % buffers.size()], frames - done);
        std::size_t got = s.read(out.data() + done * 2, want);
        done += got;
        if (got < want) break;
    }
    out.resize(done * 2);
    return out;
}

std::vector<std::int16_t> frameRange(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
    return {s.begin() + static_cast<std::ptrdiff_t>(from * 2), s.begin() + static_cast<std::ptrdiff_t>((from + count) * 2)};
}

struct Source {
    const char* file;
    bool converted;  // another rate or one channel: through the converter
    bool fixture;    // a test file, not a cooked sound
};

class SoundStreamLoop : public ::testing::TestWithParam<Source> {};

TEST_P(SoundStreamLoop, GoesOnPastItsEndWithTheFirstFramesAgain) {
    const Source& src = GetParam();
    const fs::path file = (src.fixture ? kFixtures : kSounds) / src.file;
    std::string why;
    auto whole = readSoundFile(file, kRate, why);
    ASSERT_NE(whole, nullptr) << why;
    const std::size_t length = whole->frames();
    auto stream = openSoundFileStream(file, kRate, true, why);
    ASSERT_NE(stream, nullptr) << why;
    const std::size_t tail = std::min<std::size_t>(length, 3000);
    std::vector<std::int16_t> got = readFrames(*stream, 2 * length + tail, {2048, 777, 1});
    ASSERT_EQ(got.size(), (2 * length + tail) * 2) << "a loop does not end";
    EXPECT_TRUE(stream->fault().empty()) << stream->fault();
    if (!src.converted) {
        // Frame for frame the whole decode, then again from its start across each loop point.
        EXPECT_EQ(frameRange(got, 0, length), whole->samples);
        EXPECT_EQ(frameRange(got, length, length), whole->samples);
        EXPECT_EQ(frameRange(got, 2 * length, tail), frameRange(whole->samples, 0, tail));
    } else {
        // The converter's filter runs on across the loop point, so the frames there differ from a
        // fresh start by rounding only: no gap and no click.
        const std::vector<std::int16_t> across = frameRange(got, length - tail / 2, tail);
        std::int32_t worst = 0;
        for (std::size_t i = 2; i < across.size(); ++i)
            worst = std::max(worst, std::abs(across[i] - across[i - 2]));
        std::int32_t usual = 0;
        const std::vector<std::int16_t> inside = frameRange(got, length / 2 - tail / 2, tail);
        for (std::size_t i = 2; i < inside.size(); ++i) usual = std::max(usual, std::abs(inside[i] - inside[i - 2]));
        EXPECT_LE(worst, usual * 2 + 64) << "the step between frames at the loop point";
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundStreamLoop,
                         ::testing::Values(Source{"water.ogg", false, false}, Source{"se17.ogg", true, false},
                                           Source{"tone_22050_stereo.ogg", true, true}),
                         [](const auto& info) {
                             std::string n = fs::path(info.param.file).stem().string();
                             auto other = [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); };
                             std::replace_if(n.begin(), n.end(), other, '_');
                             return n;
                         });

TEST(SoundStream, WithoutALoopEndsWhereTheWholeDecodeEnds) {
    for (const char* name : {"water.ogg", "se03.ogg"}) {
        std::string why;
        auto whole = readSoundFile(kSounds / name, kRate, why);
        ASSERT_NE(whole, nullptr) << why;
        auto stream = openSoundFileStream(kSounds / name, kRate, false, why);
        ASSERT_NE(stream, nullptr) << why;
        std::vector<std::int16_t> got = readFrames(*stream, whole->frames() + 10000, {4096});
        // The converter's edges may add or take a few frames, as in the whole decode.
        EXPECT_NEAR(static_cast<double>(got.size() / 2), static_cast<double>(whole->frames()), 64) << name;
        std::int16_t after[8];
        EXPECT_EQ(stream->read(after, 4), 0u) << name;
        EXPECT_TRUE(stream->fault().empty()) << name << ": " << stream->fault();
    }
}

TEST(SoundStream, IsRefusedAtItsStartForWhatAWholeDecodeRefuses) {
    const std::string longer = bytesOf(kSounds / "se17.ogg");
    test_ogg::Pages cut(longer);
    cut.pages.pop_back();
    test_ogg::Pages missing(longer);
    missing.pages.erase(missing.pages.begin() + 3);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"not Ogg", std::string(100, 'x'), "not an Ogg Vorbis file"},
        {"its last page missing", cut.joined(), "cut short"},
        {"a page left out", missing.joined(), "a page is missing before page 3"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(openSoundStream(c.bytes, "music.ogg", kRate, true, why), nullptr) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
    std::string why;
    EXPECT_EQ(openSoundFileStream(kSounds / "no_such.ogg", kRate, true, why), nullptr);
    EXPECT_NE(why.find("no_such.ogg"), std::string::npos) << why;
}

}  // namespace
}  // namespace engine
