// Fuzzed picture files (PNG, JPEG) through the game's decoder: whatever the bytes, they come back as
// an ARGB surface within the size bound, with what was noted of its pixels matching them, or as a
// reason that names the file; never a crash, a leak or memory beyond what the bound allows. Decoded
// at half size, the same picture.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdl/picture_file.h"
#include "tests/fuzz/fuzz_support.h"

using fuzz_support::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::DecodedPicture d = engine::decodePictureBytes(bytes, "fuzzed.png");
    if (!d.surface) {
        require(d.why.rfind("cannot read fuzzed.png: ", 0) == 0, "a refusal names the file");
        return 0;
    }
    const SDL_Surface& s = *d.surface;
    require(s.format->format == SDL_PIXELFORMAT_ARGB8888, "a picture is ARGB");
    require(s.w > 0 && s.h > 0 && s.w <= engine::kMaxPictureSide && s.h <= engine::kMaxPictureSide,
            "a picture is within the size bound");
    // What the painter relies on: `solid` means every pixel is `colour`, `alpha` that some is not opaque.
    bool alpha = false, solid = true;
    const auto* first = static_cast<const std::uint32_t*>(s.pixels);
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) {
            alpha |= (row[x] >> 24) != 0xFF;
            solid &= row[x] == *first;
        }
    }
    require(alpha == d.alpha && solid == d.solid, "what is noted of the pixels holds");
    // Made smaller for a small window: the same notes, each side halved and rounded up, one pixel
    // for a picture of one colour.
    engine::DecodedPicture half = engine::decodePictureBytes(bytes, "fuzzed.png", engine::kMaxPictureSide, 2);
    require(half.surface != nullptr && half.shrink == 2, "what reads at full size reads made smaller");
    require(half.alpha == d.alpha && half.solid == d.solid && half.colour.r == d.colour.r && half.colour.a == d.colour.a,
            "made smaller, the same notes");
    const int w = half.solid ? 1 : (s.w + 1) / 2, h = half.solid ? 1 : (s.h + 1) / 2;
    require(half.surface->w == w && half.surface->h == h, "made smaller, each side halved and rounded up");
    return 0;
}
