#pragma once
// The running game: the loaded scenes, the frame loop and the platform operations the game's
// components use (lookups, removals, delayed calls, frame tasks, slides, scene changes).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/frame_task.h"
#include "platform/core/geometry.h"
#include "platform/core/handle.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"

namespace engine {

class Platform;
class PrefStore;
class Settings;
class SceneLoader;

// The input of one frame.
struct FrameInput {
    std::vector<Vec2> taps;                     // canvas points
    bool backKey = false;                       // the back key (Escape) went down
    std::optional<bool> toBackground;           // true: the app goes to the background; false: it returns
    std::function<void()> action;               // a scripted action run as this frame's input
};

class World {
public:
    World(Registry& registry, Platform& platform, PrefStore& prefs, const Settings& settings, SceneLoader& loader);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that is running (one at a time; the game runs on one thread).
    static World& current();
    static bool hasCurrent();

    // Loads the first scene at once; throws SceneError when it cannot be built.
    void start(const std::string& firstScene);
    // One frame: input, starts, per-frame work, due delayed calls and removals, frame tasks, slides,
    // removals at the end of the frame, the scene change asked for, then the overlay pass.
    void runFrame(const FrameInput& input = {});

    // Lookups over the loaded scenes.
    Component* findByType(const TypeInfo& type) const;
    template <class T>
    T* findByType() const {
        return static_cast<T*>(findByType(registry_.of<T>()));
    }
    SceneObject* findByName(std::string_view name) const;
    void forEachObject(const std::function<void(SceneObject&)>& fn) const;
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    void keepAcrossScenes(SceneObject& object);
    void destroy(Component& component);
    void destroy(SceneObject& object);
    void destroyLater(SceneObject& object, float delaySeconds);
    void callLater(Component& component, std::string_view operation, float delaySeconds);
    void startFrameTask(Component& owner, FrameTask task);
    // Eases the local x to `x` over `seconds` and lands exactly on it; 0 places at once. A new slide
    // of the same object replaces the running one.
    void slideTo(SceneObject& object, float x, float seconds);
    void loadScene(std::string name);

    float frameDelta() const { return dt_; }
    void setFrameDelta(float dt) { dt_ = dt; }
    double timeSinceStart() const { return time_; }
    std::uint64_t frameCount() const { return frame_; }
    bool backKeyDown() const { return backKey_; }
    const std::string& sceneName() const { return sceneName_; }

    Registry& registry() const { return registry_; }
    Platform& platform() const { return platform_; }
    PrefStore& prefs() const { return prefs_; }
    const Settings& settings() const { return settings_; }

    // Something visible changed since the last draw.
    void markChanged() { changed_ = true; }
    bool takeChanged() { return std::exchange(changed_, false); }
    bool animating() const { return !slides_.empty(); }

    void callOverlayPass(class OverlayPainter& painter);
    // The tap handling of the input phase: the topmost active object under the point that takes taps.
    void tapAt(Vec2 canvasPoint);

private:
    struct Timer {
        double due;
        std::uint64_t seq;
        Ref<Component> component;
        const OperationInfo* operation;
    };
    struct LaterRemoval {
        double due;
        std::uint64_t seq;
        ObjRef object;
    };
    struct Task {
        Ref<Component> owner;
        FrameTask task;
        std::uint64_t startedInFrame;
    };
    struct Slide {
        ObjRef object;
        float from, to, duration, elapsed;
        std::uint64_t startedInFrame;
    };

    void attach(std::vector<std::unique_ptr<SceneObject>> objects, const std::string& scene);
    void createAlive(SceneObject& object);
    void startComponents();
    void updateComponents();
    void runTimers();
    void runTasks();
    void runSlides();
    void removeMarked();
    void changeScene();
    void forEachLiveComponent(bool TypeInfo::*entryPoint, const std::function<void(Component&)>& fn);

    Registry& registry_;
    Platform& platform_;
    PrefStore& prefs_;
    const Settings& settings_;
    SceneLoader& loader_;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::string sceneName_;
    std::optional<std::string> pendingScene_;
    std::vector<Timer> timers_;
    std::vector<LaterRemoval> laterRemovals_;
    std::vector<Task> tasks_;
    std::vector<Slide> slides_;
    std::vector<Component*> scratch_;
    std::uint64_t seq_ = 0;
    std::uint64_t frame_ = 0;
    double time_ = 0;
    float dt_ = 1.0f / 60.0f;
    bool backKey_ = false;
    bool changed_ = true;
    bool anyMarked_ = false;
    World* previous_ = nullptr;
};

}  // namespace engine
