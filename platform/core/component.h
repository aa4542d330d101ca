#pragma once
#include <functional>
#include <limits>
#include <type_traits>
#include <string>
#include <string_view>

#include "platform/core/handle.h"

namespace engine {

class SceneObject;
class World;
class SoundPlayer;
class OverlayPainter;
struct TypeInfo;

template <class T>
class TypeBuilder;

// Seconds until the next due work when nothing else happens: none pending at all.
inline constexpr double kNoDueWork = std::numeric_limits<double>::infinity();

// Everything on a scene object is a component. The world calls the entry points below; the game's
// components override the ones they need.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // When its object comes alive, before any component of that scene starts.
    virtual void created() {}
    // Once, before its first frame.
    virtual void start() {}
    virtual void update() {}
    // For a component with per-frame work: how soon that work can change anything when nothing
    // else happens. 0 (the default) is every frame; kNoDueWork is a check that only mirrors state
    // other work changes; otherwise the seconds until its next timed step.
    virtual double secondsUntilWork() const { return 0; }
    // Drawn over everything, every frame.
    virtual void overlay(OverlayPainter&) {}
    // The app goes to the background (true) or returns from it (false).
    virtual void paused(bool) {}
    // The component's own music player, if it has one (read by the play-script harness).
    virtual SoundPlayer* musicPlayer() { return nullptr; }

    SceneObject& object() const { return *object_; }
    World& world() const;
    const TypeInfo& type() const { return *type_; }
    Handle handle() const { return handle_; }
    // Marked for removal, itself or through its object.
    bool removing() const;
    // Live, not marked, and on an object that is active in the hierarchy.
    bool isActiveAndLive() const;

    // Platform operations on this component, as the game's rules name them. A delayed call by name
    // is resolved when it is asked for; one by member needs no name at all.
    void callLater(std::string_view operation, float delaySeconds);
    template <class T>
    void callLater(void (T::*operation)(), float delaySeconds) {
        static_assert(std::is_base_of_v<Component, T>);
        callLater([operation](Component& c) { (static_cast<T&>(c).*operation)(); }, delaySeconds);
    }
    void callLater(std::function<void(Component&)> call, float delaySeconds);
    void destroySelf();

private:
    friend class SceneObject;
    friend class World;
    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    Handle handle_{};
    bool created_ = false;
    bool started_ = false;
    bool marked_ = false;
};

}  // namespace engine
