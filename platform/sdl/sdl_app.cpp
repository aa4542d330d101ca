// The window's turn: its events, one frame, a drawing when something changed, and the wait for the
// next frame or for input.
#include "platform/sdl/sdl_app.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>
#include <utility>

#include "platform/core/canvas_overlay.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/window_game.h"

namespace engine {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// A frame after a long stall (a dragged window, a debugger) counts as this long, not as the stall.
constexpr float kLongestFrame = 0.1f;
// The smallest window the player can drag the game to: its labels still readable.
constexpr int kMinimumWidth = 180;
constexpr int kMinimumHeight = 320;

// glibc serves a large block from its heap once one of that size was freed, and a heap in pieces is
// not given back: every change of the window's size makes pictures of text and the graphics
// driver's buffers anew at another size, and the process would grow with each. A fixed threshold
// keeps large blocks mapped on their own, returned when freed. Set once the first frame is shown:
// the start, which frees and makes many large blocks, keeps glibc's reuse of them.
void keepLargeBlocksApart() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

SdlSession::~SdlSession() {
    if (const FontLibrary* ttf = fontLibraryIfLoaded(); ttf && ttf->loaded() && ttf->wasInit()) ttf->quit();
    if (video && !leftForExit) SDL_Quit();
}

double WindowedGame::Impl::seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// A video ad takes the app to the background and back like the system does; the latest word wins.
void WindowedGame::Impl::takeLifecycle(std::optional<bool> change, FrameInput& input) {
    if (std::optional<bool> asked = platform->takeLifecycleRequest()) change = asked;
    if (!change || *change == inBackground) return;
    inBackground = *change;
    input.toBackground = inBackground;
    platform->pauseAudio(inBackground);
}

// The turn's events into the frame's input; false when the game is to end.
bool WindowedGame::Impl::takeEvents(FrameInput& input) {
    TurnEvents turn;
    SDL_Event e;
    while (SDL_PollEvent(&e)) events->take(e, turn);
    if (turn.quit || stop.raised()) return false;
    turn.backKey = std::exchange(backPressed, false) || turn.backKey;
    if (turn.texturesLost) {
        painter->forgetTextures();
        fade->forget();
    }
    if (turn.toggleFullScreen) platform->setFullScreen(!platform->fullScreen());
    if (turn.redraw) dirty = true;
    takeLifecycle(turn.toBackground, input);
    // The back key first closes an open drop-down list, as on a phone.
    input.backKey = turn.backKey && !widgets.dropdown.isOpen();
    if (turn.backKey && widgets.dropdown.isOpen()) widgets.dropdown.close();
    double now = seconds();
    for (const PointerEvent& p : turn.pointer)
        if (p.kind == PointerEvent::Kind::Down) motion.press(p.canvas, now);
    input.pointer = std::move(turn.pointer);
    return true;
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
    if ((dirty || presentedMoving) && !hidden()) present();
    // With nothing due at all, only input wakes the window (a stop signal arrives as an event, from
    // the watcher started with the first wait; a turn that does not wait looks at the flag).
    stop.watch();
    double ms = std::ceil((due - waited) * 1000);
    // Pictures decoded ahead become textures while the window waits, an upload budget a turn.
    if (media->workAhead()) ms = std::min(ms, std::ceil(kFrameSeconds * 1000));
    // The frame on screen goes into the blend texture now, so that a tap's answer does not draw it.
    if (!hidden()) fade->prepare([this] { painter->draw(shownList, runtime->overlay()); });
    SDL_WaitEventTimeout(nullptr, ms >= INT_MAX ? -1 : static_cast<int>(std::max(ms, 1.0)));
    idled = true;
    return true;
}

void WindowedGame::Impl::runFrame(FrameInput& input, Uint64 now, double freq) {
    World& world = runtime->world();
    if (frames > 0) {
        float dt = static_cast<float>(static_cast<double>(now - lastFrame) / freq);
        // After a wait for input the whole wait counts: nothing was due during it.
        world.setFrameDelta(idled ? std::max(dt, 0.0f) : std::clamp(dt, 0.0f, kLongestFrame));
    }
    idled = false;
    lastFrame = now;
    {
        PartTimer timed(costs.get(), TurnCosts::Part::Frame);
        runtime->frame(input);
    }
    // The scene's media starts once the first frame is shown (afterFirstFrame).
    if (media) media->frame(world, presenting(seconds()));
    ++frames;
}

// What the frame changed on screen, and the window's own hints.
void WindowedGame::Impl::noteChanges() {
    World& world = runtime->world();
    bool gone = widgets.dropdown.closeIfGone();
    bool popupChanged = widgets.dropdown.popup.takeChanged();
    bool sceneChanged = world.takeChanged();
    // A change of view or page blends in, and an item come into the hands flies to its slot.
    cutPending = platform->takeCut() || cutPending;
    motion.arrive(platform->takeArrivals(), seconds());
    // A picture that showed a blend or motion part-way is followed by the finished one, also where
    // the window does not wait for input (the browser), or the part-way one would stay.
    bool moving = world.animating() || !runtime->overlay().items().empty() || presenting(seconds()) || presentedMoving;
    if (runtime->canvasOverlayChanged() || gone || popupChanged || sceneChanged || moving) dirty = true;
}

void WindowedGame::Impl::present() {
    double now = seconds();
    buildFrameList(runtime->world(), &widgets.dropdown, list);
    motion.addTo(list, now);
    fade->present([this] { painter->draw(list, runtime->overlay()); },
                  [this] { painter->draw(shownList, runtime->overlay()); }, std::exchange(cutPending, false), now);
    // Kept to draw again should the next frame change the picture as a whole.
    std::swap(list, shownList);
    ++presented;
    dirty = false;
    presentedMoving = presenting(now);
}

// What the first frame does not need waits until it is shown: the window's least size (a round trip
// to the display server), the sound device (unless the game asked for sound sooner) and the decoding
// ahead of the scene's pictures and sounds, whose worker would take the processor from the first
// drawing (until then the painter reads a picture itself). It runs at the start of the turn after
// the one that presented that frame: a browser shows a canvas only once the turn that drew it has
// returned, and opening the sound device there took longer than the drawing. The scene's work is
// queued then, before the turn may wait for input.
void WindowedGame::Impl::afterFirstFrame() {
    SDL_SetWindowMinimumSize(window.get(), kMinimumWidth, kMinimumHeight);
    keepLargeBlocksApart();
    platform->openAudio();
    media = std::make_unique<SceneMedia>(*painter, platform->sdlAudio(), *runtime, assets);
    media->decodeOnHost(platform->pictureHost());
    media->measureInto(costs.get());
    media->frame(runtime->world());
}

void WindowedGame::Impl::pace(Uint64 now, double freq) {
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

bool WindowedGame::Impl::step() {
    if (costs) costs->clear();
    if (presented > 0 && !media) afterFirstFrame();
    FrameInput input;
    input.widgets = &widgets;
    // The first turn draws before it reads the window's events: they are those of its showing, which
    // the first frame answers anyway, and reading them costs round trips to the display server that
    // the first frame would wait for. A quit asked for meanwhile is read at the next turn.
    if (frames > 0) {
        PartTimer timed(costs.get(), TurnCosts::Part::Events);
        if (!takeEvents(input)) return false;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    if (PartTimer timed(costs.get(), TurnCosts::Part::Wait); waitForInput(input, now, freq)) return true;
    runFrame(input, now, freq);
    if (platform->quitRequested()) return false;
    noteChanges();
    if (dirty && !hidden()) present();
    if (pacing) pace(now, freq);
    return true;
}

// The player sees the game end at once: the window goes first and the sound falls silent. What is
// slowest to close is left for the end of the process: the sound device (SDL closes one only after
// sleeping two of its buffers) and the renderer, the window and SDL's video (the graphics driver's
// teardown). The runtime, still torn down, commits the store as it goes, as it did at the end of
// the frame that changed it.
void WindowedGame::Impl::endForExit() {
    if (window) SDL_HideWindow(window.get());
    if (platform) platform->sdlAudio().stopForExit();
    session.leftForExit = true;
    // Let go of, not destroyed: the painter's textures still go through the renderer.
    static_cast<void>(renderer.release());
    static_cast<void>(window.release());
}

WindowedGame::WindowedGame(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WindowedGame::~WindowedGame() = default;

bool WindowedGame::step() { return impl_->step(); }
void WindowedGame::setPacing(bool on) { impl_->pacing = on; }
void WindowedGame::showTapRingsWith(std::function<void(Vec2)> host) { impl_->motion.showRingsWith(std::move(host)); }
void WindowedGame::pressBackKey() { impl_->backPressed = true; }
std::uint64_t WindowedGame::frames() const { return impl_->frames; }
std::uint64_t WindowedGame::presentedFrames() const { return impl_->presented; }
std::optional<std::chrono::system_clock::time_point> WindowedGame::firstFrameShown() const {
    return impl_->fade ? impl_->fade->firstShown() : std::nullopt;
}
Runtime& WindowedGame::runtime() { return *impl_->runtime; }

void WindowedGame::measureTurns() {
    if (impl_->costs) return;
    impl_->costs = std::make_unique<TurnCosts>();
    TurnCosts* costs = impl_->costs.get();
    if (impl_->painter) impl_->painter->measureInto(costs);
    if (impl_->fade) impl_->fade->measureInto(costs);
    if (impl_->media) impl_->media->measureInto(costs);
}
const TurnCosts* WindowedGame::lastTurnCosts() const { return impl_->costs.get(); }

void WindowedGame::endForExit(std::unique_ptr<WindowedGame> game) {
    if (!game) return;
    game->impl_->endForExit();
    game.reset();
}

int runWindowed(const RuntimeOptions& options, const Runtime::RegisterTypes& registerTypes) {
    int status = 0;
    std::unique_ptr<WindowedGame> game = WindowedGame::open(options, registerTypes, std::cerr, status);
    if (!game) return status;
    while (game->step()) {
    }
    WindowedGame::endForExit(std::move(game));
    return 0;
}

}  // namespace engine
