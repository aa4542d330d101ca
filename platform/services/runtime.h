#pragma once
// Everything a backend needs to run the game: the registry, settings, preference store, scene
// loader and world, wired together. The backend supplies the platform and drives the frames.
#include <filesystem>
#include <functional>
#include <map>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
    // Whether a file the folder lacks is still on its way ("sounds/se01.ogg", inside the folder): a
    // backend that brings the sounds after the first frame (the web page) answers for them, and a
    // scene naming such a clip is not refused. None: every clip must be in the folder.
    std::function<bool(const std::string& file)> arriving = nullptr;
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
    // The pictures and clips a scene names, in the order its files name them, noted by checkScenes
    // (none before it ran, or when asset names are not checked): the window decodes them ahead.
    struct SceneAssets {
        std::vector<std::string> pictures;
        std::vector<std::string> clips;
    };
    const SceneAssets& sceneAssets(const std::string& scene) const;
    // The objects of scenes built ahead of their load, by scene, and how many scenes have been built
    // ahead so far (the window makes ready what their first screens show).
    const std::map<std::string, std::vector<std::unique_ptr<SceneObject>>>& builtAhead() const {
        return loader_.builtAhead();
    }
    std::uint64_t scenesBuiltAhead() const { return builtAhead_; }
    // The first scene's pictures: the window reads them while it opens.
    const std::vector<std::string>& firstScenePictures() const { return sceneAssets(firstScene_).pictures; }
    void start();
    // One frame of the game; every backend (window, web page, harness) calls it once per frame
    // after filling its input, then presents what it shows. The phases, in order:
    //   input         lifecycle change, back key, taps and pointer (the platform's canvas overlay
    //                 first, then the backend's widgets, then the scene's one hit test), a scripted
    //                 action
    //   starts        components come alive and start
    //   updates       per-frame work
    //   timers        due delayed calls and delayed removals
    //   tasks         frame tasks take one step
    //   slides        slides move
    //   removals      what was marked for removal goes
    //   scene change  the scene asked for replaces the current one
    //   overlay       the platform's canvas overlay ticks, then the overlay pass
    //   store         the preference store is committed when the frame changed it
    //   ahead         where files arrive after the start, after a frame without input or a scene
    //                 change: a step of checking a scene that arrived (prepareAhead)
    void frame(const FrameInput& input = {});
    // The overlay pass of the frame just run.
    const OverlayPainter& overlay() const { return *overlay_; }
    // Whether what the platform's canvas overlay draws changed in the frame just run.
    bool canvasOverlayChanged() const { return canvasOverlayChanged_; }
    // Seconds of game time a backend may wait for input before the next frame is due: 0 when it is
    // due at once, kNoDueWork when only input can change anything. A frame that did something is
    // always followed by one more, so that checks which only mirror state see the change.
    double secondsUntilNextFrame() const;

    Registry& registry() { return registry_; }
    World& world() { return *world_; }
    PrefStore& prefs() { return prefs_; }
    const Settings& settings() const { return settings_; }
    const std::filesystem::path& assets() const { return assets_; }
    bool started() const { return started_; }

private:
    // Where a backend brings files after the start (the web page), the scenes not there for
    // checkScenes are checked once they arrive, a step a frame: their files parsed one a step, then
    // the scene built a slice of objects a step, noting what it names, and kept for its load. A
    // scene at fault is told when it loads, as before.
    void prepareAhead();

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
    bool canvasOverlayChanged_ = false;
    SceneAssets* noting_ = nullptr;  // the scene checkScenes is building
    std::map<std::string, SceneAssets> sceneAssets_;
    bool prepareAhead_ = false;
    std::set<std::string> checked_;  // by checkScenes or ahead
    std::string ahead_;              // the scene being checked ahead
    std::uint64_t aheadLooks_ = 0;
    std::uint64_t builtAhead_ = 0;
};

}  // namespace engine
