#pragma once
// Everything a backend needs to run the game: the registry, settings, preference store, scene
// loader and world, wired together. The backend supplies the platform and drives the frames.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/draw_list.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/core/world.h"
#include "platform/services/pref_store.h"
#include "platform/services/settings.h"

namespace engine {

class Platform;

struct RuntimeOptions {
    std::filesystem::path assets;  // the cooked asset folder
    std::filesystem::path prefs;   // the preference store's folder
    std::string firstScene = "splash";
    bool checkAssetNames = true;  // refuse scenes that name pictures or clips the folder lacks
};

// The asset folder next to the running binary.
std::filesystem::path defaultAssetDir();

class Runtime {
public:
    using RegisterTypes = std::function<void(Registry&)>;
    // Reads the settings and opens the store; throws std::runtime_error on a missing asset folder.
    Runtime(Platform& platform, const RuntimeOptions& options, const RegisterTypes& registerTypes);
    // The store is committed at quit too.
    ~Runtime();

    // Builds every scene of the asset folder once and throws the first SceneError, so that a broken
    // scene is refused before anything starts.
    void checkScenes();
    void start();
    // One frame, then the store is committed when the frame changed it.
    void frame(const FrameInput& input = {});
    // The overlay pass of the frame just run.
    const OverlayPainter& overlay() const { return *overlay_; }

    Registry& registry() { return registry_; }
    World& world() { return *world_; }
    PrefStore& prefs() { return prefs_; }
    const Settings& settings() const { return settings_; }
    const std::filesystem::path& assets() const { return assets_; }
    bool started() const { return started_; }

private:
    Platform& platform_;
    std::filesystem::path assets_;
    std::string firstScene_;
    Registry registry_;
    Settings settings_;
    PrefStore prefs_;
    SceneLoader loader_;
    std::unique_ptr<World> world_;
    std::unique_ptr<OverlayPainter> overlay_;
    bool started_ = false;
};

}  // namespace engine
