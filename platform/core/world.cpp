#include "platform/core/world.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/builtin.h"
#include "platform/core/draw_list.h"
#include "platform/core/platform.h"
#include "platform/core/scene_loader.h"

namespace engine {
namespace {

World* g_current = nullptr;

// Delays and clock are 32-bit floats in the rules; a due time within this of the clock counts as
// reached, so that a call due at 0.5 s fires in the frame at 0.5 s and not one frame late.
constexpr double kTimeSlack = 1e-5;

void forEachDepthFirst(const std::vector<std::unique_ptr<SceneObject>>& objects,
                       const std::function<void(SceneObject&)>& fn) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SceneObject& o = *objects[i];
        fn(o);
        forEachDepthFirst(o.children(), fn);
    }
}

float easeOut(float u) { return 1 - (1 - u) * (1 - u); }

}  // namespace

World::World(Registry& registry, Platform& platform, PrefStore& prefs, const Settings& settings, SceneLoader& loader)
    : registry_(registry), platform_(platform), prefs_(prefs), settings_(settings), loader_(loader) {
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    tasks_.clear();
    roots_.clear();
    g_current = previous_;
}

World& World::current() {
    if (!g_current) throw std::logic_error("no world is running");
    return *g_current;
}

bool World::hasCurrent() { return g_current != nullptr; }

void World::start(const std::string& firstScene) {
    attach(loader_.build(*this, firstScene), firstScene);
}

void World::attach(std::vector<std::unique_ptr<SceneObject>> objects, const std::string& scene) {
    sceneName_ = scene;
    ++scenesLoaded_;
    std::size_t first = roots_.size();
    for (auto& o : objects) roots_.push_back(std::move(o));
    hierarchyChanged();
    platform_.report(GameEvent{GameEvent::Kind::Scene, 0, scene});
    // Every object of the new scene exists before any of its components is told it was created.
    for (std::size_t i = first; i < roots_.size(); ++i) createAlive(*roots_[i]);
    markChanged();
}

void World::createAlive(SceneObject& object) {
    if (!object.activeSelf() || object.removing()) return;
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.created_ || c.removing()) continue;
        c.created_ = true;
        c.created();
    }
    for (std::size_t i = 0; i < object.children().size(); ++i) createAlive(*object.children()[i]);
}

void World::beginFrame(bool backKey) {
    if (frame_ > 0) time_ += dt_;
    ++frame_;
    backKey_ = backKey;
    activity_ = backKey;
}

void World::refreshLists() const {
    if (!listsStale_) return;
    listsStale_ = false;
    unstarted_.clear();
    updating_.clear();
    overlaying_.clear();
    pausing_.clear();
    // Emptied rather than dropped: a type's list keeps its memory across scene changes.
    for (auto& [type, list] : byType_) list.clear();
    // Every component, active or not: whether one is active is asked when the frame visits it.
    forEachDepthFirst(roots_, [&](SceneObject& o) {
        for (auto& c : o.components()) {
            const TypeInfo& t = c->type();
            if (!c->started_) unstarted_.push_back(c.get());
            if (t.hasUpdate) updating_.push_back(c.get());
            if (t.hasOverlay) overlaying_.push_back(c.get());
            if (t.hasPaused) pausing_.push_back(c.get());
            byType_[&t].push_back(c.get());
        }
    });
}

void World::deliverLifecycle(bool toBackground) {
    activity_ = true;
    refreshLists();
    scratch_ = pausing_;
    for (Component* c : scratch_)
        if (c->created_ && c->isActiveAndLive()) c->paused(toBackground);
}

void World::startComponents() {
    refreshLists();
    // Only a change of shape or an object switched on can let a component start.
    if (!startsStale_) return;
    startsStale_ = false;
    scratch_.clear();
    for (Component* c : unstarted_)
        if (!c->started_ && c->isActiveAndLive()) scratch_.push_back(c);
    if (scratch_.empty()) return;
    activity_ = true;
    // Objects switched on since the last frame come alive before anything of theirs starts.
    for (Component* c : scratch_) {
        if (c->created_ || !c->isActiveAndLive()) continue;
        c->created_ = true;
        c->created();
    }
    for (Component* c : scratch_) {
        if (!c->created_ || c->started_ || !c->isActiveAndLive()) continue;
        c->started_ = true;
        c->start();
    }
    refreshLists();
    std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
}

