#include "platform/core/registry.h"

namespace game {

void registerLockTypes(engine::Registry&) {}

}  // namespace game
