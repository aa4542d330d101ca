#include "platform/core/registry.h"

namespace game {

void registerInventoryTypes(engine::Registry&) {}

}  // namespace game