void World::updateComponents() {
    refreshLists();
    scratch_ = updating_;
    // One marked for removal in this frame still does this frame's work: it is gone from the next.
    for (Component* c : scratch_)
        if (c->started_ && c->object_->activeInHierarchy()) c->update();
}

double World::secondsUntilDueWork() const {
    if (!tasks_.empty() || !slides_.empty() || pendingScene_ || anyMarked_ || startsStale_ || listsStale_) return 0;
    double soonest = kNoDueWork;
    for (const Timer& t : timers_) soonest = std::min(soonest, t.due - time_);
    for (const LaterRemoval& r : laterRemovals_) soonest = std::min(soonest, r.due - time_);
    for (const Component* c : updating_)
        if (c->started_ && c->object_->activeInHierarchy()) soonest = std::min(soonest, c->secondsUntilWork());
    return std::max(soonest, 0.0);
}

void World::runTimers() {
    double now = time_ + kTimeSlack;
    std::vector<Timer> due;
    auto split = std::stable_partition(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(timers_.end()));
    timers_.erase(split, timers_.end());
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    if (!due.empty()) activity_ = true;
    // A component marked for removal in this frame still gets this frame's calls.
    for (Timer& t : due)
        if (Component* c = t.component.get()) t.call(*c);

    auto laterSplit = std::stable_partition(laterRemovals_.begin(), laterRemovals_.end(),
                                            [&](const LaterRemoval& r) { return r.due > now; });
    std::vector<LaterRemoval> removals(std::make_move_iterator(laterSplit), std::make_move_iterator(laterRemovals_.end()));
    laterRemovals_.erase(laterSplit, laterRemovals_.end());
    for (auto& r : removals)
        if (SceneObject* o = r.object.get()) destroy(*o);
}

void World::runTasks() {
    // Tasks started by a task in this pass take their next step in the next frame.
    std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Task& t = tasks_[i];
        Component* owner = t.owner.get();
        if (!owner || t.startedInFrame == frame_) continue;
        activity_ = true;
        t.task.resume();
    }
    std::erase_if(tasks_, [](const Task& t) { return t.task.done() || !t.owner; });
}

void World::runSlides() {
    for (Slide& s : slides_) {
        SceneObject* o = s.object.get();
        if (!o || s.startedInFrame == frame_) continue;
        activity_ = true;
        s.elapsed += dt_;
        // Frame times add up in floats: a slide of 1 s at 60 frames lands in frame 60, not 61.
        if (s.elapsed + kTimeSlack >= s.duration) s.elapsed = s.duration;
        float u = s.elapsed / s.duration;
        o->setLocalX(u >= 1 ? s.to : s.from + (s.to - s.from) * easeOut(u));
    }
    std::erase_if(slides_, [](const Slide& s) {
        SceneObject* o = s.object.get();
        return !o || s.elapsed >= s.duration;
    });
}

void World::removeMarked() {
    if (!anyMarked_) return;
    anyMarked_ = false;
    std::function<void(std::vector<std::unique_ptr<SceneObject>>&)> sweep =
        [&](std::vector<std::unique_ptr<SceneObject>>& objects) {
            std::erase_if(objects, [](const std::unique_ptr<SceneObject>& o) { return o->marked_; });
            for (auto& o : objects) {
                std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->marked_; });
                if (std::erase_if(o->children_, [](const std::unique_ptr<SceneObject>& c) { return c->marked_; }))
                    o->boundsChanged();
                sweep(o->children_);
            }
        };
    sweep(roots_);
    hierarchyChanged();
    markChanged();
}

