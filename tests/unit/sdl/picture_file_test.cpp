// Reading the cooked pictures (palette PNG with transparency, JPEG) and writing a screenshot PNG
// that reads back to the same pixels; a file that is not a picture is refused with its name.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/picture_file.h"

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
