// Reading the cooked pictures (palette PNG with transparency, JPEG), a row at a time as the stb
// decoders read them whole, and writing a screenshot PNG that reads back to the same pixels; a file that is not a picture, is cut short or claims more
// pixels than the bound is refused with its name, the last before any pixel is decoded.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/picture_file.h"
#include "tests/support/file_bytes.h"

#include <jpeglib.h>
#include <stb_image.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kPictures = fs::path(ESCAPE_ASSET_DIR) / "pictures";

std::uint32_t at(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch)[x];
}

struct Surface {
    SDL_Surface* s;
    explicit Surface(SDL_Surface* surface) : s(surface) {}
    ~Surface() { SDL_FreeSurface(s); }
};

TEST(PictureFile, ReadsTheCookedKindsAsArgb) {
    struct Case {
        const char* file;
        int w, h;
        bool someTransparent;
    };
    for (Case c : {Case{"arrow_down.png", 170, 120, true}, Case{"rk_1.jpg", 104, 128, false}}) {
        std::string why;
        Surface p(readPictureFile(kPictures / c.file, why));
        ASSERT_NE(p.s, nullptr) << c.file << ": " << why;
        EXPECT_EQ(p.s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
        EXPECT_EQ(p.s->w, c.w);
        EXPECT_EQ(p.s->h, c.h);
        bool transparent = false;
        for (int y = 0; y < p.s->h; ++y)
            for (int x = 0; x < p.s->w; ++x) transparent |= (at(*p.s, x, y) >> 24) != 0xFF;
        EXPECT_EQ(transparent, c.someTransparent) << c.file;
    }
}

using test_files::bytesOf;

std::string bigEndian32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The start of a grey PNG that claims w x h pixels: all a reader needs to know its size.
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n") + bigEndian32(13) + "IHDR" + bigEndian32(w) + bigEndian32(h) +
           std::string("\x08\0\0\0\0", 5) + bigEndian32(0);
}

// A whole PNG of w x h black pixels, as the screenshots are written.
std::string blackPng(int w, int h) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    std::string png, why;
    EXPECT_TRUE(s.s && encodePng(*s.s, png, why)) << why;
    return png;
}

TEST(PictureFile, PicturesThatCannotBeDecodedAreRefusedByName) {
    const std::string png = bytesOf(kPictures / "arrow_down.png");
    const std::string jpeg = bytesOf(kPictures / "rk_1.jpg");
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());
    struct Case {
        const char* what;
        std::string bytes;
        int maxSide;
        const char* reason;  // empty: accepted
    };
    const Case cases[] = {
        {"not a picture", "\x89PNG\r\n\x1a\n but nothing after", kMaxPictureSide, ""},
        {"a PNG that claims 20000 x 20000", pngHeader(20000, 20000), kMaxPictureSide, "20000 x 20000 is larger than 4096 x 4096"},
        {"a PNG that claims 12000 x 12000", pngHeader(12000, 12000), kMaxPictureSide, "12000 x 12000 is larger"},
        {"a PNG no pixel wide", pngHeader(0, 16), kMaxPictureSide, ""},
        {"one pixel too wide", blackPng(kMaxPictureSide + 1, 1), kMaxPictureSide, "4097 x 1 is larger"},
        {"one pixel too tall", blackPng(1, kMaxPictureSide + 1), kMaxPictureSide, "1 x 4097 is larger"},
        {"larger than the renderer takes", blackPng(64, 64), 32, "64 x 64 is larger than 32 x 32"},
        // Read as it comes, the chunk runs past the file's end (the stb decoder would make room
        // for the whole chunk first, and refuse it as out of memory).
        {"a PNG with a chunk that claims a gigabyte", png.substr(0, png.size() - 12) + bigEndian32(1u << 30) + "IDAT",
         kMaxPictureSide, "cut short"},
        {"a PNG cut in half", png.substr(0, png.size() / 2), kMaxPictureSide, ""},
        {"a JPEG cut in half", jpeg.substr(0, jpeg.size() / 2), kMaxPictureSide, ""},
        {"a JPEG without its end", jpeg.substr(0, jpeg.size() - 2), kMaxPictureSide, ""},
    };
    for (const Case& c : cases) {
        DecodedPicture d = decodePictureBytes(c.bytes, "pic.png", c.maxSide);
        EXPECT_EQ(d.surface, nullptr) << c.what;
        EXPECT_EQ(d.why.rfind("cannot read pic.png: ", 0), 0u) << c.what << ": " << d.why;
        EXPECT_NE(d.why.find(c.reason), std::string::npos) << c.what << ": " << d.why;
    }
    DecodedPicture edge = decodePictureBytes(blackPng(kMaxPictureSide, 1), "edge.png");
    ASSERT_NE(edge.surface, nullptr) << edge.why;
    EXPECT_TRUE(edge.solid);
}