void World::changeScene() {
    if (!pendingScene_ || !platform_.sceneArrived(*pendingScene_)) return;
    std::string name = std::move(*pendingScene_);
    pendingScene_.reset();
    std::erase_if(roots_, [](const std::unique_ptr<SceneObject>& o) { return !o->kept_; });
    hierarchyChanged();
    std::vector<std::unique_ptr<SceneObject>> objects;
    try {
        objects = loader_.load(*this, name);
    } catch (const std::exception& e) {
        // Every scene is checked when the program starts, so only a file changed or lost since
        // then ends up here: the game cannot go on.
        platform_.logError(e.what());
        platform_.quitApp();
        return;
    }
    attach(std::move(objects), name);
}

Component* World::findByType(const TypeInfo& type) const {
    refreshLists();
    auto it = byType_.find(&type);
    if (it == byType_.end()) return nullptr;
    for (Component* c : it->second)
        if (c->isActiveAndLive()) return c;
    return nullptr;
}

SceneObject* World::findByName(std::string_view name) const {
    SceneObject* found = nullptr;
    forEachDepthFirst(roots_, [&](SceneObject& o) {
        if (!found && o.name() == name && o.activeInHierarchy() && !o.removing()) found = &o;
    });
    return found;
}

void World::forEachObject(const std::function<void(SceneObject&)>& fn) const { forEachDepthFirst(roots_, fn); }

void World::keepAcrossScenes(SceneObject& object) {
    // Only whole trees survive a scene change: a kept child moves to the top of the hierarchy.
    if (SceneObject* parent = object.parent()) roots_.push_back(parent->releaseChild(object));
    object.kept_ = true;
    hierarchyChanged();
}

void World::destroy(Component& component) {
    component.marked_ = true;
    anyMarked_ = true;
}

void World::destroy(SceneObject& object) {
    object.marked_ = true;
    anyMarked_ = true;
}

void World::destroyLater(SceneObject& object, float delaySeconds) {
    laterRemovals_.push_back(LaterRemoval{time_ + delaySeconds, seq_++, ObjRef(&object)});
}

void World::callLater(Component& component, std::string_view operation, float delaySeconds) {
    const OperationInfo* op = component.type().operation(std::string(operation));
    if (!op) {
        platform_.logError("callLater: " + component.type().name + " has no operation " + std::string(operation));
        return;
    }
    callLater(component, [op](Component& c) { op->call(c, 0); }, delaySeconds);
}

void World::callLater(Component& component, std::function<void(Component&)> call, float delaySeconds) {
    timers_.push_back(Timer{time_ + delaySeconds, seq_++, Ref<Component>(&component), std::move(call)});
}

void World::startFrameTask(Component& owner, FrameTask task) {
    if (task.done()) return;
    tasks_.push_back(Task{Ref<Component>(&owner), std::move(task), frame_});
}

void World::slideTo(SceneObject& object, float x, float seconds) {
    std::erase_if(slides_, [&](const Slide& s) { return s.object.handle() == object.handle(); });
    if (seconds <= 0) {
        object.setLocalX(x);
        return;
    }
    slides_.push_back(Slide{ObjRef(&object), object.localPosition().x, x, seconds, 0, frame_});
}

void World::loadScene(std::string name) { pendingScene_ = std::move(name); }

void World::callOverlayPass(OverlayPainter& painter) {
    refreshLists();
    scratch_ = overlaying_;
    for (Component* c : scratch_)
        if (c->started_ && c->isActiveAndLive()) c->overlay(painter);
}

void World::tapAt(Vec2 canvasPoint) { tapOn(hitTest(*this, canvasPoint)); }

void World::tapOn(SceneObject* hit) {
    activity_ = true;
    if (!hit) return;
    auto* button = hit->get<Button>();
    if (!button) return;
    std::erase_if(tapWatchers_, [](const auto& w) { return !w.first; });
    // A watcher may remove components while it is told; the list is walked by copy.
    auto watchers = tapWatchers_;
    for (auto& [owner, watcher] : watchers)
        if (owner && owner->isActiveAndLive()) watcher->beforeTap(*hit);
    button->press();
    for (auto& [owner, watcher] : watchers)
        if (owner && owner->isActiveAndLive()) watcher->afterTap(*hit);
}

void World::watchTaps(Component& owner, TapWatcher& watcher) {
    tapWatchers_.emplace_back(Ref<Component>(&owner), &watcher);
}

}  // namespace engine
