#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/handle.h"

namespace engine {

class Component;
class World;
struct TypeInfo;

// A thing in a scene: a name, a place in the hierarchy, a local position, rotation and size, its own
// active state and the components on it. Children are owned; removal goes through World::destroy.
class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    Handle handle() const { return handle_; }
    World& world() const { return *world_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    SceneObject& addChild(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> releaseChild(SceneObject& child);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Vec3 localPosition() const { return position_; }
    void setLocalPosition(Vec3 position);
    void setLocalX(float x);
    float rotationZ() const { return rotation_; }
    void setRotationZ(float degrees);
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    // Children of a clipping object draw and take taps only inside its rectangle.
    bool clipsChildren() const { return clip_; }
    void setClipsChildren(bool clip) { clip_ = clip; }

    // Canvas position of the object's centre: local positions added up the hierarchy.
    Vec2 canvasPosition() const;
    Rect canvasRect() const;
    // The rectangle around the object and everything below it, active or not, centred relative to
    // the object's own position; kept until something below it moves, resizes or changes shape.
    Rect subtreeBounds() const;

    bool keptAcrossScenes() const { return kept_; }
    void setKeptAcrossScenes() { kept_ = true; }
    // Marked by destroy: it still exists until the end of the frame but no longer counts as live.
    bool removing() const;
    // Marked itself, not through a parent.
    bool markedSelf() const { return marked_; }
    const std::string& sceneName() const { return scene_; }
    void setSceneName(std::string scene) { scene_ = std::move(scene); }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component& addComponent(std::unique_ptr<Component> component, const TypeInfo& type);
    Component* component(const TypeInfo& type) const;
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

private:
    friend class World;
    // This object's bounds and those of every object above it are to be taken anew.
    void boundsChanged();

    World* world_;
    std::string name_;
    Handle handle_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 position_{};
    Vec2 size_{100, 100};
    float rotation_ = 0;
    bool active_ = true;
    bool clip_ = false;
    bool kept_ = false;
    bool marked_ = false;
    mutable bool boundsStale_ = true;
    mutable Rect bounds_;
    std::string scene_;
};

}  // namespace engine
