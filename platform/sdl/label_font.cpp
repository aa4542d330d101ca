/*
 * Opens the label font by one of two routes. A file of at most 4 MiB is read whole and opened from
 * its bytes, which the returned LabelFont then carries; a larger one, or one the first route could
 * not open, is opened by its path.
 */
#include "platform/sdl/label_font.h"

#include <cstdint>
#include <system_error>

#include "platform/sdl/file_bytes.h"
#include "platform/sdl/font_file.h"

namespace engine {
namespace {

constexpr std::uintmax_t kFontInMemoryBytes = std::uintmax_t{4} << 20;

}  // namespace

LabelFont openLabelFont(const std::filesystem::path& file, int pixels, std::string& fault) {
    const FontLibrary& ttf = fontLibrary();
    fault = ttf.loaded() ? fontFileFault(file) : ttf.why;
    if (!fault.empty()) return {};
    std::error_code ec;
    std::string bytes, why;
    TTF_Font* font = nullptr;
    if (const std::uintmax_t size = std::filesystem::file_size(file, ec);
        !ec && size <= kFontInMemoryBytes && readAssetFile(file, bytes, why)) {
        // The memory reader only views `bytes`, so they must outlive the font.
        if (SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())))
            font = ttf.openFontIndexRW(memory, 1, pixels, 0);
    }
    if (!font) {
        bytes.clear();
        font = ttf.openFontIndex(file.c_str(), pixels, 0);
    }
    if (!font) fault = SDL_GetError();
    return LabelFont(font, pixels, std::move(bytes));
}

}  // namespace engine
