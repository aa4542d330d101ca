// The game's window through a short walk in the room, as a player taps: how long the turns take
// on entering the room, from a tap to the first frame on screen that answers it (a view whose
// picture was not drawn before, an item picked up, a page closed), main-thread CPU per turn across
// the walk, and memory in the room. Run under a display (Xvfb) with SDL_AUDIODRIVER=dummy or none:
//   window_walk
// Prints one line per figure, then the walk's costliest turns with where their time went.
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "bench/room_window.h"
#include "bench/window_timing.h"
#include "platform/core/world.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/turn_costs.h"

namespace {

using window_timing::cpuSeconds;
using window_timing::secondsSinceEpoch;

// VmRSS and VmHWM of this process, in MB.
void memory(const char* when) {
    std::ifstream status("/proc/self/status");
    std::string line;
    double rss = 0, peak = 0;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) rss = std::atof(line.c_str() + 6) / 1024;
        if (line.rfind("VmHWM:", 0) == 0) peak = std::atof(line.c_str() + 6) / 1024;
    }
    std::printf("memory %s rss_mb=%.1f peak_mb=%.1f\n", when, rss, peak);
}

struct Turns {
    std::vector<double> cpuMs, wallMs;
    // Of each turn timed: where it came in the walk, and its parts.
    std::vector<std::string> when;
    std::vector<engine::TurnCosts> parts;
    std::string tap = "start";  // the last tap, and the turns since
    int sinceTap = 0;
    // One turn of the game, timed when it ran a frame (not when it waited for input instead).
    bool step(engine::WindowedGame& game) {
        double c0 = cpuSeconds(RUSAGE_THREAD), w0 = secondsSinceEpoch();
        std::uint64_t frames = game.frames();
        bool going = game.step();
        if (game.frames() != frames) {
            cpuMs.push_back((cpuSeconds(RUSAGE_THREAD) - c0) * 1000);
            wallMs.push_back((secondsSinceEpoch() - w0) * 1000);
            when.push_back(tap + "+" + std::to_string(sinceTap++));
            const engine::TurnCosts* costs = game.lastTurnCosts();
            parts.push_back(costs ? *costs : engine::TurnCosts{});
        }
        return going;
    }
    void tapped(const std::string& name) {
        tap = name;
        sinceTap = 0;
    }
    // The `count` costliest turns, one line each: where in the walk (the last tap, and the turn
    // counted from the first after it), CPU and wall time, and the parts of 0.05 ms or more.
    void printCostliest(std::size_t count) const {
        std::vector<std::size_t> order(cpuMs.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return cpuMs[a] > cpuMs[b]; });
        order.resize(std::min(count, order.size()));
        for (std::size_t rank = 0; rank < order.size(); ++rank) {
            std::size_t i = order[rank];
            std::printf("costly %zu turn=%s cpu_ms=%.2f wall_ms=%.2f", rank + 1, when[i].c_str(), cpuMs[i], wallMs[i]);
            for (std::size_t p = 0; p < engine::TurnCosts::kParts; ++p)
                if (parts[i].ms[p] >= 0.05)
                    std::printf(" %s=%.2f", engine::TurnCosts::name(static_cast<engine::TurnCosts::Part>(p)), parts[i].ms[p]);
            std::printf("\n");
        }
    }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

SDL_Window* gameWindow() {
    for (Uint32 id = 1; id < 16; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

// Presses and lifts the mouse over the middle of the named object, as the window sees a click.
bool click(engine::World& world, const std::string& name) {
    engine::SceneObject* o = world.findByName(name);
    SDL_Window* window = gameWindow();
    if (!o || !window) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    engine::Letterbox box = engine::Letterbox::fit(engine::Vec2{static_cast<float>(w), static_cast<float>(h)});
    engine::Rect r = o->canvasRect();
    engine::Vec2 p = box.toPixels(engine::Vec2{r.cx, r.cy});
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(p.y);
        SDL_PushEvent(&e);
    }
    return true;
}

// Turns for `seconds`; a window left alone waits for input without end, so a timer wakes it then.
void runFor(engine::WindowedGame& game, Turns& turns, double seconds) {
    auto wake = [](Uint32, void*) -> Uint32 {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
        return 0;
    };
    SDL_TimerID timer = SDL_AddTimer(static_cast<Uint32>(seconds * 1000) + 1, wake, nullptr);
    double end = secondsSinceEpoch() + seconds;
    while (secondsSinceEpoch() < end && turns.step(game)) {
    }
    SDL_RemoveTimer(timer);
}

int run() {
    const std::filesystem::path assets = ESCAPE_ASSET_DIR;
    std::filesystem::path prefs = std::filesystem::temp_directory_path() / ("escape-window-walk-" + std::to_string(getpid()));
    std::filesystem::remove_all(prefs);
    room_window::saveSeenWindows(assets, prefs);
    int status = 0;
    auto game = room_window::openGame(assets, prefs, status);
    if (!game) return status;
    game->measureTurns();
    engine::Runtime& runtime = game->runtime();
    engine::World& world = runtime.world();
    Turns idle;
    while (world.sceneName() != "title" && idle.step(*game)) {
    }
    runFor(*game, idle, 1.5);
    const engine::TypeInfo* title = runtime.registry().find("MovesTitle");
    engine::Component* controller = title ? world.findByType(*title) : nullptr;
    if (!controller) return 1;
    controller->callLater("LoadScene", 0);
    Turns entering;
    while (world.sceneName() != "room1" && entering.step(*game)) {
    }
    runFor(*game, entering, 3);
    std::printf("enter_room turns=%zu longest_turn_ms=%.1f longest_turn_cpu_ms=%.1f\n", entering.wallMs.size(),
                percentile(entering.wallMs, 1), percentile(entering.cpuMs, 1));
    Turns walk;
    runFor(*game, walk, 2);
    memory("room");
    for (const char* name : {"V001_TopShelf", "V063_Seeds", "Page03_Close", "V064_Back", "V001_Left", "V007_Left",
                             "V006_Right", "V007_Right"}) {
        if (!click(world, name)) {
            std::printf("tap %s missing\n", name);
            continue;
        }
        walk.tapped(name);
        // Unpaced until the answer shows, so that no wait for the next frame counts in it.
        game->setPacing(false);
        double t0 = secondsSinceEpoch();
        std::uint64_t shown = game->presentedFrames();
        double cpu = 0;
        // A tap that changes nothing shows nothing: the walk goes on after a while rather than hang.
        constexpr double kNoAnswerSeconds = 5;
        while (game->presentedFrames() == shown && secondsSinceEpoch() - t0 < kNoAnswerSeconds) {
            double c0 = cpuSeconds(RUSAGE_THREAD);
            if (!walk.step(*game)) return 1;
            cpu += (cpuSeconds(RUSAGE_THREAD) - c0) * 1000;
        }
        if (game->presentedFrames() == shown) std::printf("tap %s unanswered\n", name);
        else std::printf("tap %s tap_to_screen_ms=%.1f cpu_ms=%.1f\n", name, (secondsSinceEpoch() - t0) * 1000, cpu);
        game->setPacing(true);
        runFor(*game, walk, 1);
    }
    std::printf("walk turns=%zu p50_cpu_ms=%.2f p99_cpu_ms=%.2f max_cpu_ms=%.2f\n", walk.cpuMs.size(),
                percentile(walk.cpuMs, 0.5), percentile(walk.cpuMs, 0.99), percentile(walk.cpuMs, 1));
    walk.printCostliest(8);
    memory("end");
    game.reset();
    std::filesystem::remove_all(prefs);
    return 0;
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    return run();
}
