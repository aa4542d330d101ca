// A window left alone: the CPU time it uses over a number of seconds, and how long it took from the
// start of the process to its first frame on screen. Three programs in one, so that the game and
// two bare SDL2 windows are measured the same way:
//   window_idle game SECONDS   the game, entered into the room (saved progress continued), left alone
//   window_idle wait SECONDS   a bare SDL2 window that blocks in SDL_WaitEvent
//   window_idle poll SECONDS   a bare SDL2 window that polls and presents 60 times a second
//   window_idle picture SECONDS  the waiting bare window, its first frame drawing the game's first
//                              picture (what drawing any picture first costs the renderer)
// The process start comes from ESCAPE_T0 (microseconds since the epoch, from bash's $EPOCHREALTIME)
// or else from the start of main; with SECONDS 0 a program ends after its first frame. Prints one line: mode, first frame in ms, CPU seconds of the whole
// process and of its main thread over the idle period, frames run and frames presented.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "app/game_types.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_app.h"

namespace {

using Clock = std::chrono::system_clock;

double secondsSinceEpoch() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

double cpuSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Cpu {
    double process = cpuSeconds(RUSAGE_SELF);
    double thread = cpuSeconds(RUSAGE_THREAD);
};

void report(const char* mode, double firstFrameMs, const Cpu& before, unsigned long long frames,
            unsigned long long presented) {
    Cpu after;
    std::printf("%s first_frame_ms=%.1f cpu_s=%.3f main_thread_cpu_s=%.3f frames=%llu presented=%llu\n", mode,
                firstFrameMs, after.process - before.process, after.thread - before.thread, frames, presented);
}

int runGame(double t0, double seconds) {
    const std::filesystem::path assets = ESCAPE_ASSET_DIR;
    std::filesystem::path prefs = std::filesystem::temp_directory_path() / ("escape-window-idle-" + std::to_string(getpid()));
    std::filesystem::remove_all(prefs);
    if (seconds > 0) {
        // A saved game in which the story and the how-to-play windows were already seen.
        engine::HeadlessPlatform platform;
        engine::Runtime runtime(platform, engine::RuntimeOptions{assets, prefs}, game::registerGameTypes);
        for (const char* key : {"gd000", "flag147", "flag148"}) runtime.prefs().setInt(key, 1);
        runtime.prefs().commit();
    }
    std::ostringstream err;
    int status = 0;
    auto game = engine::WindowedGame::open(engine::RuntimeOptions{assets, prefs}, game::registerGameTypes, err, status);
    if (!game) {
        std::cerr << err.str();
        return status ? status : 1;
    }
    // The first turn's wait for the next frame comes after the first frame is on screen.
    game->setPacing(false);
    while (game->presentedFrames() == 0 && game->step()) {
    }
    double firstFrameMs = (secondsSinceEpoch() - t0) * 1000;
    game->setPacing(true);
    if (seconds <= 0) {
        report("game", firstFrameMs, Cpu{}, game->frames(), game->presentedFrames());
        game.reset();
        std::filesystem::remove_all(prefs);
        return 0;
    }
    engine::Runtime& runtime = game->runtime();
    engine::World& world = runtime.world();
    while (world.sceneName() != "title" && game->step()) {
    }
    const engine::TypeInfo* title = runtime.registry().find("MovesTitle");
    engine::Component* controller = title ? world.findByType(*title) : nullptr;
    if (!controller) return 1;
    controller->callLater("LoadScene", 0);
    while (world.sceneName() != "room1" && game->step()) {
    }
    // Past the fade and the opening of the room.
    double settled = secondsSinceEpoch() + 5;
    while (secondsSinceEpoch() < settled && game->step()) {
    }
    Cpu before;
    std::uint64_t frames = game->frames(), presented = game->presentedFrames();
    double end = secondsSinceEpoch() + seconds;
    while (secondsSinceEpoch() < end && game->step()) {
    }
    report("game", firstFrameMs, before, game->frames() - frames, game->presentedFrames() - presented);
    game.reset();
    std::filesystem::remove_all(prefs);
    return 0;
}

int runBare(const std::string& mode, double t0, double seconds) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::cerr << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Texture* picture = nullptr;
    if (mode == "picture") {
        std::string file = std::string(ESCAPE_ASSET_DIR) + "/pictures/screen_splash_logo.png";
        picture = IMG_LoadTexture(renderer, file.c_str());
        if (!picture) {
            std::cerr << file << ": " << IMG_GetError() << "\n";
            return 1;
        }
    }
    auto present = [&] {
        SDL_SetRenderDrawColor(renderer, 30, 38, 48, 255);
        SDL_RenderClear(renderer);
        if (picture) {
            SDL_Rect middle{70, 280, 400, 200};
            SDL_RenderCopy(renderer, picture, nullptr, &middle);
        }
        SDL_RenderPresent(renderer);
    };
    present();
    double firstFrameMs = (secondsSinceEpoch() - t0) * 1000;
    Cpu before;
    unsigned long long frames = 0, presented = 0;
    double end = secondsSinceEpoch() + seconds;
    SDL_Event e;
    while (secondsSinceEpoch() < end) {
        if (mode != "poll") {
            if (SDL_WaitEventTimeout(&e, static_cast<int>((end - secondsSinceEpoch()) * 1000) + 1)) {
                ++frames;
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    present();
                    ++presented;
                }
            }
        } else {
            while (SDL_PollEvent(&e)) {
            }
            present();
            ++frames;
            ++presented;
            SDL_Delay(16);
        }
    }
    report(mode.c_str(), firstFrameMs, before, frames, presented);
    if (picture) SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    double t0 = secondsSinceEpoch();
    if (const char* given = std::getenv("ESCAPE_T0"); given && *given) t0 = std::atof(given);
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "game" && mode != "wait" && mode != "poll" && mode != "picture") {
        std::cerr << "usage: window_idle game|wait|poll|picture SECONDS\n";
        return 2;
    }
    double seconds = std::atof(argv[2]);
    return mode == "game" ? runGame(t0, seconds) : runBare(mode, t0, seconds);
}
