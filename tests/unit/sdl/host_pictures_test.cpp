// Pictures decoded by the host (the page's worker) in place of the game's thread: the game hands
// over only the files its own decoder would take, at the size its painter makes them, keeps at most
// two out at once, and takes back what the host brings as its own decoder would have made it; a
// picture the host cannot decode or brings at another size, a file the game refuses and every
// sound are decoded by the game itself, which tells why it refuses one.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/canvas_painter.h"
#include "platform/sdl/host_pictures.h"
#include "platform/sdl/picture_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

enum class Answer { AsAsked, CannotDecode, OtherSize };

// A host that decodes with the game's own decoder when the game asks for what it finished.
struct FakeHost {
    Answer answer = Answer::AsAsked;
    std::vector<int> started;
    std::vector<int> shrinks;
    std::deque<std::pair<int, std::string>> out;
    std::map<int, DecodedPicture> finished;
    std::vector<int> taken;

    PictureHost host() {
        PictureHost h;
        h.start = [this](int ticket, std::string_view bytes, int shrink) {
            started.push_back(ticket);
            shrinks.push_back(shrink);
            out.emplace_back(ticket, std::string(bytes));
            return true;
        };
        h.next = [this]() -> std::optional<HostPicture> {
            if (out.empty()) return std::nullopt;
            auto [ticket, bytes] = out.front();
            out.pop_front();
            DecodedPicture d = decodePictureBytes(bytes, "file", kMaxPictureSide, shrinks.back());
            HostPicture p;
            p.ticket = ticket;
            if (answer != Answer::CannotDecode && d.surface) {
                p.width = d.surface->w + (answer == Answer::OtherSize ? 1 : 0);
                p.height = d.surface->h;
                p.alpha = d.alpha;
                p.solid = d.solid;
                p.colour = std::uint32_t{d.colour.a} << 24 | std::uint32_t{d.colour.r} << 16 |
                           std::uint32_t{d.colour.g} << 8 | d.colour.b;
            }
            finished.emplace(ticket, std::move(d));
            return p;
        };
        h.take = [this](int ticket, void* to) {
            taken.push_back(ticket);
            auto it = finished.find(ticket);
            if (to && it != finished.end() && it->second.surface) {
                const SDL_Surface& s = *it->second.surface;
                for (int y = 0; y < s.h; ++y)
                    std::memcpy(static_cast<std::uint8_t*>(to) + static_cast<std::size_t>(y) * s.w * 4,
                                static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch, static_cast<std::size_t>(s.w) * 4);
            }
            finished.erase(ticket);
        };
        return h;
    }
};

class HostPicturesTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("escape-host-pictures-" + std::to_string(::getpid()));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::unique_ptr<CanvasPainter> painter;
    FakeHost fake;
    PictureHost host = fake.host();
    std::vector<std::string> ownDecodes;

    void SetUp() override {
        fs::create_directories(dir);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        painter = std::make_unique<CanvasPainter>(renderer, ESCAPE_ASSET_DIR, [](const std::string&) {});
        // A picture with transparent parts, an opaque one and one of a single colour.
        for (const char* name : {"arrow_left.png", "rs_063_cabinet.jpg", "plain_white.jpg"})
            fs::copy_file(fs::path(ESCAPE_ASSET_DIR) / "pictures" / name, dir / name);
    }
    void TearDown() override {
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        fs::remove_all(dir);
    }
    DecodeQueue::Decode own() {
        return [this](const DecodeJob& job) {
            ownDecodes.push_back(job.name);
            Decoded d;
            if (job.kind == DecodeJob::Kind::Picture) d.picture = decodePicture(dir, job.name);
            else d.why = "a sound";
            if (d.picture.surface) d.bytes = static_cast<std::size_t>(d.picture.surface->w) * d.picture.surface->h * 4;
            return d;
        };
    }
    void write(const std::string& file, const std::string& bytes) { std::ofstream(dir / file, std::ios::binary) << bytes; }
    std::string read(const std::string& file) {
        std::ifstream in(dir / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

DecodeJob pic(const std::string& name) { return DecodeJob{DecodeJob::Kind::Picture, name}; }

bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h) return false;
    for (int y = 0; y < a.h; ++y)
        if (std::memcmp(static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch,
                        static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch, static_cast<std::size_t>(a.w) * 4))
            return false;
    return true;
}

