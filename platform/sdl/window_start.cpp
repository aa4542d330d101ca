// The start of a game in a window: SDL's connection to the display, then the window and its renderer
// while the runtime is built, every scene checked, the labels' font opened and the first scene's
// pictures read, then the first scene. The window shows once the check has passed.
#include <SDL.h>

#include <filesystem>
#include <future>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/font_library.h"
#include "platform/sdl/label_font.h"
#include "platform/sdl/picture_file.h"
#include "platform/sdl/window_game.h"

namespace engine {
namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

// The runtime and the check are made on a thread while the window and its renderer are made, which is
// mostly the display server's and the graphics driver's own work (a browser build without threads
// does it when asked). Not beside SDL_Init: the display's libraries loaded there took longer with a
// second thread in the process.
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
constexpr auto kAside = std::launch::async;
#else
constexpr auto kAside = std::launch::deferred;
#endif

// The labels' first font size; the painter changes it to each label's (the font library's files and
// tables are what opening costs, not the size).
constexpr int kFirstFontPixels = 20;

// What the thread makes for the first frame.
struct Ahead {
    std::vector<std::pair<std::string, DecodedPicture>> pictures;
    LabelFont font;
};

// The window's first size: portrait, and no taller than the screen leaves room for.
void windowSize(int& w, int& h) {
    w = kWindowWidth;
    h = kWindowHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    int room = usable.h * 9 / 10;
    if (h > room) {
        h = room;
        w = h * 9 / 16;
    }
}

bool sameWord(const char* a, const char* b) { return a && b && SDL_strcasecmp(a, b) == 0; }

// Why no window can open on this Linux desktop before asking SDL (whose attempts would print their
// own complaints): neither an X nor a Wayland display is named. Empty when one may be there, or when
// a video driver was named on purpose.
std::string displayMissing() {
    if (SDL_strcmp(SDL_GetPlatform(), "Linux") != 0 || SDL_getenv("SDL_VIDEODRIVER")) return {};
    const char* x = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((x && *x) || (wayland && *wayland)) return {};
    return "DISPLAY and WAYLAND_DISPLAY are not set";
}

// SDL falls back to a display that shows nothing when it finds no real one; that counts as none
// unless it was asked for (benchmarks and tests ask for "offscreen").
std::string virtualDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    bool shown = !sameWord(driver, "offscreen") && !sameWord(driver, "dummy");
    if (shown || sameWord(SDL_getenv("SDL_VIDEODRIVER"), driver)) return {};
    return std::string("only the ") + driver + " video driver is available";
}

bool fail(std::ostream& err, const std::string& what) {
    err << "escape-room: " << what << std::endl;
    return false;
}

// Throws, with the reason, when the runtime cannot be made (its settings, its store).
void buildRuntime(WindowedGame::Impl& game, const RuntimeOptions& options, const Runtime::RegisterTypes& registerTypes) {
    game.runtime = std::make_unique<Runtime>(*game.platform, options, registerTypes);
    game.platform->useSettings(game.runtime->settings());
}

// SDL's video; why no window can open, empty when one can.
std::string connect(WindowedGame::Impl& game) {
    if (std::string missing = displayMissing(); !missing.empty()) return missing;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return SDL_GetError();
    game.session.video = true;
    return virtualDisplay();
}

// The runtime built, every scene checked, then the labels' font opened and the first scene's pictures
// read (the check notes their names) at the size the window will draw them. Nothing else touches the
// runtime or the font library until this is done.
std::future<Ahead> prepareAside(WindowedGame::Impl& game, const RuntimeOptions& options,
                                const Runtime::RegisterTypes& registerTypes, int shrink) {
    return std::async(kAside, [&game, &options, &registerTypes, shrink] {
        buildRuntime(game, options, registerTypes);
        game.runtime->checkScenes();
        Ahead ahead;
        // A font that cannot be opened is told by the painter, at the first label that needs it.
        std::string fault;
        if (std::filesystem::path font = findFont(options.assets); !font.empty() && startFontLibrary(fault))
            ahead.font = openLabelFont(font, kFirstFontPixels, fault);
        ahead.pictures = decodePictures(options.assets / "pictures", game.runtime->firstScenePictures(), shrink);
        return ahead;
    });
}

