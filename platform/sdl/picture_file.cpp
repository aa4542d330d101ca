#include "platform/sdl/picture_file.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/assets.h"
#include "platform/sdl/file_bytes.h"
#include "platform/sdl/jpeg_check.h"
#include "platform/sdl/picture_rows.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

namespace {

std::uint32_t argb(const stbi_uc* p) {
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

// The file's rows, as they come, into the picture: whether some pixel is not opaque and whether all
// are one colour is noted on the file's pixels, and each `shrink` x `shrink` block becomes one pixel
// of the surface, its colours weighted by their alpha so that the invisible colour of a transparent
// pixel does not bleed into its visible neighbours. Only one row of blocks is summed at a time.
class Rows final : public RowSink {
public:
    Rows(DecodedPicture& d, int maxSide, int shrink)
        : d_(d), maxSide_(maxSide), shrink_(std::clamp(shrink, 1, kMaxPictureShrink)) {}

    unsigned char* begin(int width, int height, std::string& why) override {
        // The size was looked at from the header already; the decoder's own reading of it is held
        // to the same bound.
        if (width <= 0 || height <= 0 || width > maxSide_ || height > maxSide_) {
            why = "the decoder finds it " + std::to_string(width) + " x " + std::to_string(height);
            return nullptr;
        }
        w_ = width;
        h_ = height;
        sw_ = (w_ + shrink_ - 1) / shrink_;
        d_.shrink = shrink_;
        d_.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, sw_, (h_ + shrink_ - 1) / shrink_, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!d_.surface) {
            why = SDL_GetError();
            return nullptr;
        }
        sums_.assign(static_cast<std::size_t>(sw_) * 4, 0);
        row_.resize(static_cast<std::size_t>(w_) * 4);
        return row_.data();
    }
    void row() override { take(row_.data()); }

    // The next row of the file, `w` RGBA pixels, in one pass over them.
    void take(const stbi_uc* rgba) {
        if (y_ == 0) {
            head_ = argb(rgba);
            std::memcpy(&headBytes_, rgba, 4);
        }
        bool alpha = false, solid = true;
        const stbi_uc* p = rgba;
        if (shrink_ == 1) {
            auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(d_.surface->pixels) + y_ * d_.surface->pitch);
            for (int x = 0; x < w_; ++x, p += 4) {
                std::uint32_t bytes = 0;
                std::memcpy(&bytes, p, 4);
                alpha |= p[3] != 0xFF;
                solid &= bytes == headBytes_;
                out[x] = argb(p);
            }
        } else {
            std::uint32_t* sum = sums_.data();
            for (int bx = 0; bx < sw_; ++bx, sum += 4) {
                const int n = std::min(shrink_, w_ - bx * shrink_);
                for (int i = 0; i < n; ++i, p += 4) {
                    std::uint32_t bytes = 0;
                    std::memcpy(&bytes, p, 4);
                    alpha |= p[3] != 0xFF;
                    solid &= bytes == headBytes_;
                    sum[0] += std::uint32_t{p[0]} * p[3];
                    sum[1] += std::uint32_t{p[1]} * p[3];
                    sum[2] += std::uint32_t{p[2]} * p[3];
                    sum[3] += p[3];
                }
            }
            if ((y_ + 1) % shrink_ == 0 || y_ + 1 == h_) emitBlocks(y_ % shrink_ + 1);
        }
        alpha_ |= alpha;
        solid_ &= solid;
        ++y_;
    }

    // The whole picture taken: a picture of one colour made smaller is one pixel, which stretched
    // draws the same.
    void finish() {
        d_.alpha = alpha_;
        d_.solid = solid_;
        d_.colour = SDL_Color{static_cast<Uint8>(head_ >> 16), static_cast<Uint8>(head_ >> 8), static_cast<Uint8>(head_),
                              static_cast<Uint8>(head_ >> 24)};
        if (!solid_ || shrink_ == 1 || (d_.surface->w == 1 && d_.surface->h == 1)) return;
        d_.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!d_.surface) {
            d_.why = SDL_GetError();
            return;
        }
        *static_cast<std::uint32_t*>(d_.surface->pixels) = head_;
    }

private:
    // One row of the surface from the sums of its blocks, `m` rows of the file tall.
    void emitBlocks(int m) {
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(d_.surface->pixels) + y_ / shrink_ * d_.surface->pitch);
        for (int x = 0; x < sw_; ++x) {
            std::uint32_t* sum = sums_.data() + static_cast<std::size_t>(x) * 4;
            const auto count = static_cast<std::uint32_t>(std::min(shrink_, w_ - x * shrink_) * m);
            const std::uint32_t a = sum[3];
            auto channel = [a](std::uint32_t v) { return (v + a / 2) / a; };
            out[x] = a == 0 ? 0 : (a + count / 2) / count << 24 | channel(sum[0]) << 16 | channel(sum[1]) << 8 | channel(sum[2]);
            sum[0] = sum[1] = sum[2] = sum[3] = 0;
        }
    }

    DecodedPicture& d_;
    int maxSide_, shrink_;
    int w_ = 0, h_ = 0, sw_ = 0, y_ = 0;
    std::vector<std::uint32_t> sums_;  // red, green, blue weighted by alpha, and alpha, of each block
    std::vector<stbi_uc> row_;
    std::uint32_t head_ = 0;       // the first pixel, as ARGB
    std::uint32_t headBytes_ = 0;  // and as the decoder's bytes
    bool alpha_ = false, solid_ = true;
};

// Decodes the bytes into `d`, every `shrink` x `shrink` block of the file one pixel. On the desktop
// a picture is decoded a row at a time (libjpeg-turbo, libpng), so that its full-size pixels are
// never held whole; the stb decoder (in the browser, and for an interlaced PNG) gives the whole
// picture at once.
void decode(std::string_view bytes, const std::string& fileName, int maxSide, int shrink, DecodedPicture& d) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        d.why = "cannot read " + fileName + ": the file is too large";
        return;
    }
    // The decoder reads a JPEG's tables as they come, also for its size: the file is looked over first.
    const bool jpeg = looksLikeJpeg(bytes);
    if (jpeg) {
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
    Rows rows(d, maxSide, shrink);
#ifdef ESCAPE_PICTURE_ROWS
    if (jpeg || pngByRows(bytes)) {
        std::string why;
        if (!(jpeg ? readJpegRows(bytes, rows, why) : readPngRows(bytes, rows, why))) {
            d.surface.reset();
            d.why = "cannot read " + fileName + ": " + why;
            return;
        }
        rows.finish();
        return;
    }
#endif
    stbi_uc* rgba = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!rgba) {
        d.why = "cannot read " + fileName + ": " + stbi_failure_reason();
        return;
    }
    std::string why;
    if (rows.begin(w, h, why)) {
        for (int y = 0; y < h; ++y) rows.take(rgba + static_cast<std::ptrdiff_t>(y) * w * 4);
        rows.finish();
    } else {
        d.why = "cannot read " + fileName + ": " + why;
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
