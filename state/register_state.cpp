#include "platform/core/registry.h"
#include "state/fade_manager.h"
#include "state/flag_manager.h"

namespace game {

void registerStateTypes(engine::Registry& r) {
    engine::TypeBuilder<FlagManager>(r, "FlagManager").op("ResetFlags", &FlagManager::ResetFlags);
    engine::TypeBuilder<GdManager>(r, "GdManager").op("ResetFlags", &GdManager::ResetFlags);
    engine::TypeBuilder<FadeManager>(r, "FadeManager");
}

}  // namespace game