TEST_F(HostPicturesTest, PicturesGoToTheHostTwoAtATimeAndComeBackAsTheGamesDecoderMakesThem) {
    DecodeQueue queue(own(), 64 << 20, DecodeQueue::Mode::Slices);
    HostPictures pictures(host, dir, *painter, own());
    queue.want({pic("arrow_left"), pic("rs_063_cabinet"), pic("plain_white")});
    EXPECT_FALSE(pictures.turn(queue)) << "nothing decoded on the game's thread";
    EXPECT_EQ(fake.started.size(), HostPictures::kAway);
    EXPECT_FALSE(queue.settled());
    while (!queue.settled()) ASSERT_FALSE(pictures.turn(queue));
    EXPECT_EQ(fake.started.size(), 3u);
    EXPECT_EQ(fake.shrinks, std::vector<int>(3, painter->pictureShrink())) << "at the size the painter makes them";
    ASSERT_GT(painter->pictureShrink(), 1) << "a window of half the canvas: made smaller, a colour is one pixel";
    EXPECT_TRUE(ownDecodes.empty());
    EXPECT_EQ(fake.taken.size(), 3u) << "every result let go on the host";
    for (const char* name : {"arrow_left", "rs_063_cabinet", "plain_white"}) {
        std::optional<Decoded> got = queue.take(pic(name));
        ASSERT_TRUE(got && got->picture.surface) << name;
        DecodedPicture mine = decodePicture(dir, name, kMaxPictureSide, painter->pictureShrink());
        EXPECT_TRUE(samePixels(*got->picture.surface, *mine.surface)) << name;
        EXPECT_EQ(got->picture.alpha, mine.alpha) << name;
        EXPECT_EQ(got->picture.solid, mine.solid) << name;
        EXPECT_EQ(got->bytes, static_cast<std::size_t>(mine.surface->w) * mine.surface->h * 4) << name;
    }
}

// What the host cannot decode, or brings at another size than asked, the game decodes itself.
TEST_F(HostPicturesTest, WhatTheHostCannotDecodeOrBringsAtAnotherSizeTheGameDecodesItself) {
    for (Answer answer : {Answer::CannotDecode, Answer::OtherSize}) {
        SCOPED_TRACE(static_cast<int>(answer));
        fake.answer = answer;
        ownDecodes.clear();
        DecodeQueue queue(own(), 64 << 20, DecodeQueue::Mode::Slices);
        HostPictures pictures(host, dir, *painter, own());
        queue.want({pic("rs_063_cabinet")});
        EXPECT_FALSE(pictures.turn(queue));
        EXPECT_TRUE(pictures.turn(queue)) << "decoded on the game's thread";
        EXPECT_EQ(ownDecodes, std::vector<std::string>{"rs_063_cabinet"});
        std::optional<Decoded> got = queue.take(pic("rs_063_cabinet"));
        ASSERT_TRUE(got && got->picture.surface);
        EXPECT_EQ(got->picture.surface->w, decodePicture(dir, "rs_063_cabinet").surface->w);
    }
}

// A damaged JPEG, a PNG cut short, one larger than a picture may be, a missing file and a sound
// never reach the host: the game's own decoder tells why, one a turn.
TEST_F(HostPicturesTest, FilesTheGameRefusesAndSoundsNeverReachTheHost) {
    std::string jpeg = read("rs_063_cabinet.jpg");
    std::string png = read("arrow_left.png");
    write("cut.png", png.substr(0, png.size() / 2));
    std::string huge = png;
    // The header's width, past the largest side a picture may have.
    huge[16] = 0;
    huge[17] = 0;
    huge[18] = 0x40;
    huge[19] = 0x01;
    write("huge.png", huge);
    std::string damaged = jpeg;
    damaged[2] = '\x00';
    write("damaged.jpg", damaged);
    DecodeQueue queue(own(), 64 << 20, DecodeQueue::Mode::Slices);
    HostPictures pictures(host, dir, *painter, own());
    queue.want({pic("cut"), pic("huge"), pic("damaged"), pic("missing"), DecodeJob{DecodeJob::Kind::Sound, "se01"}});
    int turns = 0;
    while (!queue.settled() && turns < 10) {
        EXPECT_TRUE(pictures.turn(queue));
        ++turns;
    }
    EXPECT_EQ(turns, 5);
    EXPECT_TRUE(fake.started.empty());
    for (const char* name : {"cut", "huge", "damaged", "missing"}) {
        std::optional<Decoded> got = queue.take(pic(name));
        ASSERT_TRUE(got) << name;
        EXPECT_FALSE(got->picture.surface) << name;
        EXPECT_FALSE(got->picture.why.empty()) << name;
    }
}

}  // namespace
}  // namespace engine
