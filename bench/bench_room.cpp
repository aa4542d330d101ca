// The room scene: the per-frame work of a running room, building its draw list, and loading it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/game_types.h"
#include "platform/core/draw_list.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scene_object.h"
#include "platform/headless/headless_platform.h"
#include "platform/services/runtime.h"

namespace {

struct RoomGame {
    engine::HeadlessPlatform platform;
    std::filesystem::path prefs = std::filesystem::temp_directory_path() / "escape-bench-room";
    std::unique_ptr<engine::Runtime> runtime;

    RoomGame() {
        std::filesystem::remove_all(prefs);
        runtime = std::make_unique<engine::Runtime>(platform, engine::RuntimeOptions{ESCAPE_ASSET_DIR, prefs},
                                                    game::registerGameTypes);
        runtime->prefs().setInt("gd000", 1);
        runtime->start();
        // Into the room as a player does: the splash, the title, a new game.
        while (runtime->world().sceneName() != "title") runtime->frame();
        const engine::TypeInfo* title = runtime->registry().find("MovesTitle");
        engine::Component* c = runtime->world().findByType(*title);
        engine::FrameInput input;
        input.action = [c, title] { title->publicOperation("NewScene")->call(*c, 0); };
        runtime->frame(input);
        while (runtime->world().sceneName() != "room1") runtime->frame();
        for (int i = 0; i < 300; ++i) runtime->frame();
    }
    ~RoomGame() {
        runtime.reset();
        std::filesystem::remove_all(prefs);
    }
};

void BM_RoomFrame(benchmark::State& state) {
    RoomGame game;
    for (auto _ : state) game.runtime->frame();
}
BENCHMARK(BM_RoomFrame);

void BM_RoomDrawList(benchmark::State& state) {
    RoomGame game;
    engine::DrawList list;
    for (auto _ : state) {
        engine::buildDrawList(game.runtime->world(), list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_RoomDrawList);

// A tap's hit test at a few points of the room's first view: a control, the view's middle and the
// inventory bar.
void BM_RoomHitTest(benchmark::State& state) {
    RoomGame game;
    const engine::Vec2 points[] = {{0, 0}, {-400, 600}, {300, -850}};
    std::size_t objects = 0;
    game.runtime->world().forEachObject([&](engine::SceneObject&) { ++objects; });
    for (auto _ : state)
        for (engine::Vec2 p : points) benchmark::DoNotOptimize(engine::hitTest(game.runtime->world(), p));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 3);
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_RoomHitTest);

// Building the room from its parsed files (as every entry into the room does after the first).
void BM_LoadRoom(benchmark::State& state) {
    RoomGame game;
    engine::SceneLoader loader(game.runtime->registry(), std::filesystem::path(ESCAPE_ASSET_DIR) / "scenes");
    loader.build(game.runtime->world(), "room1");
    std::size_t objects = 0;
    for (auto _ : state) {
        auto built = loader.build(game.runtime->world(), "room1");
        objects = built.size();
    }
    state.counters["roots"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadRoom)->Unit(benchmark::kMillisecond);

// The first load of the room in a run: reading and parsing its files as well.
void BM_LoadRoomFromFiles(benchmark::State& state) {
    RoomGame game;
    for (auto _ : state) {
        engine::SceneLoader loader(game.runtime->registry(), std::filesystem::path(ESCAPE_ASSET_DIR) / "scenes");
        auto built = loader.build(game.runtime->world(), "room1");
        benchmark::DoNotOptimize(built.data());
    }
}
BENCHMARK(BM_LoadRoomFromFiles)->Unit(benchmark::kMillisecond);

}  // namespace
