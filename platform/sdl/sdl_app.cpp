#include "platform/sdl/sdl_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <climits>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/canvas_overlay.h"
#include "platform/core/draw_list.h"
#include "platform/core/scene_loader.h"
#include "platform/sdl/canvas_painter.h"
#include "platform/sdl/cross_fade.h"
#include "platform/sdl/motion.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/stop_signal.h"
#include "platform/sdl/widgets.h"

namespace engine {
namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr double kFrameSeconds = 1.0 / 60;
// A frame after a long stall (a dragged window, a debugger) counts as this long, not as the stall.
constexpr float kLongestFrame = 0.1f;

// SDL's own state, shut down last.
struct SdlSession {
    bool video = false;
    ~SdlSession() {
        if (TTF_WasInit()) TTF_Quit();
        if (video) SDL_Quit();
    }
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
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

}  // namespace

// The window's own pointer widgets: an open drop-down list and a slider's drag.
struct WindowWidgets : PointerWidgets {
    OpenDropdown dropdown;
    Ref<Slider> dragging;

    void dragTo(Vec2 p) {
        Slider* s = dragging.get();
        if (!s) return;
        float v = s->min + sliderFractionAt(s->object().canvasRect(), p.x) * (s->max - s->min);
        if (v != s->value()) s->drag(v);
    }
    bool pointer(const PointerEvent& ev, SceneObject* hit) override;
};

bool WindowWidgets::pointer(const PointerEvent& ev, SceneObject* hit) {
    switch (ev.kind) {
        case PointerEvent::Kind::Down:
            if (dropdown.isOpen()) {
                if (dropdown.popup.press(ev.canvas) == DropdownPopup::Outcome::Closed) dropdown.close();
                return true;
            }
            if (!hit || hit->get<Button>()) return false;
            if (Slider* s = hit->get<Slider>()) {
                dragging = Ref<Slider>(s);
                dragTo(ev.canvas);
                return true;
            }
            if (Dropdown* d = hit->get<Dropdown>()) {
                dropdown.open(*d, hit->canvasRect());
                return true;
            }
            return false;
        case PointerEvent::Kind::Move:
            if (dragging) dragTo(ev.canvas);
            else if (dropdown.isOpen()) dropdown.popup.move(ev.canvas);
            return true;
        case PointerEvent::Kind::Up:
            if (dragging) {
                dragTo(ev.canvas);
                dragging = nullptr;
            } else if (dropdown.isOpen()) {
                int picked = -1;
                if (dropdown.popup.release(ev.canvas, picked) == DropdownPopup::Outcome::Picked) {
                    Dropdown* d = dropdown.dropdown.get();
                    dropdown.close();
                    if (d) d->choose(picked);
                }
            }
            return true;
        case PointerEvent::Kind::Wheel:
            if (dropdown.isOpen()) dropdown.popup.scrollBy(-ev.wheel * dropdown.popup.rowHeight());
            return true;
    }
    return true;
}

struct WindowedGame::Impl {
    // Declared in the order of building; torn down the other way: the runtime commits the store and
    // stops its players while sound and window are still there.
    SdlSession session;
    StopSignal stop;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<CanvasPainter> painter;
    std::unique_ptr<CrossFade> fade;
    Motion motion;
    bool cutPending = false;

    WindowWidgets widgets;
    OpenDropdown& dropdown = widgets.dropdown;
    std::optional<SDL_FingerID> finger;
    std::vector<PointerEvent> pointer;
    DrawList list;
    bool inBackground = false;
    bool hidden = false;
    bool dirty = true;
    bool pacing = true;
    bool idled = false;
    Uint64 lastFrame = 0;
    Uint64 nextFrame = 0;
    std::uint64_t frames = 0;
    std::uint64_t presented = 0;
    bool presentedMoving = false;  // the last picture presented showed a blend or motion part-way

    Letterbox currentBox() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer.get(), &w, &h);
        return Letterbox::fit(Vec2{static_cast<float>(w), static_cast<float>(h)});
    }
    Vec2 fromWindow(float x, float y) const {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window.get(), &ww, &wh);
        SDL_GetRendererOutputSize(renderer.get(), &ow, &oh);
        return windowToPixels(Vec2{x, y}, Vec2{static_cast<float>(ww), static_cast<float>(wh)},
                              Vec2{static_cast<float>(ow), static_cast<float>(oh)});
    }
    static double seconds() {
        return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    }
    void pointerAt(PointerEvent::Kind kind, Vec2 pixel) {
        Letterbox box = currentBox();
        // A press on a bar beside the canvas touches nothing.
        if (kind == PointerEvent::Kind::Down && !box.onCanvas(pixel)) return;
        if (kind == PointerEvent::Kind::Down) motion.press(box.toCanvas(pixel), seconds());
        pointer.push_back(PointerEvent{kind, box.toCanvas(pixel)});
    }
    bool presenting(double now) const { return motion.running(now) || fade->running(now); }
    void handle(const SDL_Event& e, FrameInput& input, bool& quit, std::optional<bool>& lifecycleChange);
    bool waitForInput(const FrameInput& input, Uint64 now, double freq);
    void present();
    bool step();
};

