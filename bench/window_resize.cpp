// The game's window resized a thousand times, as dragging its edge does: the memory the process
// holds before and after (bench/resize_memory.sh runs it under Xvfb).
//   window_resize RESIZES   the game, entered into the room, then RESIZES sizes one after another
// Prints one line: resizes, resident memory before and after in MB, and their difference.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/game_types.h"
#include "bench/room_window.h"
#include "platform/sdl/sdl_app.h"

namespace {

double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

// Turns until the window has drawn `more` frames beyond what it has, or a bound of turns passed. A
// window with nothing to do waits for input: an event of no meaning, a moment into the turn, wakes it.
void drawn(engine::WindowedGame& game, std::uint64_t more) {
    auto wake = [](Uint32, void*) -> Uint32 {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
        return 0;
    };
    std::uint64_t until = game.presentedFrames() + more;
    for (int turns = 0; turns < 100 && game.presentedFrames() < until; ++turns) {
        SDL_TimerID timer = SDL_AddTimer(2, wake, nullptr);
        bool going = game.step();
        SDL_RemoveTimer(timer);
        if (!going) return;
    }
}

SDL_Window* gameWindow() {
    for (Uint32 id = 1; id < 16; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: window_resize RESIZES\n";
        return 2;
    }
    const int resizes = std::atoi(argv[1]);
    const std::filesystem::path assets = ESCAPE_ASSET_DIR;
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / ("escape-window-resize-" + std::to_string(getpid()));
    std::filesystem::remove_all(prefs);
    room_window::saveSeenWindows(assets, prefs);
    std::ostringstream err;
    int status = 0;
    auto game = engine::WindowedGame::open(engine::RuntimeOptions{assets, prefs}, game::registerGameTypes, err, status);
    SDL_Window* window = game ? gameWindow() : nullptr;
    if (!window || !room_window::enterRoom(*game)) {
        std::cerr << err.str() << "no window, or the room was not reached\n";
        return 1;
    }
    // Past the fade into the room, and a first round of sizes, so that what a first resize makes
    // once counts before.
    for (int i = 0; i < 120; ++i) drawn(*game, 1);
    for (int i = 0; i < 10; ++i) {
        SDL_SetWindowSize(window, 540 + 20 * i, 960 + 20 * i);
        drawn(*game, 1);
    }
    SDL_SetWindowSize(window, 540, 960);
    drawn(*game, 2);
    double before = residentMb();
    for (int i = 0; i < resizes; ++i) {
        // Back and forth between 360 x 640 and 760 x 1160, one size at a time, as a dragged edge.
        int step = i % 400 < 200 ? i % 200 : 200 - i % 200;
        SDL_SetWindowSize(window, 360 + 2 * step, 640 + 2 * step + (i % 3));
        drawn(*game, 1);
    }
    SDL_SetWindowSize(window, 540, 960);
    drawn(*game, 2);
    double after = residentMb();
    std::printf("resizes=%d rss_before_mb=%.1f rss_after_mb=%.1f growth_mb=%.1f\n", resizes, before, after,
                after - before);
    game.reset();
    std::filesystem::remove_all(prefs);
    return 0;
}