// The segments of a JPEG file up to its scan: marker and where the segment begins (at its 0xFF).
std::vector<std::pair<unsigned, std::size_t>> segments(const std::string& jpeg) {
    std::vector<std::pair<unsigned, std::size_t>> out;
    for (std::size_t at = 2; at + 4 <= jpeg.size();) {
        const unsigned marker = static_cast<unsigned char>(jpeg[at + 1]);
        out.emplace_back(marker, at);
        if (marker == 0xDA) break;
        at += 2 + (static_cast<unsigned char>(jpeg[at + 2]) << 8 | static_cast<unsigned char>(jpeg[at + 3]));
    }
    return out;
}

std::size_t segmentAt(const std::string& jpeg, unsigned marker, int nth = 0) {
    for (auto [m, at] : segments(jpeg))
        if (m == marker && nth-- == 0) return at;
    ADD_FAILURE() << "no segment " << marker;
    return 0;
}

// The JPEG checks that keep what the decoder would misread from it: a Huffman table with more
// codes than there are, a scan with a table never defined, markers out of place.
TEST(PictureFile, JpegsTheDecoderWouldMisreadAreRefused) {
    const std::string jpeg = bytesOf(kPictures / "rk_1.jpg");
    ASSERT_EQ(segments(jpeg).size(), 9u) << "JFIF, two quantisation tables, the frame, four Huffman tables, the scan";
    auto changed = [&](std::size_t at, const std::string& bytes) { return std::string(jpeg).replace(at, bytes.size(), bytes); };
    const std::size_t dht = segmentAt(jpeg, 0xC4), sos = segmentAt(jpeg, 0xDA), sof = segmentAt(jpeg, 0xC0);
    const std::size_t lastDht = segmentAt(jpeg, 0xC4, 3);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        // Two code counts of 255: the decoder would write past its tables.
        {"a Huffman table with more codes than there are", changed(dht + 5 + 14, "\xFF\xFF"), "claims"},
        {"a scan with a table never defined", std::string(jpeg).erase(lastDht, sos - lastDht), "not defined"},
        {"a scan naming table 5", changed(sos + 6, "\x55"), "no valid Huffman table"},
        {"bytes between two segments", std::string(jpeg).insert(sof, "xyz"), "a marker is missing"},
        {"a restart marker between segments", std::string(jpeg).insert(sof, "\xFF\xD0"), "a stray marker"},
        {"cut in its coded data", jpeg.substr(0, jpeg.size() - 40), "cut short"},
        {"a segment longer than the file", changed(sof + 2, "\x7F\xFF"), "cut short"},
        // The decoder skips fill bytes before the first marker too.
        {"fill bytes before the start", "\xFF\xFF" + std::string(jpeg).erase(lastDht, sos - lastDht), "not defined"},
    };
    for (const Case& c : cases) {
        DecodedPicture d = decodePictureBytes(c.bytes, "pic.jpg");
        EXPECT_EQ(d.surface, nullptr) << c.what;
        EXPECT_NE(d.why.find(c.reason), std::string::npos) << c.what << ": " << d.why;
    }
}

