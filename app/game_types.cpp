/*
 * Registers the component types in one pass: first the country names are handed to the engine,
 * then come the engine's own types, then those of each game folder.
 */
#include "app/game_types.h"

#include "ads/listed_countries.h"
#include "platform/core/builtin.h"
#include "platform/core/registry.h"
#include "platform/services/country_data.h"

namespace game {

// Declared here instead of through headers, so a new folder needs both a declaration here and a
// call below; a definition with another signature fails at link time.
void registerStateTypes(engine::Registry& r);
void registerSceneTypes(engine::Registry& r);
void registerShellTypes(engine::Registry& r);
void registerRoomTypes(engine::Registry& r);
void registerInventoryTypes(engine::Registry& r);
void registerLockTypes(engine::Registry& r);
void registerAdsTypes(engine::Registry& r);

void registerGameTypes(engine::Registry& registry) {
    // Before any scene is built: the consent screen's drop-down reads the names.
    engine::useCountryNames(game::kCountryNames);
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
