#include "platform/sdl/picture_file.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/assets.h"
#include "platform/sdl/file_bytes.h"
#include "platform/sdl/jpeg_check.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

namespace {

std::uint32_t argb(const stbi_uc* p) {
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

// One pixel of the surface from a block of `n` x `m` RGBA pixels: colours weighted by their alpha,
// so that the invisible colour of a transparent pixel does not bleed into its visible neighbours.
std::uint32_t average(const stbi_uc* block, int stride, int n, int m) {
    std::uint32_t r = 0, g = 0, b = 0, a = 0;
    for (int y = 0; y < m; ++y) {
        const stbi_uc* p = block + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < n; ++x, p += 4) {
            r += std::uint32_t{p[0]} * p[3];
            g += std::uint32_t{p[1]} * p[3];
            b += std::uint32_t{p[2]} * p[3];
            a += p[3];
        }
    }
    const std::uint32_t count = static_cast<std::uint32_t>(n * m);
    if (a == 0) return 0;
    auto channel = [a](std::uint32_t v) { return (v + a / 2) / a; };
    return (a + count / 2) / count << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// Decodes the bytes into `d`, noting while the pixels are turned into ARGB whether some pixel is
// not opaque and whether all are one colour; every `shrink` x `shrink` block becomes one pixel.
void decode(std::string_view bytes, const std::string& fileName, int maxSide, int shrink, DecodedPicture& d) {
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
    const std::uint32_t head = argb(rgba);
    d.solid = true;
    const stbi_uc* from = rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, from += 4) {
            d.alpha |= from[3] != 0xFF;
            d.solid &= argb(from) == head;
        }
    d.colour = SDL_Color{static_cast<Uint8>(head >> 16), static_cast<Uint8>(head >> 8), static_cast<Uint8>(head),
                         static_cast<Uint8>(head >> 24)};
    shrink = std::clamp(shrink, 1, kMaxPictureShrink);
    d.shrink = shrink;
    // Made smaller, a picture of one colour is one pixel: stretched, it draws the same.
    const int sw = d.solid && shrink > 1 ? 1 : (w + shrink - 1) / shrink;
    const int sh = d.solid && shrink > 1 ? 1 : (h + shrink - 1) / shrink;
    d.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!d.surface) {
        d.why = SDL_GetError();
        stbi_image_free(rgba);
        return;
    }
    const int stride = w * 4;
    for (int y = 0; y < sh; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(d.surface->pixels) + y * d.surface->pitch);
        const int m = std::min(shrink, h - y * shrink);
        for (int x = 0; x < sw; ++x) {
            const stbi_uc* block = rgba + static_cast<std::ptrdiff_t>(y) * shrink * stride + static_cast<std::ptrdiff_t>(x) * shrink * 4;
            row[x] = shrink == 1 ? argb(block) : average(block, stride, std::min(shrink, w - x * shrink), m);
        }
    }
    stbi_image_free(rgba);
}

// The file's bytes decoded into `d`.
void read(const std::filesystem::path& file, int maxSide, int shrink, DecodedPicture& d) {
    std::string bytes;
    if (readAssetFile(file, bytes, d.why)) decode(bytes, file.filename().string(), maxSide, shrink, d);
}

}  // namespace

SDL_Surface* readPictureFile(const std::filesystem::path& file, std::string& why) {
    DecodedPicture d;
    read(file, kMaxPictureSide, 1, d);
    why = d.why;
    return d.surface.release();
}

DecodedPicture decodePictureBytes(std::string_view bytes, const std::string& fileName, int maxSide, int shrink) {
    DecodedPicture d;
    decode(bytes, fileName, maxSide, shrink, d);
    return d;
}

DecodedPicture decodePicture(const std::filesystem::path& pictureDir, const std::string& name, int maxSide,
                             int shrink) {
    DecodedPicture d;
    std::filesystem::path file = plainAssetName(name) ? pictureFile(pictureDir, name) : std::filesystem::path();
    d.why = !plainAssetName(name) ? "not a picture name" : "no such picture";
    if (!file.empty()) read(file, maxSide, shrink, d);
    return d;
}

std::vector<std::pair<std::string, DecodedPicture>> decodePictures(const std::filesystem::path& pictureDir,
                                                                   const std::vector<std::string>& names,
                                                                   int shrink) {
    std::vector<std::pair<std::string, DecodedPicture>> out;
    for (const std::string& name : names) out.emplace_back(name, decodePicture(pictureDir, name, kMaxPictureSide, shrink));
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
