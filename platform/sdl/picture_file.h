#pragma once
// The game's picture files in and out of SDL surfaces: a cooked PNG or JPEG read into 32-bit ARGB,
// and a surface written as a PNG (the harness's screenshots).
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Pictures wider or taller than this are refused from their header, before a pixel is decoded: a
// small file can claim gigabytes. The cooked ones are at most the canvas, 1080 x 1920.
inline constexpr int kMaxPictureSide = 4096;
// The most a picture is made smaller when decoded for a small window: a quarter of each side.
inline constexpr int kMaxPictureShrink = 4;

// An SDL_PIXELFORMAT_ARGB8888 surface the caller frees; null with the reason when the file is not
// a picture that can be read.
SDL_Surface* readPictureFile(const std::filesystem::path& file, std::string& why);

// A picture of the game's folder read and looked over, ready to become a texture; made without the
// renderer, so on any thread.
struct DecodedPicture {
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;  // ARGB8888; null when it cannot be read
    std::string why;                                       // then, the reason
    bool alpha = false;  // some pixel is not opaque
    bool solid = false;  // every pixel is `colour`
    SDL_Color colour{};
    int shrink = 1;  // each side of the surface is the file's divided by this (rounded up)
};
// The bytes of a PNG or JPEG file called `fileName` (for the reason), at most `maxSide` pixels a side
// in the file. `shrink` (1 to kMaxPictureShrink) makes each block of that many pixels a side one
// pixel of the surface; whether the picture has alpha or is one colour is judged on the file's pixels.
DecodedPicture decodePictureBytes(std::string_view bytes, const std::string& fileName, int maxSide = kMaxPictureSide,
                                  int shrink = 1);
DecodedPicture decodePicture(const std::filesystem::path& pictureDir, const std::string& name,
                             int maxSide = kMaxPictureSide, int shrink = 1);
std::vector<std::pair<std::string, DecodedPicture>> decodePictures(const std::filesystem::path& pictureDir,
                                                                   const std::vector<std::string>& names,
                                                                   int shrink = 1);

// The pixels of an ARGB8888 surface, without their alpha, as the bytes of a PNG file.
bool encodePng(const SDL_Surface& surface, std::string& png, std::string& why);

}  // namespace engine
