#include "platform/core/registry.h"
#include "scenes/scene_controllers.h"

namespace game {

// The types of this folder; each binds its fields and operations beside its class.
void registerSceneTypes(engine::Registry& r) {
    engine::bindType<splashMove>(r, "splashMove");
    engine::bindType<MovesTitle>(r, "MovesTitle");
    engine::bindType<MoveEnd>(r, "MoveEnd");
    engine::bindType<EndSystem>(r, "EndSystem");
}

}  // namespace game
