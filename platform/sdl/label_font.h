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
    LabelFont(TTF_Font* font, int pixels) : font_(font), pixels_(pixels) {}
    LabelFont(LabelFont&& other) noexcept
        : font_(std::exchange(other.font_, nullptr)), pixels_(std::exchange(other.pixels_, 0)) {}
    LabelFont& operator=(LabelFont&& other) noexcept {
        std::swap(font_, other.font_);
        std::swap(pixels_, other.pixels_);
        return *this;
    }
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;
    ~LabelFont() {
        if (font_) fontLibrary().closeFont(font_);
    }

    TTF_Font* get() const { return font_; }
    int pixels() const { return pixels_; }
    // The caller closes it from now on.
    TTF_Font* release() {
        pixels_ = 0;
        return std::exchange(font_, nullptr);
    }

private:
    TTF_Font* font_ = nullptr;
    int pixels_ = 0;
};

// The font at `file`, `pixels` high, after its file is looked over (fontFileFault); without one,
// `fault` says why. The font library must be started (startFontLibrary), and no other thread use it
// meanwhile.
LabelFont openLabelFont(const std::filesystem::path& file, int pixels, std::string& fault);

}  // namespace engine