// A grey JPEG of 16 x 16 pixels in `scans` progressive scans: the DC terms, then each AC term in a
// first scan and a refinement of it (at most 127 scans).
std::string progressiveJpeg(int scans) {
    std::vector<jpeg_scan_info> script;
    script.push_back({1, {0}, 0, 0, 0, 0});
    for (int k = 1; k <= 63; ++k) script.push_back({1, {0}, k, k, 0, 1});
    for (int k = 1; k <= 63; ++k) script.push_back({1, {0}, k, k, 1, 0});
    script.resize(static_cast<std::size_t>(scans));
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = info.image_height = 16;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    info.scan_info = script.data();
    info.num_scans = scans;
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) row[static_cast<std::size_t>(x)] = static_cast<unsigned char>(x * 16 + y);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return bytes;
}

// A progressive file's scans each pass over the whole picture: a small file of thousands would keep
// the decoder busy for long, so past a hundred it is refused.
TEST(PictureFile, AJpegOfTooManyScansIsRefused) {
    DecodedPicture fine = decodePictureBytes(progressiveJpeg(100), "fine.jpg");
    EXPECT_NE(fine.surface, nullptr) << fine.why;
    DecodedPicture many = decodePictureBytes(progressiveJpeg(127), "many.jpg");
    EXPECT_EQ(many.surface, nullptr);
    EXPECT_NE(many.why.find("more than 100 scans"), std::string::npos) << many.why;
}

TEST(PictureFile, EveryCookedPictureReads) {
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(kPictures)) {
        std::string why;
        Surface p(readPictureFile(entry.path(), why));
        EXPECT_NE(p.s, nullptr) << entry.path().filename() << ": " << why;
        ++pictures;
    }
    EXPECT_GT(pictures, 100);
}

// The desktop decodes a row at a time (libpng, libjpeg-turbo) what the browser decodes whole with
// stb: the PNGs' pixels are the same, a JPEG's within the rounding that decoders of the format may
// differ by.
TEST(PictureFile, RowsGiveTheStbDecodersPixels) {
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(kPictures)) {
        const std::string bytes = bytesOf(entry.path());
        const bool jpeg = entry.path().extension() == ".jpg";
        int w = 0, h = 0, channels = 0;
        stbi_uc* whole = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                               &w, &h, &channels, 4);
        ASSERT_NE(whole, nullptr) << entry.path().filename();
        DecodedPicture rows = decodePictureBytes(bytes, entry.path().filename().string());
        ASSERT_NE(rows.surface, nullptr) << rows.why;
        ASSERT_EQ(rows.surface->w, w);
        ASSERT_EQ(rows.surface->h, h);
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const stbi_uc* p = whole + (static_cast<std::ptrdiff_t>(y) * w + x) * 4;
                const std::uint32_t q = at(*rows.surface, x, y);
                const int got[4] = {int(q >> 16 & 0xFF), int(q >> 8 & 0xFF), int(q & 0xFF), int(q >> 24)};
                for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(got[c] - p[c]));
            }
        stbi_image_free(whole);
        EXPECT_LE(worst, jpeg ? 3 : 0) << entry.path().filename();
        ++pictures;
    }
    EXPECT_GT(pictures, 100);
}

TEST(PictureFile, AFileThatIsNoPictureIsRefusedByName) {
    const fs::path dir = fs::temp_directory_path() / "escape-picture-file-test";
    fs::create_directories(dir);
    std::ofstream(dir / "broken.png") << "\x89PNG\r\n\x1a\n but nothing after";
    for (const fs::path& file : {dir / "broken.png", dir / "missing.png"}) {
        std::string why;
        EXPECT_EQ(readPictureFile(file, why), nullptr);
        EXPECT_NE(why.find(file.filename().string()), std::string::npos) << why;
    }
    fs::remove_all(dir);
}

