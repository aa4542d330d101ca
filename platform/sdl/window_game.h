#pragma once
// The parts of a game in a window, shared by its start-up (window_start.cpp) and its turn
// (sdl_app.cpp).
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/core/draw_list.h"
#include "platform/sdl/canvas_painter.h"
#include "platform/sdl/cross_fade.h"
#include "platform/sdl/motion.h"
#include "platform/sdl/scene_media.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/stop_signal.h"
#include "platform/sdl/turn_costs.h"
#include "platform/sdl/window_events.h"
#include "platform/sdl/window_widgets.h"

namespace engine {

// SDL's own state, shut down last, unless the game left it for the end of the process (its sound
// device, renderer and window with it).
struct SdlSession {
    bool video = false;
    bool leftForExit = false;
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession();
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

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
    // After the painter and the sound it feeds: gone before them. Made once the first frame is shown.
    std::unique_ptr<SceneMedia> media;
    std::unique_ptr<WindowEvents> events;
    std::unique_ptr<TurnCosts> costs;  // the last turn's, once asked for
    Motion motion;
    WindowWidgets widgets;
    DrawList list;
    DrawList shownList;  // the list of the frame shown last
    std::filesystem::path assets;
    bool cutPending = false;
    bool backPressed = false;  // by the host, for the next turn
    bool inBackground = false;
    bool dirty = true;
    bool pacing = true;
    bool idled = false;
    bool presentedMoving = false;  // the last picture presented showed a blend or motion part-way
    Uint64 lastFrame = 0;
    Uint64 nextFrame = 0;
    std::uint64_t frames = 0;
    std::uint64_t presented = 0;

    static double seconds();
    bool presenting(double now) const { return motion.running(now) || fade->running(now); }
    bool hidden() const { return events->hidden(); }

    bool step();
    bool takeEvents(FrameInput& input);
    void takeLifecycle(std::optional<bool> change, FrameInput& input);
    bool waitForInput(const FrameInput& input, Uint64 now, double freq);
    void runFrame(FrameInput& input, Uint64 now, double freq);
    void noteChanges();
    void present();
    void afterFirstFrame();
    void pace(Uint64 now, double freq);
    void endForExit();
};

}  // namespace engine
