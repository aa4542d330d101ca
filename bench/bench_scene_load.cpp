// Building the room from parsed files at 1x, 5x and 10x its objects: the load must grow in step with
// the number of objects. The larger rooms are the room's own files repeated, every object name (and
// every reference to one) given a suffix per copy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_types.h"
#include "platform/core/scene_loader.h"
#include "platform/headless/headless_platform.h"
#include "platform/services/runtime.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json readJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// Every object of the room, its top file's and its fragments', in file order.
std::vector<json> roomObjects(const fs::path& scenes) {
    std::vector<json> objects;
    std::function<void(const fs::path&)> read = [&](const fs::path& file) {
        json doc = readJson(file);
        for (auto& o : doc.value("objects", json::array())) objects.push_back(o);
        for (auto& inc : doc.value("include", json::array())) read(file.parent_path() / inc.get<std::string>());
    };
    read(scenes / "room1.json");
    return objects;
}

void collectNames(const json& object, std::set<std::string>& names) {
    names.insert(object.at("name").get<std::string>());
    for (auto& child : object.value("children", json::array())) collectNames(child, names);
}

// A copy of `j` in which every string that names an object gets `suffix`.
json renamed(const json& j, const std::set<std::string>& names, const std::string& suffix) {
    if (j.is_string()) return names.count(j.get<std::string>()) ? json(j.get<std::string>() + suffix) : j;
    if (j.is_array()) {
        json out = json::array();
        for (auto& e : j) out.push_back(renamed(e, names, suffix));
        return out;
    }
    if (j.is_object()) {
        json out = json::object();
        for (auto& [k, v] : j.items()) out[k] = renamed(v, names, suffix);
        return out;
    }
    return j;
}

struct ScaledRooms {
    fs::path dir = fs::temp_directory_path() / "escape-bench-scaled-rooms";
    std::size_t objectsPerCopy = 0;

    ScaledRooms() {
        fs::remove_all(dir);
        fs::create_directories(dir / "copies");
        const std::vector<json> objects = roomObjects(fs::path(ESCAPE_ASSET_DIR) / "scenes");
        std::set<std::string> names;
        for (auto& o : objects) collectNames(o, names);
        objectsPerCopy = names.size();
        for (int copy = 0; copy < 10; ++copy) {
            const std::string suffix = copy == 0 ? "" : "_" + std::to_string(copy);
            json doc = {{"objects", json::array()}};
            for (auto& o : objects) doc["objects"].push_back(renamed(o, names, suffix));
            std::ofstream(dir / "copies" / ("copy" + std::to_string(copy) + ".json")) << doc.dump();
        }
        for (int scale : {1, 5, 10}) {
            json top = {{"include", json::array()}, {"objects", json::array()}};
            for (int copy = 0; copy < scale; ++copy) top["include"].push_back("copies/copy" + std::to_string(copy) + ".json");
            std::ofstream(dir / ("room" + std::to_string(scale) + "x.json")) << top.dump();
        }
    }
    ~ScaledRooms() { fs::remove_all(dir); }
};

// Reads and writes more memory than any cache holds.
void evictCaches() {
    static std::vector<unsigned char> sweep(128u * 1024 * 1024);
    for (std::size_t i = 0; i < sweep.size(); i += 64) sweep[i] = static_cast<unsigned char>(sweep[i] + 1);
    benchmark::DoNotOptimize(sweep.data());
}

// The game's types and a loader of the scaled rooms.
struct ScaledLoader {
    static ScaledRooms& rooms() {
        static ScaledRooms made;
        return made;
    }
    fs::path prefs = fs::temp_directory_path() / "escape-bench-scaled-prefs";
    engine::HeadlessPlatform platform;
    engine::Runtime runtime{platform, engine::RuntimeOptions{ESCAPE_ASSET_DIR, prefs}, game::registerGameTypes};
    engine::SceneLoader loader{runtime.registry(), rooms().dir};
    ~ScaledLoader() { fs::remove_all(prefs); }
};

void BM_LoadScaledRoom(benchmark::State& state) {
    ScaledLoader scaled;
    engine::Runtime& runtime = scaled.runtime;
    engine::SceneLoader& loader = scaled.loader;
    const std::string scene = "room" + std::to_string(state.range(0)) + "x";
    loader.build(runtime.world(), scene);  // reads and parses the files once; the loop only builds
    for (auto _ : state) {
        auto built = loader.build(runtime.world(), scene);
        benchmark::DoNotOptimize(built.data());
        // Only the building is measured; the objects go before the next one, and the caches are
        // emptied, so that each build starts as cold as a scene change in the game does (a warm
        // small room would otherwise stay in cache from one loop to the next; a large one cannot).
        state.PauseTiming();
        built.clear();
        evictCaches();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(ScaledLoader::rooms().objectsPerCopy * state.range(0));
}
BENCHMARK(BM_LoadScaledRoom)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The 1x and the 10x room built in turn, each from cold caches, and the ratio of each pair: on a
// shared machine the speed drifts from one second to the next, which separate runs of the two
// sizes take for growth; a pair is built within a few milliseconds. Each timed build follows an
// untimed one of the same room, so that the memory it reuses is laid out as in BM_LoadScaledRoom
// (after a 10x room the 1x one would find its memory in pieces and take longer). Counters: the
// median ratio and the median times (the loop's own time is all four builds and the cache sweeps).
void BM_LoadScaledRoomRatio(benchmark::State& state) {
    ScaledLoader scaled;
    engine::Runtime& runtime = scaled.runtime;
    engine::SceneLoader& loader = scaled.loader;
    loader.build(runtime.world(), "room1x");
    loader.build(runtime.world(), "room10x");
    auto timedBuild = [&](const std::string& scene) {
        loader.build(runtime.world(), scene).clear();
        evictCaches();
        auto start = std::chrono::steady_clock::now();
        auto built = loader.build(runtime.world(), scene);
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(built.data());
        return took.count();
    };
    std::vector<double> small, large, ratios;
    for (auto _ : state) {
        double a = timedBuild("room1x");
        double b = timedBuild("room10x");
        small.push_back(a);
        large.push_back(b);
        ratios.push_back(b / a);
    }
    state.counters["ratio_10x_1x"] = median(ratios);
    state.counters["ms_1x"] = median(small);
    state.counters["ms_10x"] = median(large);
}
BENCHMARK(BM_LoadScaledRoomRatio)->Iterations(41)->Unit(benchmark::kMillisecond);

}  // namespace
