#pragma once
// The font library (SDL_ttf, with FreeType and HarfBuzz behind it) as the game calls it. On the
// desktop it is loaded when first asked for, not with the program: its ten shared libraries would
// lengthen the start of every process, and every symbol the graphics driver binds as it loads
// would be looked up through them too. The window's start asks for it on the thread beside the
// renderer. A browser build links it in.
#include <SDL_ttf.h>

#include <string>

namespace engine {

struct FontLibrary {
    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_WasInit) wasInit = nullptr;
    decltype(&TTF_Quit) quit = nullptr;
    decltype(&TTF_OpenFontIndex) openFontIndex = nullptr;
    decltype(&TTF_OpenFontIndexRW) openFontIndexRW = nullptr;
    decltype(&TTF_CloseFont) closeFont = nullptr;
    decltype(&TTF_SetFontSize) setFontSize = nullptr;
    decltype(&TTF_SizeUTF8) sizeUTF8 = nullptr;
    decltype(&TTF_FontLineSkip) fontLineSkip = nullptr;
    decltype(&TTF_RenderUTF8_Blended) renderUTF8Blended = nullptr;
    std::string why;  // why it could not be loaded; then every function is null

    bool loaded() const { return why.empty(); }
};

// The library, loaded on the first call (from any thread).
const FontLibrary& fontLibrary();
// The library if it was loaded already, else null: for what only undoes its use (its end).
const FontLibrary* fontLibraryIfLoaded();
// The library loaded and started (TTF_Init); null, with the reason in `why`, when it cannot be.
const FontLibrary* startFontLibrary(std::string& why);

}  // namespace engine
