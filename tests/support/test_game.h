#pragma once
// A small game for unit tests: scenes given as JSON text, the real registry of game types, the
// headless platform and a preference store in a fresh temporary folder.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

#include "platform/core/builtin.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/headless/headless_platform.h"
#include "platform/services/runtime.h"

namespace testing_support {

class TestGame {
public:
    // `scenes` maps a scene name to its JSON text; `first` is loaded by start().
    // `registerTypes` defaults to every type of the game.
    using Scenes = std::initializer_list<std::pair<const std::string, std::string>>;
    explicit TestGame(Scenes scenes, std::string first = "main", std::map<std::string, std::string> settings = {},
                      engine::Runtime::RegisterTypes registerTypes = {})
        : TestGame(std::map<std::string, std::string>(scenes), std::move(first), std::move(settings),
                   std::move(registerTypes)) {}
    explicit TestGame(std::map<std::string, std::string> scenes, std::string first = "main",
                      std::map<std::string, std::string> settings = {},
                      engine::Runtime::RegisterTypes registerTypes = {});
    ~TestGame();

    void start() { runtime_->start(); }
    void frame(int count = 1);
    void frame(const engine::FrameInput& input) { runtime_->frame(input); }
    // One frame whose input is the public operation "TYPE.OP" of the active component of TYPE.
    void call(const std::string& typeDotOp, double arg = 0);

    engine::World& world() { return runtime_->world(); }
    engine::Runtime& runtime() { return *runtime_; }
    engine::HeadlessPlatform& platform() { return platform_; }
    const std::filesystem::path& folder() const { return dir_; }

    template <class T>
    T& component() {
        T* c = world().findByType<T>();
        if (!c) throw std::runtime_error("no active component of the asked type");
        return *c;
    }
    // A live object by name, active or not.
    engine::SceneObject& object(const std::string& name);

private:
    std::filesystem::path dir_;
    engine::HeadlessPlatform platform_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace testing_support
