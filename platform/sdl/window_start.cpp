// The start of a game in a window: the runtime and SDL's connection to the display, then the window
// and its renderer while every scene is checked and the first scene's pictures are read, then the
// first scene. The window shows once the check has passed.
#include <SDL.h>

#include <future>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/picture_file.h"
#include "platform/sdl/window_game.h"

namespace engine {
namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

// The check runs on a thread while the window and its renderer are made, which is mostly the display
// server's and the graphics driver's own work (a browser build without threads does it when asked).
// Not beside SDL_Init: the display's libraries loaded there took longer with the check running.
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
constexpr auto kAside = std::launch::async;
#else
constexpr auto kAside = std::launch::deferred;
#endif

using FirstPictures = std::vector<std::pair<std::string, DecodedPicture>>;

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

bool buildRuntime(WindowedGame::Impl& game, const RuntimeOptions& options, const Runtime::RegisterTypes& registerTypes,
                  DeviceFacts device, std::ostream& err) {
    game.platform = std::make_unique<SdlPlatform>(options.assets, std::move(device));
    try {
        game.runtime = std::make_unique<Runtime>(*game.platform, options, registerTypes);
        game.platform->useSettings(game.runtime->settings());
    } catch (const std::exception& e) {
        return fail(err, e.what());
    }
    return true;
}

// SDL's video; why no window can open, empty when one can.
std::string connect(WindowedGame::Impl& game) {
    if (std::string missing = displayMissing(); !missing.empty()) return missing;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return SDL_GetError();
    game.session.video = true;
    return virtualDisplay();
}

// Every scene checked, then the first scene's pictures read (the check notes their names). Nothing
// else touches the runtime until this is done.
std::future<FirstPictures> checkAside(Runtime& runtime, const std::filesystem::path& assets) {
    return std::async(kAside, [&runtime, dir = assets / "pictures"] {
        runtime.checkScenes();
        return decodePictures(dir, runtime.firstScenePictures());
    });
}

// The check's word: the first pictures, or none with the broken scene told.
std::optional<FirstPictures> checked(std::future<FirstPictures>& ahead, std::ostream& err) {
    try {
        return ahead.get();
    } catch (const std::exception& e) {
        fail(err, e.what());
        return std::nullopt;
    }
}

// The window, hidden until the check has passed, and its renderer; false with the reason in `why`.
bool openWindow(WindowedGame::Impl& game, std::string& why) {
    int w = 0, h = 0;
    windowSize(w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    // On a phone the game fills the screen from the start; in a browser the page fills it already
    // (the installed web app is full screen by its manifest), and a page may not ask unprompted.
#ifndef __EMSCRIPTEN__
    if (game.platform->isAndroid()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
    game.window.reset(SDL_CreateWindow(ESCAPE_GAME_NAME, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!game.window) {
        why = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_SetWindowMinimumSize(game.window.get(), 180, 320);
    SDL_Window* window = game.window.get();
    game.renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!game.renderer) game.renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!game.renderer) {
        why = std::string("cannot draw into the window (") + SDL_GetError() + ")";
        return false;
    }
    return true;
}

// The window shown and what draws into it and reads its events.
void showWindow(WindowedGame::Impl& game) {
    SDL_Window* window = game.window.get();
    SDL_ShowWindow(window);
    game.platform->attachWindow(window, game.renderer.get());
    game.events = std::make_unique<WindowEvents>(window, game.renderer.get());
    game.fade = std::make_unique<CrossFade>(game.renderer.get());
}

void makePainter(WindowedGame::Impl& game, const RuntimeOptions& options,
                 std::vector<std::pair<std::string, DecodedPicture>> firstPictures) {
    SdlPlatform* platform = game.platform.get();
    game.painter = std::make_unique<CanvasPainter>(game.renderer.get(), options.assets,
                                                   [platform](const std::string& line) { platform->logError(line); });
    game.painter->preload(std::move(firstPictures));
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
    if (!buildRuntime(*impl, options, registerTypes, std::move(device), err)) return nullptr;
    const std::string noDisplay = connect(*impl);
    std::future<FirstPictures> ahead = checkAside(*impl->runtime, options.assets);
    std::string windowFault;
    const bool windowMade = noDisplay.empty() && openWindow(*impl, windowFault);
    // A broken scene is told first, and no window has shown.
    std::optional<FirstPictures> firstPictures = checked(ahead, err);
    if (!firstPictures) return nullptr;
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
    makePainter(*impl, options, std::move(*firstPictures));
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
