// Drawing: one room frame on the software renderer offscreen, every view of the room in turn, the
// time from start to the first frame on screen, and a turn of the window's loop in an idle room.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_types.h"
#include "platform/core/registry.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/sdl_app.h"
#include "platform/services/runtime.h"
#include "scenes/views.h"

namespace {

const std::filesystem::path kAssets = ESCAPE_ASSET_DIR;

// A fresh preference folder that skips the consent scene and the room's first windows.
std::filesystem::path roomPrefs(const std::string& name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    engine::HeadlessPlatform platform;
    engine::Runtime runtime(platform, engine::RuntimeOptions{kAssets, dir}, game::registerGameTypes);
    for (const char* key : {"gd000", "flag147", "flag148"}) runtime.prefs().setInt(key, 1);
    runtime.prefs().commit();
    return dir;
}

// Calls a public operation as a control bound to it would.
void call(engine::Runtime& runtime, const char* type, const char* op) {
    const engine::TypeInfo* t = runtime.registry().find(type);
    engine::Component* c = t ? runtime.world().findByType(*t) : nullptr;
    if (c) t->publicOperation(op)->call(*c, 0);
}

// The room as the harness runs it, entered from the title.
struct HeadlessRoom {
    engine::HeadlessPlatform platform;
    std::filesystem::path prefs = roomPrefs("escape-bench-draw");
    std::unique_ptr<engine::Runtime> runtime;

    HeadlessRoom() {
        runtime = std::make_unique<engine::Runtime>(platform, engine::RuntimeOptions{kAssets, prefs}, game::registerGameTypes);
        runtime->start();
        while (runtime->world().sceneName() != "title") runtime->frame();
        engine::FrameInput input;
        input.action = [this] { call(*runtime, "MovesTitle", "LoadScene"); };
        runtime->frame(input);
        while (runtime->world().sceneName() != "room1") runtime->frame();
        for (int i = 0; i < 300; ++i) runtime->frame();
    }
    ~HeadlessRoom() {
        runtime.reset();
        std::filesystem::remove_all(prefs);
    }
};

void BM_DrawRoomFrame(benchmark::State& state) {
    HeadlessRoom room;
    engine::OffscreenCanvas canvas(kAssets);
    canvas.draw(room.runtime->world(), room.runtime->overlay());
    for (auto _ : state) canvas.draw(room.runtime->world(), room.runtime->overlay());
    state.counters["textureMB"] = static_cast<double>(canvas.textureBytes()) / (1 << 20);
}
BENCHMARK(BM_DrawRoomFrame)->Unit(benchmark::kMillisecond);

// Every one of the 120 views drawn in turn: the pictures and texts of each view are made once and
// the cache keeps them within its budget.
void BM_DrawEveryView(benchmark::State& state) {
    HeadlessRoom room;
    engine::OffscreenCanvas canvas(kAssets);
    int view = 0;
    for (auto _ : state) {
        std::string op = game::stageOperation(view % game::kViewCount + 1);
        engine::FrameInput input;
        input.action = [&] { call(*room.runtime, "Moves", op.c_str()); };
        room.runtime->frame(input);
        canvas.draw(room.runtime->world(), room.runtime->overlay());
        ++view;
    }
    state.counters["views"] = view;
    state.counters["textureMB"] = static_cast<double>(canvas.textureBytes()) / (1 << 20);
}
BENCHMARK(BM_DrawEveryView)->Unit(benchmark::kMillisecond);

// Without a display the window opens on SDL's offscreen driver; without sound the dummy device.
void chooseDrivers() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x && *x) && !(wayland && *wayland)) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

std::unique_ptr<engine::WindowedGame> openWindow(benchmark::State& state, const std::filesystem::path& prefs) {
    std::ostringstream err;
    int status = 0;
    auto game = engine::WindowedGame::open(engine::RuntimeOptions{kAssets, prefs}, game::registerGameTypes, err, status);
    if (!game) state.SkipWithError(err.str().c_str());
    return game;
}

// From nothing to the first frame presented: the scenes checked, the window, renderer and sound
// opened, the splash scene started and drawn.
void BM_StartToFirstFrame(benchmark::State& state) {
    chooseDrivers();
    std::filesystem::path prefs = roomPrefs("escape-bench-start");
    for (auto _ : state) {
        auto game = openWindow(state, prefs);
        if (!game) break;
        game->setPacing(false);
        while (game->presentedFrames() == 0 && game->step()) {
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(prefs);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// One turn of the window's loop in a room left alone: the per-frame logic runs, nothing is drawn.
void BM_IdleRoomTurn(benchmark::State& state) {
    chooseDrivers();
    std::filesystem::path prefs = roomPrefs("escape-bench-idle");
    auto game = openWindow(state, prefs);
    if (!game) return;
    game->setPacing(false);
    engine::World& world = game->runtime().world();
    while (world.sceneName() != "title") game->step();
    call(game->runtime(), "MovesTitle", "LoadScene");
    while (world.sceneName() != "room1") game->step();
    // Past the fade and the opening of the room: five seconds of the game's clock.
    double settled = world.timeSinceStart() + 5;
    while (world.timeSinceStart() < settled) game->step();
    std::uint64_t before = game->presentedFrames();
    std::int64_t turns = 0;
    for (auto _ : state) {
        game->step();
        ++turns;
    }
    state.counters["redrawsPerTurn"] = static_cast<double>(game->presentedFrames() - before) / static_cast<double>(turns);
    game.reset();
    std::filesystem::remove_all(prefs);
}
BENCHMARK(BM_IdleRoomTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