TEST(PictureFile, AScreenshotReadsBackToTheSamePixels) {
    Surface shot(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(shot.s, nullptr);
    const std::uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456, 0xFFFFFFFF, 0xFF000000};
    for (int i = 0; i < 6; ++i)
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(shot.s->pixels) + (i / 3) * shot.s->pitch)[i % 3] = colours[i];
    std::string png, why;
    ASSERT_TRUE(encodePng(*shot.s, png, why)) << why;
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const fs::path file = fs::temp_directory_path() / "escape-picture-file-shot.png";
    std::ofstream(file, std::ios::binary) << png;
    Surface back(readPictureFile(file, why));
    fs::remove(file);
    ASSERT_NE(back.s, nullptr) << why;
    ASSERT_EQ(back.s->w, 3);
    ASSERT_EQ(back.s->h, 2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(at(*back.s, i % 3, i / 3), colours[i]) << i;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// What a block of the full-size picture comes to: colours weighted by their alpha.
std::uint32_t blockOf(const SDL_Surface& full, int bx, int by, int shrink) {
    std::uint32_t r = 0, g = 0, b = 0, a = 0, n = 0;
    for (int y = by * shrink; y < std::min(full.h, (by + 1) * shrink); ++y)
        for (int x = bx * shrink; x < std::min(full.w, (bx + 1) * shrink); ++x, ++n) {
            std::uint32_t p = at(full, x, y), pa = p >> 24;
            r += (p >> 16 & 0xFF) * pa;
            g += (p >> 8 & 0xFF) * pa;
            b += (p & 0xFF) * pa;
            a += pa;
        }
    if (a == 0) return 0;
    return (a + n / 2) / n << 24 | (r + a / 2) / a << 16 | (g + a / 2) / a << 8 | (b + a / 2) / a;
}

TEST(SmallerPicture, EachBlockOfTheFileIsOnePixelAndTheEdgesRoundUp) {
    struct Case {
        const char* file;
        int shrink;
    };
    // 170 x 120 with transparent parts, 104 x 128 opaque; 170 / 4 leaves a part block at the edge.
    for (Case c : {Case{"arrow_down", 2}, Case{"arrow_down", 4}, Case{"rk_1", 2}}) {
        DecodedPicture full = decodePicture(kPictures, c.file);
        DecodedPicture small = decodePicture(kPictures, c.file, kMaxPictureSide, c.shrink);
        ASSERT_NE(full.surface, nullptr) << full.why;
        ASSERT_NE(small.surface, nullptr) << small.why;
        EXPECT_EQ(small.shrink, c.shrink);
        EXPECT_EQ(small.surface->w, (full.surface->w + c.shrink - 1) / c.shrink) << c.file;
        EXPECT_EQ(small.surface->h, (full.surface->h + c.shrink - 1) / c.shrink) << c.file;
        EXPECT_EQ(small.alpha, full.alpha) << c.file;
        EXPECT_EQ(small.solid, full.solid) << c.file;
        int wrong = 0;
        for (int y = 0; y < small.surface->h; ++y)
            for (int x = 0; x < small.surface->w; ++x) wrong += at(*small.surface, x, y) != blockOf(*full.surface, x, y, c.shrink);
        EXPECT_EQ(wrong, 0) << c.file << " at 1/" << c.shrink;
    }
}

TEST(SmallerPicture, OneColourIsOnePixelAndTheChecksStayAsTheyAre) {
    Surface grey(SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(grey.s, nullptr, 0xFF808080);
    std::string png, why;
    ASSERT_TRUE(encodePng(*grey.s, png, why)) << why;
    DecodedPicture one = decodePictureBytes(png, "grey.png", kMaxPictureSide, 2);
    ASSERT_NE(one.surface, nullptr) << one.why;
    EXPECT_TRUE(one.solid);
    EXPECT_EQ(one.surface->w, 1);
    EXPECT_EQ(one.surface->h, 1);
    EXPECT_EQ(at(*one.surface, 0, 0), 0xFF808080u);
    DecodedPicture full = decodePictureBytes(png, "grey.png", kMaxPictureSide, 1);
    ASSERT_NE(full.surface, nullptr);
    EXPECT_EQ(full.surface->w, 64) << "at full size a picture keeps its pixels";
    // Made smaller or not, a picture larger than the bound is refused from its header.
    for (int shrink : {1, 2, 4}) {
        DecodedPicture big = decodePictureBytes(pngHeader(5000, 10), "big.png", kMaxPictureSide, shrink);
        EXPECT_EQ(big.surface, nullptr);
        EXPECT_NE(big.why.find("larger than"), std::string::npos) << big.why;
    }
}

}  // namespace
}  // namespace engine
