/*
 * Fills one table of SDL_ttf functions for the whole process, either by looking them up in the
 * shared library at run time or from the linked symbols. fontLibrary() does this once and keeps
 * the outcome, a failure included, so a failed load is not tried again. startFontLibrary() adds
 * the library's own initialisation.
 */
#include "platform/sdl/font_library.h"

#include <atomic>

#ifdef ESCAPE_LOAD_FONT_LIBRARY
#include <dlfcn.h>
#endif

namespace engine {
namespace {

// Set once load() has returned, whether or not it succeeded.
std::atomic<bool> g_loaded{false};

#ifdef ESCAPE_LOAD_FONT_LIBRARY
// The library's run-time name, as its package installs it.
constexpr const char* kLibraryFile = "libSDL2_ttf-2.0.so.0";

// Records only the first missing name in `why`; later lookups still run but leave the reason as it
// is.
template <typename F>
bool bind(void* handle, const char* name, F& out, std::string& why) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out && why.empty()) why = std::string(kLibraryFile) + " has no " + name;
    return out != nullptr;
}

FontLibrary load() {
    FontLibrary lib;
    // Local: its symbols stay out of the lookups of every library loaded after it.
    void* handle = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        lib.why = error ? error : std::string("cannot load ") + kLibraryFile;
        return lib;
    }
    std::string why;
    bind(handle, "TTF_Init", lib.init, why);
    bind(handle, "TTF_WasInit", lib.wasInit, why);
    bind(handle, "TTF_Quit", lib.quit, why);
    bind(handle, "TTF_OpenFontIndex", lib.openFontIndex, why);
    bind(handle, "TTF_OpenFontIndexRW", lib.openFontIndexRW, why);
    bind(handle, "TTF_CloseFont", lib.closeFont, why);
    bind(handle, "TTF_SetFontSize", lib.setFontSize, why);
    bind(handle, "TTF_SizeUTF8", lib.sizeUTF8, why);
    bind(handle, "TTF_FontLineSkip", lib.fontLineSkip, why);
    bind(handle, "TTF_RenderUTF8_Blended", lib.renderUTF8Blended, why);
    if (!why.empty()) {
        // A library without every function is none: nothing of it is called.
        dlclose(handle);
        // A fresh table, because the pointers already bound in `lib` lead into the library just
        // closed.
        FontLibrary none;
        none.why = why;
        return none;
    }
    return lib;
}
#else
// `why` stays empty, so loaded() is true.
FontLibrary load() {
    FontLibrary lib;
    lib.init = &TTF_Init;
    lib.wasInit = &TTF_WasInit;
    lib.quit = &TTF_Quit;
    lib.openFontIndex = &TTF_OpenFontIndex;
    lib.openFontIndexRW = &TTF_OpenFontIndexRW;
    lib.closeFont = &TTF_CloseFont;
    lib.setFontSize = &TTF_SetFontSize;
    lib.sizeUTF8 = &TTF_SizeUTF8;
    lib.fontLineSkip = &TTF_FontLineSkip;
    lib.renderUTF8Blended = &TTF_RenderUTF8_Blended;
    return lib;
}
#endif

}  // namespace

const FontLibrary& fontLibrary() {
    // Initialisation of a local static runs once, and other threads calling meanwhile wait for it.
    static const FontLibrary lib = [] {
        FontLibrary l = load();
        g_loaded.store(true, std::memory_order_release);
        return l;
    }();
    return lib;
}

const FontLibrary* fontLibraryIfLoaded() {
    // The flag is set just before the static is complete; a thread that sees it then waits inside
    // fontLibrary(). The result may be a failed load, so callers must check loaded() before using
    // its functions.
    return g_loaded.load(std::memory_order_acquire) ? &fontLibrary() : nullptr;
}

const FontLibrary* startFontLibrary(std::string& why) {
    const FontLibrary& lib = fontLibrary();
    if (!lib.loaded()) {
        why = lib.why;
        return nullptr;
    }
    // TTF_Init counts its calls, so it is skipped when already running and one TTF_Quit is enough
    // to end it.
    if (lib.wasInit() == 0 && lib.init() != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    return &lib;
}

}  // namespace engine
