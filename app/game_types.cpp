#include "app/game_types.h"

#include "platform/core/builtin.h"
#include "platform/core/registry.h"

namespace game {

void registerStateTypes(engine::Registry& r);
void registerSceneTypes(engine::Registry& r);
void registerShellTypes(engine::Registry& r);
void registerRoomTypes(engine::Registry& r);
void registerInventoryTypes(engine::Registry& r);
void registerLockTypes(engine::Registry& r);
void registerAdsTypes(engine::Registry& r);

void registerGameTypes(engine::Registry& registry) {
    engine::registerBuiltinTypes(registry);
    registerStateTypes(registry);
    registerSceneTypes(registry);
    registerShellTypes(registry);
    registerRoomTypes(registry);
    registerInventoryTypes(registry);
    registerLockTypes(registry);
    registerAdsTypes(registry);
}

}  // namespace game
