#pragma once
// The running game: the loaded scenes, the frame loop and the platform operations the game's
// components use (lookups, removals, delayed calls, frame tasks, slides, scene changes).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// A pointer as a window reports it, in canvas units.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Wheel } kind = Kind::Down;
    Vec2 canvas;
    float wheel = 0;  // wheel steps, up positive
};

// What a backend draws and runs itself for the pointer (an open drop-down list, a slider's drag).
class PointerWidgets {
public:
    virtual ~PointerWidgets() = default;
    // True when the event was taken and must not reach the scene's controls. For a press, `hit` is
    // what the scene's hit test found under it (or null).
    virtual bool pointer(const PointerEvent& event, SceneObject* hit) = 0;
};

// Told of every tap that reaches a control, just before and just after the control acts, so that
// an answer can depend on what the tap changed.
class TapWatcher {
public:
    virtual ~TapWatcher() = default;
    virtual void beforeTap(const SceneObject& control) = 0;
    virtual void afterTap(const SceneObject& control) = 0;
};

// The input of one frame, filled by a backend.
struct FrameInput {
    std::vector<Vec2> taps;                     // canvas points, each a press and release in place
    bool backKey = false;                       // the back key (Escape) went down
    std::optional<bool> toBackground;           // true: the app goes to the background; false: it returns
    std::function<void()> action;               // a scripted action run as this frame's input
    std::vector<PointerEvent> pointer{};        // the pointer as it moved, in order
    PointerWidgets* widgets = nullptr;          // offered the pointer events before the scene
    bool empty() const { return taps.empty() && pointer.empty() && !backKey && !toBackground && !action; }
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

    // The phases of a frame, called in order by Runtime::frame, the one place that lists them.
    void beginFrame(bool backKey);
    void noteInput() { activity_ = true; }
    void deliverLifecycle(bool toBackground);
    void startComponents();
    void updateComponents();
    void runTimers();
    void runTasks();
    void runSlides();
    void removeMarked();
    void changeScene();
    void callOverlayPass(class OverlayPainter& painter);

    // Whether the frame just run did anything (input, starts, delayed calls, tasks, slides, visible
    // changes, removals, a scene change); a frame after a quiet one can change nothing unless time
    // brings due work.
    bool frameWasQuiet() const { return !activity_; }
    // Seconds of game time until the next due work (a delayed call or removal, a component's timed
    // step); 0 while a task, slide, start or scene change is pending; kNoDueWork for none.
    double secondsUntilDueWork() const;

    // Lookups over the loaded scenes. By type: the first active one in hierarchy order, from lists
    // kept by type (taken again only when the hierarchy changes shape).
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
    void callLater(Component& component, std::function<void(Component&)> call, float delaySeconds);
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
    // How many scenes have been loaded so far, the first included.
    std::uint64_t scenesLoaded() const { return scenesLoaded_; }

    Registry& registry() const { return registry_; }
    Platform& platform() const { return platform_; }
    PrefStore& prefs() const { return prefs_; }
    const Settings& settings() const { return settings_; }

    // Something visible changed since the last draw.
    void markChanged() { changed_ = activity_ = true; }
    // An object was switched on: components below it may be due to start.
    void objectActivated() { startsStale_ = true; }
    // The hierarchy changed shape: the per-frame lists are taken again from it.
    void hierarchyChanged() { listsStale_ = startsStale_ = true; }
    bool takeChanged() { return std::exchange(changed_, false); }
    bool animating() const { return !slides_.empty(); }

    // The tap handling of the input phase: the topmost active object under the point that takes taps.
    void tapAt(Vec2 canvasPoint);
    // The same for an object already found by the hit test.
    void tapOn(SceneObject* hit);
    // `watcher` (part of `owner`) is told of taps on controls while `owner` lives and is active.
    void watchTaps(Component& owner, TapWatcher& watcher);

private:
    struct Timer {
        double due;
        std::uint64_t seq;
        Ref<Component> component;
        std::function<void(Component&)> call;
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
    void refreshLists() const;

    Registry& registry_;
    Platform& platform_;
    PrefStore& prefs_;
    const Settings& settings_;
    SceneLoader& loader_;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::string sceneName_;
    std::uint64_t scenesLoaded_ = 0;
    std::optional<std::string> pendingScene_;
    std::vector<Timer> timers_;
    std::vector<LaterRemoval> laterRemovals_;
    std::vector<Task> tasks_;
    std::vector<Slide> slides_;
    // The components the frame visits, in hierarchy order, taken from the hierarchy only when it
    // changes shape: those not started yet, and those with per-frame work, an overlay pass or a
    // pause entry point.
    // Every component by its type, for the lookups. Taken with the others, so that a const lookup
    // may take them too.
    mutable std::vector<Component*> unstarted_;
    mutable std::vector<Component*> updating_;
    mutable std::vector<Component*> overlaying_;
    mutable std::vector<Component*> pausing_;
    mutable std::unordered_map<const TypeInfo*, std::vector<Component*>> byType_;
    std::vector<Component*> scratch_;
    mutable bool listsStale_ = true;
    bool startsStale_ = true;
    bool activity_ = true;
    std::uint64_t seq_ = 0;
    std::uint64_t frame_ = 0;
    double time_ = 0;
    float dt_ = 1.0f / 60.0f;
    bool backKey_ = false;
    bool changed_ = true;
    std::vector<std::pair<Ref<Component>, TapWatcher*>> tapWatchers_;
    bool anyMarked_ = false;
    World* previous_ = nullptr;
};

}  // namespace engine
