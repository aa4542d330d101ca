#pragma once
// What the window benchmarks share: a saved game that goes straight into the room, and the turns
// that take a windowed game there.
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/game_types.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_app.h"

namespace room_window {

// Writes into `prefs` a saved game in which the story and the how-to-play windows were already seen.
inline void saveSeenWindows(const std::filesystem::path& assets, const std::filesystem::path& prefs) {
    engine::HeadlessPlatform platform;
    engine::Runtime runtime(platform, engine::RuntimeOptions{assets, prefs}, game::registerGameTypes);
    for (const char* key : {"gd000", "flag147", "flag148"}) runtime.prefs().setInt(key, 1);
    runtime.prefs().commit();
}

// The windowed game on `prefs`; null, with the reason written to the error stream and the program's
// exit status in `status`, when it does not open.
inline std::unique_ptr<engine::WindowedGame> openGame(const std::filesystem::path& assets,
                                                      const std::filesystem::path& prefs, int& status) {
    std::ostringstream err;
    auto game = engine::WindowedGame::open(engine::RuntimeOptions{assets, prefs}, game::registerGameTypes, err, status);
    if (!game) {
        std::cerr << err.str();
        if (status == 0) status = 1;
    }
    return game;
}

// Turns until the title, then the title's way into the room; false when the room was not reached.
inline bool enterRoom(engine::WindowedGame& game) {
    engine::World& world = game.runtime().world();
    while (world.sceneName() != "title" && game.step()) {
    }
    const engine::TypeInfo* title = game.runtime().registry().find("MovesTitle");
    engine::Component* controller = title ? world.findByType(*title) : nullptr;
    if (!controller) return false;
    controller->callLater("LoadScene", 0);
    while (world.sceneName() != "room1" && game.step()) {
    }
    return world.sceneName() == "room1";
}

}  // namespace room_window
