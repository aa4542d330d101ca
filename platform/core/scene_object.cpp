/*
 * Builds the scene tree: an object owns its children and components, and the raw parent pointer
 * leads back up for questions that depend on ancestors, such as active state, removal and canvas
 * position. Changes of shape are reported to the world, whose component lists are gathered from
 * the tree. Subtree bounds are cached: a change marks the object and its ancestors stale, and the
 * next read recomputes only the stale parts.
 */
#include "platform/core/scene_object.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    handle_ = HandleTable::add(this);
}

SceneObject::~SceneObject() {
    // Children and components go first, so that their handles read empty before this one does.
    children_.clear();
    components_.clear();
    HandleTable::remove(handle_);
}

SceneObject& SceneObject::addChild(std::unique_ptr<SceneObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    boundsChanged();
    world_->hierarchyChanged();
    return *children_.back();
}

// Hands ownership back to the caller, or returns null when the object is not a direct child;
// deeper descendants are not searched.
std::unique_ptr<SceneObject> SceneObject::releaseChild(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    boundsChanged();
    world_->hierarchyChanged();
    return out;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

bool SceneObject::removing() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->marked_) return true;
    return false;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (active) world_->objectActivated();
    world_->markChanged();
}

void SceneObject::setLocalPosition(Vec3 position) {
    if (position_ == position) return;
    position_ = position;
    // Bounds are relative to the object's own position, so a move leaves its own cache valid and
    // only those above go stale.
    if (parent_) parent_->boundsChanged();
    world_->markChanged();
}

void SceneObject::setLocalX(float x) { setLocalPosition(Vec3{x, position_.y, position_.z}); }

void SceneObject::setRotationZ(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    // Neither the bounds nor the canvas position takes rotation into account, so no cache goes
    // stale here.
    world_->markChanged();
}

void SceneObject::setSize(Vec2 size) {
    size_ = size;
    boundsChanged();
    world_->markChanged();
}

Vec2 SceneObject::canvasPosition() const {
    Vec2 p{};
    for (const SceneObject* o = this; o; o = o->parent_) {
        p.x += o->position_.x;
        p.y += o->position_.y;
    }
    return p;
}

Rect SceneObject::canvasRect() const {
    Vec2 p = canvasPosition();
    return Rect{p.x, p.y, size_.x, size_.y};
}

void SceneObject::boundsChanged() {
    // A stale object's parents are stale already.
    for (SceneObject* o = this; o && !o->boundsStale_; o = o->parent_) o->boundsStale_ = true;
}

Rect SceneObject::subtreeBounds() const {
    if (!boundsStale_) return bounds_;
    // Edges start from the object's own rectangle, centred on 0. With a 100x100 object and a
    // childless 100x100 child at x = 80, the child spans 30 to 130, so the result runs from -50 to
    // 130: centre 40, width 180.
    float l = -size_.x / 2, r = size_.x / 2, b = -size_.y / 2, t = size_.y / 2;
    for (auto& c : children_) {
        Rect cb = c->subtreeBounds();
        float x = c->position_.x + cb.cx, y = c->position_.y + cb.cy;
        l = std::min(l, x - cb.w / 2);
        r = std::max(r, x + cb.w / 2);
        b = std::min(b, y - cb.h / 2);
        t = std::max(t, y + cb.h / 2);
    }
    bounds_ = Rect{(l + r) / 2, (b + t) / 2, r - l, t - b};
    boundsStale_ = false;
    return bounds_;
}

// The component keeps the address of the type, so the TypeInfo must outlive it.
Component& SceneObject::addComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
    component->object_ = this;
    component->type_ = &type;
    component->handle_ = HandleTable::add(component.get());
    components_.push_back(std::move(component));
    world_->hierarchyChanged();
    return *components_.back();
}

Component* SceneObject::component(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->type_ == &type) return c.get();
    return nullptr;
}

}  // namespace engine
