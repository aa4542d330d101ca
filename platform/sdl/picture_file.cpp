#include "platform/sdl/picture_file.h"

#include <cstdint>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

SDL_Surface* readPictureFile(const std::filesystem::path& file, std::string& why) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!rgba) {
        why = std::string("cannot read ") + file.filename().string() + ": " + stbi_failure_reason();
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        why = SDL_GetError();
        stbi_image_free(rgba);
        return nullptr;
    }
    const stbi_uc* from = rgba;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x, from += 4)
            row[x] = std::uint32_t{from[3]} << 24 | std::uint32_t{from[0]} << 16 | std::uint32_t{from[1]} << 8 | from[2];
    }
    stbi_image_free(rgba);
    return surface;
}

bool encodePng(const SDL_Surface& surface, std::string& png, std::string& why) {
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888 || surface.w <= 0 || surface.h <= 0) {
        why = "only a 32-bit ARGB picture is written as a PNG";
        return false;
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h) * 3);
    std::uint8_t* to = rgb.data();
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            *to++ = static_cast<std::uint8_t>(row[x] >> 16);
            *to++ = static_cast<std::uint8_t>(row[x] >> 8);
            *to++ = static_cast<std::uint8_t>(row[x]);
        }
    }
    png.clear();
    auto append = [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<std::size_t>(size)); };
    if (!stbi_write_png_to_func(append, &png, surface.w, surface.h, 3, rgb.data(), surface.w * 3) || png.empty()) {
        why = "the PNG could not be made";
        return false;
    }
    return true;
}

}  // namespace engine
