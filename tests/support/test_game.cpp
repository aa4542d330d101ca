/*
 * Sets up a throwaway game on disk and drives it frame by frame. The constructor writes the scenes
 * and settings into a fresh folder and only then builds the runtime over it; the destructor goes
 * the other way. Operations called by name are looked up first and then run as the input of one
 * frame, so they take the same path as a player's action.
 */
#include "tests/support/test_game.h"

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/game_types.h"

namespace testing_support {
namespace {

std::filesystem::path freshFolder() {
    // The process id keeps test programs running side by side apart, and the counter keeps apart
    // the games within one. The folder is still emptied first, as an earlier process may have had
    // the same id.
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("escape-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets" / "scenes");
    return dir;
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TestGame::TestGame(std::map<std::string, std::string> scenes, std::string first,
                   std::map<std::string, std::string> settings, engine::Runtime::RegisterTypes registerTypes)
    : dir_(freshFolder()) {
    for (auto& [name, text] : scenes) writeFile(dir_ / "assets" / "scenes" / (name + ".json"), text);
    nlohmann::json s = nlohmann::json::object();
    for (auto& [k, v] : settings) s[k] = v;
    writeFile(dir_ / "assets" / "settings.json", s.dump());
    engine::RuntimeOptions options{dir_ / "assets", dir_ / "prefs", first, false};
    if (!registerTypes) registerTypes = game::registerGameTypes;
    runtime_ = std::make_unique<engine::Runtime>(platform_, options, registerTypes);
}

TestGame::~TestGame() {
    runtime_.reset();
    // With an error code a failed clean-up is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void TestGame::frame(int count) {
    for (int i = 0; i < count; ++i) runtime_->frame();
}

void TestGame::call(const std::string& typeDotOp, double arg) {
    // "Example.OnCountriesListChange" splits into type and operation. Each failed lookup throws,
    // so a misspelt name cannot pass as a call that did nothing.
    auto dot = typeDotOp.find('.');
    const engine::TypeInfo* type = runtime_->registry().find(typeDotOp.substr(0, dot));
    if (!type) throw std::runtime_error("unknown type in " + typeDotOp);
    engine::Component* c = world().findByType(*type);
    if (!c) throw std::runtime_error("no active " + type->name);
    const engine::OperationInfo* op = type->publicOperation(typeDotOp.substr(dot + 1));
    if (!op) throw std::runtime_error("no public operation " + typeDotOp);
    engine::FrameInput input;
    input.action = [c, op, arg] { op->call(*c, arg); };
    runtime_->frame(input);
}

engine::SceneObject& TestGame::object(const std::string& name) {
    engine::SceneObject* found = nullptr;
    world().forEachObject([&](engine::SceneObject& o) {
        // The first match wins when names repeat, and an object already being removed does not
        // count.
        if (!found && o.name() == name && !o.removing()) found = &o;
    });
    if (!found) throw std::runtime_error("no object " + name);
    return *found;
}

}  // namespace testing_support
