#pragma once
// The labels' font opened with the font library, by the painter at its first label or ahead of the
// painter, beside the making of the window (the file read and its tables loaded off the first
// frame's way).
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/sdl/font_library.h"

namespace engine {

// An open font, closed when it goes; null when none opened.
class LabelFont {
public:
    LabelFont() = default;
    // `bytes`: the file the font was opened from in memory (none when it reads its file itself).
    // A moved string keeps its buffer, so the font's view of it stays good.
    LabelFont(TTF_Font* font, int pixels, std::string bytes = {})
        : font_(font), pixels_(pixels), bytes_(std::move(bytes)) {}
    LabelFont(LabelFont&& other) noexcept
        : font_(std::exchange(other.font_, nullptr)), pixels_(std::exchange(other.pixels_, 0)),
          bytes_(std::move(other.bytes_)) {}
    LabelFont& operator=(LabelFont&& other) noexcept {
        std::swap(font_, other.font_);
        std::swap(pixels_, other.pixels_);
        std::swap(bytes_, other.bytes_);
        return *this;
    }
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;
    ~LabelFont() {
        if (font_) fontLibrary().closeFont(font_);
    }

    TTF_Font* get() const { return font_; }
    int pixels() const { return pixels_; }
    // The caller closes it from now on, and keeps `bytes` until then.
    TTF_Font* release(std::string& bytes) {
        pixels_ = 0;
        bytes = std::move(bytes_);
        return std::exchange(font_, nullptr);
    }

private:
    TTF_Font* font_ = nullptr;
    int pixels_ = 0;
    std::string bytes_;
};

// The font at `file`, `pixels` high, after its file is looked over (fontFileFault); without one,
// `fault` says why. A cooked font is read whole and opened from memory: the library reads its file
// in many small pieces, which in the browser are each a call into its file system; larger fonts (the
// system's collections) are read as the library needs them. The font library must be started (startFontLibrary), and no other thread use it
// meanwhile.
LabelFont openLabelFont(const std::filesystem::path& file, int pixels, std::string& fault);

}  // namespace engine