// The thread's word: what it made, or nothing with the reason told (a broken scene, settings that
// cannot be read).
std::optional<Ahead> checked(std::future<Ahead>& ahead, std::ostream& err) {
    try {
        return ahead.get();
    } catch (const std::exception& e) {
        fail(err, e.what());
        return std::nullopt;
    }
}

// The window, hidden until the check has passed; false with the reason in `why`.
bool createWindow(WindowedGame::Impl& game, int w, int h, std::string& why) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    // On a phone the game fills the screen from the start; in a browser the page fills it already
    // (the installed web app is full screen by its manifest), and a page may not ask unprompted.
#ifndef __EMSCRIPTEN__
    if (game.platform->isAndroid()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
    game.window.reset(SDL_CreateWindow(ESCAPE_GAME_NAME, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!game.window) why = std::string("cannot open a window (") + SDL_GetError() + ")";
    return game.window != nullptr;
}

// What draws into the window; false with the reason in `why`.
bool createRenderer(WindowedGame::Impl& game, std::string& why) {
    SDL_Window* window = game.window.get();
    game.renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!game.renderer) game.renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!game.renderer) why = std::string("cannot draw into the window (") + SDL_GetError() + ")";
    return game.renderer != nullptr;
}

// The window shown and what draws into it and reads its events.
void showWindow(WindowedGame::Impl& game) {
    SDL_Window* window = game.window.get();
    SDL_ShowWindow(window);
    game.platform->attachWindow(window, game.renderer.get());
    game.events = std::make_unique<WindowEvents>(window, game.renderer.get());
    game.fade = std::make_unique<CrossFade>(game.renderer.get());
}

void makePainter(WindowedGame::Impl& game, const RuntimeOptions& options, Ahead ahead) {
    SdlPlatform* platform = game.platform.get();
    game.painter = std::make_unique<CanvasPainter>(game.renderer.get(), options.assets,
                                                   [platform](const std::string& line) { platform->logError(line); });
    game.painter->takeFont(std::move(ahead.font));
    game.painter->preload(std::move(ahead.pictures));
}

}  // namespace

std::unique_ptr<WindowedGame> WindowedGame::open(const RuntimeOptions& options,
                                                 const Runtime::RegisterTypes& registerTypes, std::ostream& err,
                                                 int& status, DeviceFacts device) {
    status = 1;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    auto impl = std::make_unique<Impl>();
    impl->platform = std::make_unique<SdlPlatform>(options.assets, std::move(device));
    const std::string noDisplay = connect(*impl);
    // The window is made before the thread starts: its round trips to the display server waited
    // longer for the processor with the thread running. The renderer, mostly the graphics driver's
    // own loading, is made beside it.
    int w = kWindowWidth, h = kWindowHeight;
    std::string windowFault;
    bool windowMade = noDisplay.empty() && (windowSize(w, h), createWindow(*impl, w, h, windowFault));
    const int shrink = CanvasPainter::shrinkFor(Vec2{static_cast<float>(w), static_cast<float>(h)});
    std::future<Ahead> aside = prepareAside(*impl, options, registerTypes, shrink);
    windowMade = windowMade && createRenderer(*impl, windowFault);
    // A broken scene is told first, and no window has shown.
    std::optional<Ahead> ahead = checked(aside, err);
    if (!ahead) return nullptr;
    if (!noDisplay.empty()) {
        status = kExitNoDisplay;
        fail(err, "no display to open a window on (" + noDisplay + ")");
        return nullptr;
    }
    if (!windowMade) {
        fail(err, windowFault);
        return nullptr;
    }
    showWindow(*impl);
    makePainter(*impl, options, std::move(*ahead));
    impl->assets = options.assets;
    try {
        impl->runtime->start();
    } catch (const std::exception& e) {
        fail(err, e.what());
        return nullptr;
    }
    status = 0;
    return std::unique_ptr<WindowedGame>(new WindowedGame(std::move(impl)));
}

}  // namespace engine
