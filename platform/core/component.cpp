/*
 * Answers a component's questions about its own life and hands its delayed calls and removal to
 * the world.
 */
#include "platform/core/component.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace engine {

Component::~Component() { HandleTable::remove(handle_); }

// Reached through the object, so the component must be attached first: `object_` starts out null.
World& Component::world() const { return object_->world(); }

bool Component::removing() const { return marked_ || object_->removing(); }

bool Component::isActiveAndLive() const { return !removing() && object_->activeInHierarchy(); }

void Component::callLater(std::string_view operation, float delaySeconds) {
    world().callLater(*this, operation, delaySeconds);
}

void Component::callLater(std::function<void(Component&)> call, float delaySeconds) {
    world().callLater(*this, std::move(call), delaySeconds);
}

void Component::destroySelf() { world().destroy(*this); }

}  // namespace engine