void WindowedGame::Impl::handle(const SDL_Event& e, FrameInput& input, bool& quit, std::optional<bool>& change) {
    switch (e.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
            hidden = true;
            change = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            hidden = false;
            dirty = true;
            change = false;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            painter->forgetTextures();
            fade->forget();
            dirty = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: quit = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    hidden = true;
                    change = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    hidden = false;
                    dirty = true;
                    change = false;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: dirty = true; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input.backKey = true;
            if (e.key.keysym.sym == SDLK_F11) platform->setFullScreen(!platform->fullScreen());
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; their copies as mouse events are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointerAt(e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                      fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
            pointerAt(PointerEvent::Kind::Move, fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            float y = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            pointer.push_back(PointerEvent{PointerEvent::Kind::Wheel, Vec2{}, y});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // One finger at a time: the first one down leads until it lifts.
            if (e.type == SDL_FINGERDOWN) {
                if (finger) break;
                finger = e.tfinger.fingerId;
            } else if (finger != e.tfinger.fingerId) {
                break;
            }
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(renderer.get(), &ow, &oh);
            Vec2 pixel{e.tfinger.x * static_cast<float>(ow), e.tfinger.y * static_cast<float>(oh)};
            PointerEvent::Kind kind = e.type == SDL_FINGERDOWN   ? PointerEvent::Kind::Down
                                      : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                               : PointerEvent::Kind::Move;
            if (e.type == SDL_FINGERUP) finger.reset();
            pointerAt(kind, pixel);
            break;
        }
        default: break;
    }
}

// When nothing can change before the game's next due work and no input came, the window blocks
// until input or that time instead of running empty frames. True when it waited (no frame then).
bool WindowedGame::Impl::waitForInput(const FrameInput& input, Uint64 now, double freq) {
    if (!pacing || frames == 0 || !input.empty() || presenting(seconds())) return false;
    double due = runtime->secondsUntilNextFrame();
    double waited = static_cast<double>(now - lastFrame) / freq;
    if (due <= waited) return false;
    // A picture presented while a blend or motion ran shows it part-way: once it has ended, the
    // finished picture goes to the screen before the wait, or the part-way one stays until then.
    if ((dirty || presentedMoving) && !hidden) present();
    // With nothing due at all, only input wakes the window (a stop signal arrives as an event).
    double ms = std::ceil((due - waited) * 1000);
    SDL_WaitEventTimeout(nullptr, ms >= INT_MAX ? -1 : static_cast<int>(std::max(ms, 1.0)));
    idled = true;
    return true;
}

void WindowedGame::Impl::present() {
    double now = seconds();
    buildFrameList(runtime->world(), &dropdown, list);
    motion.addTo(list, now);
    fade->present([this] { painter->draw(list, runtime->overlay()); }, std::exchange(cutPending, false), now);
    ++presented;
    dirty = false;
    presentedMoving = presenting(now);
}

bool WindowedGame::Impl::step() {
    FrameInput input;
    bool quit = false;
    std::optional<bool> change;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, input, quit, change);
    if (stop.raised()) quit = true;
    if (quit) return false;

    // A video ad takes the app to the background and back like the system does; the latest word wins.
    if (std::optional<bool> asked = platform->takeLifecycleRequest()) change = asked;
    if (change && *change != inBackground) {
        inBackground = *change;
        input.toBackground = inBackground;
        platform->sdlAudio().pause(inBackground);
    }
    // The back key first closes an open drop-down list, as on a phone.
    if (input.backKey && dropdown.isOpen()) {
        dropdown.close();
        input.backKey = false;
    }
    input.pointer = std::move(pointer);
    pointer.clear();
    input.widgets = &widgets;

    Uint64 now = SDL_GetPerformanceCounter();
    double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    if (waitForInput(input, now, freq)) return true;
    World& world = runtime->world();
    if (frames > 0) {
        float dt = static_cast<float>(static_cast<double>(now - lastFrame) / freq);
        // After a wait for input the whole wait counts: nothing was due during it.
        world.setFrameDelta(idled ? std::max(dt, 0.0f) : std::clamp(dt, 0.0f, kLongestFrame));
    }
    idled = false;
    lastFrame = now;
    runtime->frame(input);
    ++frames;
    if (platform->quitRequested()) return false;

    bool gone = dropdown.closeIfGone();
    bool popupChanged = dropdown.popup.takeChanged();
    bool sceneChanged = world.takeChanged();
    // A change of view or page blends in, and an item come into the hands flies to its slot.
    cutPending = world.takeCut() || cutPending;
    motion.arrive(world.takeArrivals(), seconds());
    bool moving = world.animating() || !runtime->overlay().items().empty() || presenting(seconds());
    if (runtime->canvasOverlayChanged() || gone || popupChanged || sceneChanged || moving) dirty = true;
    if (dirty && !hidden) present();

    if (pacing) {
        Uint64 period = static_cast<Uint64>(freq * kFrameSeconds);
        nextFrame = nextFrame == 0 ? now + period : nextFrame + period;
        Uint64 after = SDL_GetPerformanceCounter();
        if (after < nextFrame) {
            SDL_Delay(static_cast<Uint32>(static_cast<double>(nextFrame - after) * 1000 / freq));
        } else if (after - nextFrame > period) {
            // Far behind (a stall or a wait for input): start counting afresh rather than rushing frames.
            nextFrame = after;
        }
    }
    return true;
}

