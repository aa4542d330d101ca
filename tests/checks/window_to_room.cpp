// The game in its window, on the asset folder given, played from the splash through the title into
// the room and kept there a few seconds: whatever the window decodes on that way (every scene's
// pictures, the music, the font of the labels) is decoded for real, through SDL's drivers (the
// dummy ones are enough). Its error lines go to stderr as the game writes them.
//   window_to_room ASSETS PREFS
// Exit 0 once the room has been up for its seconds; 1 when the game did not get there.
#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "app/game_types.h"
#include "platform/core/registry.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_app.h"
#include "platform/services/runtime.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLongestWait = std::chrono::seconds(60);
constexpr auto kInTheRoom = std::chrono::seconds(3);

// Turns of the game until `done` holds or `until` passes; false when the game ended first. A window
// with nothing due waits for input, so a timer wakes it every tenth of a second.
bool runUntil(engine::WindowedGame& game, Clock::time_point until, const std::function<bool()>& done) {
    auto wake = [](Uint32 interval, void*) -> Uint32 {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
        return interval;
    };
    SDL_TimerID timer = SDL_AddTimer(100, wake, nullptr);
    bool going = true;
    while (!done() && Clock::now() < until && (going = game.step())) {
    }
    SDL_RemoveTimer(timer);
    return going && done();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: window_to_room ASSETS PREFS\n";
        return 2;
    }
    const std::filesystem::path assets = argv[1], prefs = argv[2];
    {
        // Consent given and the story and how-to-play windows seen, as after a first visit.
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
        return 1;
    }
    engine::Runtime& runtime = game->runtime();
    engine::World& world = runtime.world();
    const auto deadline = Clock::now() + kLongestWait;
    if (!runUntil(*game, deadline, [&] { return world.sceneName() == "title"; })) {
        std::cerr << "window_to_room: the title never showed\n";
        return 1;
    }
    // The title's own way into the room, as its button takes it.
    const engine::TypeInfo* title = runtime.registry().find("MovesTitle");
    engine::Component* controller = title ? world.findByType(*title) : nullptr;
    if (!controller) {
        std::cerr << "window_to_room: the title has no MovesTitle\n";
        return 1;
    }
    controller->callLater("LoadScene", 0);
    if (!runUntil(*game, deadline, [&] { return world.sceneName() == "room1"; })) {
        std::cerr << "window_to_room: the room never showed\n";
        return 1;
    }
    const auto leave = Clock::now() + kInTheRoom;
    runUntil(*game, leave, [&] { return Clock::now() >= leave; });
    std::cout << "window_to_room: in the room after " << game->frames() << " frames, " << game->presentedFrames()
              << " drawn" << std::endl;
    return 0;
}
