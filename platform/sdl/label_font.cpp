#include "platform/sdl/label_font.h"

#include "platform/sdl/font_file.h"

namespace engine {

LabelFont openLabelFont(const std::filesystem::path& file, int pixels, std::string& fault) {
    const FontLibrary& ttf = fontLibrary();
    fault = ttf.loaded() ? fontFileFault(file) : ttf.why;
    if (!fault.empty()) return {};
    TTF_Font* font = ttf.openFontIndex(file.c_str(), pixels, 0);
    if (!font) fault = SDL_GetError();
    return LabelFont(font, pixels);
}

}  // namespace engine
