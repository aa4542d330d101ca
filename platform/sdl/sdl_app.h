#pragma once
// The game in a window: the SDL platform, the runtime, the window and its renderer, sound, input and
// the frame loop at 60 frames a second, drawing only when something on screen changed.
#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "platform/core/geometry.h"
#include "platform/sdl/device_facts.h"
#include "platform/services/runtime.h"

namespace engine {

struct TurnCosts;

// Exit status of runWindowed when there is no display to open a window on.
inline constexpr int kExitNoDisplay = 3;

// Runs the game until the player closes the window, the game quits or SIGTERM / SIGINT arrives (the
// store is committed on the way out). 0 then; 1 when a scene or the assets are broken (a message
// naming the file, object and word on stderr, no window opened); kExitNoDisplay with one line on
// stderr when there is no display.
int runWindowed(const RuntimeOptions& options, const Runtime::RegisterTypes& registerTypes);

// One windowed game, stepped one turn of its loop at a time.
class WindowedGame {
public:
    // Builds the runtime, checks every scene, opens the window and the sound device, starts the first
    // scene. Null on failure, with the exit status set and one message written to `err`.
    static std::unique_ptr<WindowedGame> open(const RuntimeOptions& options, const Runtime::RegisterTypes& registerTypes,
                                              std::ostream& err, int& status, DeviceFacts device = {});
    ~WindowedGame();

    // One turn: the window's events, one frame, a drawing when something changed, then the wait for
    // the next frame; with nothing due, the wait lasts until input or a stop signal comes. False
    // once the game is to end.
    bool step();
    // Without pacing a turn does not wait for the next frame (benchmarks, the browser).
    void setPacing(bool on);
    // The back key, pressed by the host outside the window (a page's back navigation), for the next turn.
    void pressBackKey();
    // The ring a press leaves, drawn by the host instead of in the window's frames (a web page draws
    // it over the canvas, so that the canvas is not drawn again for each step of the ring).
    void showTapRingsWith(std::function<void(Vec2 canvasPoint)> host);

    std::uint64_t frames() const;
    std::uint64_t presentedFrames() const;
    // When the first frame went to the screen (the turn that drew it goes on to keep a copy of it).
    std::optional<std::chrono::system_clock::time_point> firstFrameShown() const;
    Runtime& runtime();
    // From now on every turn times its parts (benchmarks); the last turn's costs, null before.
    void measureTurns();
    const TurnCosts* lastTurnCosts() const;

    // Ends the game as the process ends: the window is hidden at once, the store committed, and the
    // sound device, the renderer and the window are left for the end of the process to close. A game
    // ended by its destructor closes everything.
    static void endForExit(std::unique_ptr<WindowedGame> game);

    // The window's parts, known to the backend's own files only (platform/sdl/window_game.h).
    struct Impl;

private:
    explicit WindowedGame(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