WindowedGame::WindowedGame(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WindowedGame::~WindowedGame() = default;

std::unique_ptr<WindowedGame> WindowedGame::open(const RuntimeOptions& options,
                                                 const Runtime::RegisterTypes& registerTypes, std::ostream& err,
                                                 int& status) {
    status = 1;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    auto impl = std::make_unique<Impl>();
    impl->platform = std::make_unique<SdlPlatform>(options.assets);
    try {
        impl->runtime = std::make_unique<Runtime>(*impl->platform, options, registerTypes);
        impl->platform->useSettings(impl->runtime->settings());
    } catch (const std::exception& e) {
        err << "escape-room: " << e.what() << std::endl;
        return nullptr;
    }

    std::string noDisplay = displayMissing();
    // Every scene is checked on a thread while SDL connects to the display, which is mostly
    // waiting (a browser build without threads checks when asked); a broken scene still ends the
    // game before any window shows. Nothing else touches the runtime until the check is done.
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    constexpr auto checkOn = std::launch::async;
#else
    constexpr auto checkOn = std::launch::deferred;
#endif
    std::future<void> checked = std::async(checkOn, [&runtime = *impl->runtime] { runtime.checkScenes(); });
    if (noDisplay.empty()) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) noDisplay = SDL_GetError();
        else impl->session.video = true;
    }
    try {
        checked.get();
    } catch (const std::exception& e) {
        err << "escape-room: " << e.what() << std::endl;
        return nullptr;
    }
    // The first scene's pictures are read while the window and its renderer are made, which is
    // mostly the graphics driver's own work.
    auto firstPictures = std::async(checkOn, [dir = options.assets / "pictures", names = impl->runtime->firstScenePictures()] {
        return decodePictures(dir, names);
    });
    if (noDisplay.empty()) noDisplay = virtualDisplay();
    if (!noDisplay.empty()) {
        err << "escape-room: no display to open a window on (" << noDisplay << ")" << std::endl;
        status = kExitNoDisplay;
        return nullptr;
    }
    int w = 0, h = 0;
    windowSize(w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // On a phone the game fills the screen from the start; in a browser the page fills it already
    // (the installed web app is full screen by its manifest), and a page may not ask unprompted.
#ifndef __EMSCRIPTEN__
    if (impl->platform->isAndroid()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
    impl->window.reset(SDL_CreateWindow(ESCAPE_GAME_NAME, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!impl->window) {
        err << "escape-room: cannot open a window (" << SDL_GetError() << ")" << std::endl;
        return nullptr;
    }
    SDL_SetWindowMinimumSize(impl->window.get(), 180, 320);
    impl->renderer.reset(SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!impl->renderer) impl->renderer.reset(SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!impl->renderer) {
        err << "escape-room: cannot draw into the window (" << SDL_GetError() << ")" << std::endl;
        return nullptr;
    }
    SdlPlatform* platform = impl->platform.get();
    platform->attachWindow(impl->window.get(), impl->renderer.get());
    impl->fade = std::make_unique<CrossFade>(impl->renderer.get());
    impl->painter = std::make_unique<CanvasPainter>(impl->renderer.get(), options.assets,
                                                    [platform](const std::string& line) { platform->logError(line); });
    impl->painter->preload(firstPictures.get());
    platform->openAudio();
    try {
        impl->runtime->start();
    } catch (const std::exception& e) {
        err << "escape-room: " << e.what() << std::endl;
        return nullptr;
    }
    status = 0;
    return std::unique_ptr<WindowedGame>(new WindowedGame(std::move(impl)));
}

bool WindowedGame::step() { return impl_->step(); }
void WindowedGame::setPacing(bool on) { impl_->pacing = on; }
std::uint64_t WindowedGame::frames() const { return impl_->frames; }
std::uint64_t WindowedGame::presentedFrames() const { return impl_->presented; }
std::optional<std::chrono::system_clock::time_point> WindowedGame::firstFrameShown() const {
    return impl_->fade ? impl_->fade->firstShown() : std::nullopt;
}
Runtime& WindowedGame::runtime() { return *impl_->runtime; }

int runWindowed(const RuntimeOptions& options, const Runtime::RegisterTypes& registerTypes) {
    int status = 0;
    std::unique_ptr<WindowedGame> game = WindowedGame::open(options, registerTypes, std::cerr, status);
    if (!game) return status;
    while (game->step()) {
    }
    return 0;
}

}  // namespace engine
