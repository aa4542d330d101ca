// The game's window left alone: the CPU time it uses over a number of seconds, and how long it took
// from the start of the process to its first frame on screen (bench/bare_window.cpp is the bare
// SDL2 window it is measured against, bench/idle_cpu.sh runs both):
//   window_idle SECONDS   the game, entered into the room (saved progress continued), left alone
// With SECONDS 0 it ends after its first frame. Prints the line window_timing::report gives.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/game_types.h"
#include "bench/window_timing.h"
#include "bench/room_window.h"
#include "platform/sdl/sdl_app.h"

namespace {

using namespace window_timing;

// Turns of the game until `deadline` (seconds since the epoch); false once the game ended. A window
// left alone waits for input without end, so a timer wakes it at the deadline.
bool runUntil(engine::WindowedGame& game, double deadline) {
    auto wake = [](Uint32, void*) -> Uint32 {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
        return 0;
    };
    double ms = std::max(0.0, (deadline - secondsSinceEpoch()) * 1000);
    SDL_TimerID timer = SDL_AddTimer(static_cast<Uint32>(ms) + 1, wake, nullptr);
    bool going = true;
    while (secondsSinceEpoch() < deadline && (going = game.step())) {
    }
    SDL_RemoveTimer(timer);
    return going;
}

int runGame(double t0, double seconds) {
    const std::filesystem::path assets = ESCAPE_ASSET_DIR;
    std::filesystem::path prefs = std::filesystem::temp_directory_path() / ("escape-window-idle-" + std::to_string(getpid()));
    std::filesystem::remove_all(prefs);
    if (seconds > 0) room_window::saveSeenWindows(assets, prefs);
    int status = 0;
    auto game = room_window::openGame(assets, prefs, status);
    if (!game) return status;
    while (game->presentedFrames() == 0 && game->step()) {
    }
    double shown = secondsSinceEpoch();
    if (auto at = game->firstFrameShown()) shown = std::chrono::duration<double>(at->time_since_epoch()).count();
    double firstFrameMs = (shown - t0) * 1000;
    if (seconds <= 0) {
        report("game", firstFrameMs, Cpu{}, game->frames(), game->presentedFrames());
        game.reset();
        std::filesystem::remove_all(prefs);
        return 0;
    }
    if (!room_window::enterRoom(*game)) return 1;
    // Past the fade and the opening of the room.
    runUntil(*game, secondsSinceEpoch() + 5);
    Cpu before;
    std::uint64_t frames = game->frames(), presented = game->presentedFrames();
    runUntil(*game, secondsSinceEpoch() + seconds);
    report("game", firstFrameMs, before, game->frames() - frames, game->presentedFrames() - presented);
    game.reset();
    std::filesystem::remove_all(prefs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    double t0 = processStart();
    if (argc != 2) {
        std::cerr << "usage: window_idle SECONDS\n";
        return 2;
    }
    return runGame(t0, std::atof(argv[1]));
}
