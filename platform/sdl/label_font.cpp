#include "platform/sdl/label_font.h"

#include "platform/sdl/font_file.h"

namespace engine {

LabelFont openLabelFont(const std::filesystem::path& file, int pixels, std::string& fault) {
    fault = fontFileFault(file);
    if (!fault.empty()) return {};
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixels, 0);
    if (!font) fault = TTF_GetError();
    return LabelFont(font, pixels);
}

}  // namespace engine
