#pragma once
// The base of the game's services: a class-wide accessor that finds the single component of a type
// in the loaded scenes, keeps it, and reports when there is none.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"

namespace game {

template <class T>
class SceneSingleton : public engine::Component {
public:
    // The component of type T, or null after logging "<type>is nothing". Searches only while the
    // kept reference is empty (never set, or its component removed).
    static T* Instance() {
        engine::World& world = engine::World::current();
        if (!instance_) instance_ = engine::Ref<T>(world.findByType<T>());
        if (!instance_) world.platform().logError(world.registry().of<T>().name + "is nothing");
        return instance_.get();
    }

protected:
    // The first copy stays for the whole run; a later copy removes only this component. True for
    // the copy that stays.
    bool keepFirstComponent() {
        if (Instance() != this) {
            world().destroy(*this);
            return false;
        }
        world().keepAcrossScenes(object());
        return true;
    }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace game
