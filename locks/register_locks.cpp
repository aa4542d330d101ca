#include "locks/dial_lock.h"
#include "platform/core/registry.h"

namespace game {

// The types of this folder; each binds its fields and operations beside its class.
void registerLockTypes(engine::Registry& r) {
    engine::bindType<Kolbox1Answer>(r, "Kolbox1Answer");
    engine::bindType<Kolbox2Answer>(r, "Kolbox2Answer");
    engine::bindType<Kolbox3Answer>(r, "Kolbox3Answer");
    engine::bindType<Kolbox4Answer>(r, "Kolbox4Answer");
    engine::bindType<Kolbox5Answer>(r, "Kolbox5Answer");
}

}  // namespace game
