#include "platform/core/registry.h"

namespace game {

void registerAdsTypes(engine::Registry&) {}

}  // namespace game
