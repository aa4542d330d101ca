#include "platform/sdl/picture_file.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/core/assets.h"
#include "platform/sdl/file_bytes.h"
#include "platform/sdl/jpeg_check.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

namespace {

// Decodes the bytes into `d`, noting while the pixels are turned into ARGB whether some pixel is
// not opaque and whether all are one colour.
void decode(std::string_view bytes, const std::string& fileName, int maxSide, DecodedPicture& d) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        d.why = "cannot read " + fileName + ": the file is too large";
        return;
    }
    // The decoder reads a JPEG's tables as they come, also for its size: the file is looked over first.
    if (looksLikeJpeg(bytes)) {
        if (std::string fault = jpegFault(bytes); !fault.empty()) {
            d.why = "cannot read " + fileName + ": " + fault;
            return;
        }
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        d.why = "cannot read " + fileName + ": " + stbi_failure_reason();
        return;
    }
    if (w > maxSide || h > maxSide) {
        d.why = "cannot read " + fileName + ": " + std::to_string(w) + " x " + std::to_string(h) + " is larger than " +
                std::to_string(maxSide) + " x " + std::to_string(maxSide);
        return;
    }
    stbi_uc* rgba = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!rgba) {
        d.why = "cannot read " + fileName + ": " + stbi_failure_reason();
        return;
    }
    d.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!d.surface) {
        d.why = SDL_GetError();
        stbi_image_free(rgba);
        return;
    }
    const stbi_uc* from = rgba;
    const std::uint32_t head = std::uint32_t{from[3]} << 24 | std::uint32_t{from[0]} << 16 | std::uint32_t{from[1]} << 8 | from[2];
    d.solid = true;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(d.surface->pixels) + y * d.surface->pitch);
        for (int x = 0; x < w; ++x, from += 4) {
            row[x] = std::uint32_t{from[3]} << 24 | std::uint32_t{from[0]} << 16 | std::uint32_t{from[1]} << 8 | from[2];
            d.alpha |= from[3] != 0xFF;
            d.solid &= row[x] == head;
        }
    }
    stbi_image_free(rgba);
    d.colour = SDL_Color{static_cast<Uint8>(head >> 16), static_cast<Uint8>(head >> 8), static_cast<Uint8>(head),
                         static_cast<Uint8>(head >> 24)};
}

// The file's bytes decoded into `d`.
void read(const std::filesystem::path& file, int maxSide, DecodedPicture& d) {
    std::string bytes;
    if (readAssetFile(file, bytes, d.why)) decode(bytes, file.filename().string(), maxSide, d);
}

}  // namespace

SDL_Surface* readPictureFile(const std::filesystem::path& file, std::string& why) {
    DecodedPicture d;
    read(file, kMaxPictureSide, d);
    why = d.why;
    return d.surface.release();
}

DecodedPicture decodePictureBytes(std::string_view bytes, const std::string& fileName, int maxSide) {
    DecodedPicture d;
    decode(bytes, fileName, maxSide, d);
    return d;
}

DecodedPicture decodePicture(const std::filesystem::path& pictureDir, const std::string& name, int maxSide) {
    DecodedPicture d;
    std::filesystem::path file = plainAssetName(name) ? pictureFile(pictureDir, name) : std::filesystem::path();
    d.why = !plainAssetName(name) ? "not a picture name" : "no such picture";
    if (!file.empty()) read(file, maxSide, d);
    return d;
}

std::vector<std::pair<std::string, DecodedPicture>> decodePictures(const std::filesystem::path& pictureDir,
                                                                   const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, DecodedPicture>> out;
    for (const std::string& name : names) out.emplace_back(name, decodePicture(pictureDir, name));
    return out;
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
