// The start of a game in a window: the runtime, the check of every scene while SDL connects to the
// display, the window and its renderer while the first scene's pictures are read, then the first
// scene.
#include <SDL.h>

#include <future>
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

// Every scene is checked on a thread while SDL connects to the display, which is mostly waiting (a
// browser build without threads does the work when asked).
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
constexpr auto kAside = std::launch::async;
#else
constexpr auto kAside = std::launch::deferred;
#endif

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

// SDL's video while every scene is checked; a broken scene still ends the game before any window
// shows. Nothing else touches the runtime until the check is done. `noDisplay` tells why no window
// can open.
bool connectWhileChecking(WindowedGame::Impl& game, std::string& noDisplay, std::ostream& err) {
    noDisplay = displayMissing();
    std::future<void> checked = std::async(kAside, [&runtime = *game.runtime] { runtime.checkScenes(); });
    if (noDisplay.empty()) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) noDisplay = SDL_GetError();
        else game.session.video = true;
    }
    try {
        checked.get();
    } catch (const std::exception& e) {
        return fail(err, e.what());
    }
    if (noDisplay.empty()) noDisplay = virtualDisplay();
    return true;
}

bool openWindow(WindowedGame::Impl& game, std::ostream& err) {
    int w = 0, h = 0;
    windowSize(w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // On a phone the game fills the screen from the start; in a browser the page fills it already
    // (the installed web app is full screen by its manifest), and a page may not ask unprompted.
#ifndef __EMSCRIPTEN__
    if (game.platform->isAndroid()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
    game.window.reset(SDL_CreateWindow(ESCAPE_GAME_NAME, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!game.window) return fail(err, std::string("cannot open a window (") + SDL_GetError() + ")");
    SDL_SetWindowMinimumSize(game.window.get(), 180, 320);
    SDL_Window* window = game.window.get();
    game.renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!game.renderer) game.renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!game.renderer) return fail(err, std::string("cannot draw into the window (") + SDL_GetError() + ")");
    game.platform->attachWindow(window, game.renderer.get());
    game.events = std::make_unique<WindowEvents>(window, game.renderer.get());
    game.fade = std::make_unique<CrossFade>(game.renderer.get());
    return true;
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
    std::string noDisplay;
    if (!buildRuntime(*impl, options, registerTypes, std::move(device), err) || !connectWhileChecking(*impl, noDisplay, err)) return nullptr;
    // The first scene's pictures are read while the window and its renderer are made, which is
    // mostly the graphics driver's own work.
    auto firstPictures = std::async(kAside, [dir = options.assets / "pictures", names = impl->runtime->firstScenePictures()] {
        return decodePictures(dir, names);
    });
    if (!noDisplay.empty()) {
        status = kExitNoDisplay;
        fail(err, "no display to open a window on (" + noDisplay + ")");
        return nullptr;
    }
    if (!openWindow(*impl, err)) return nullptr;
    makePainter(*impl, options, firstPictures.get());
    impl->platform->openAudio();
    impl->media = std::make_unique<SceneMedia>(*impl->painter, impl->platform->sdlAudio(), *impl->runtime, options.assets);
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
