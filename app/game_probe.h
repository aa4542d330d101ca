#pragma once
// What the play-script harness reads of the game itself: the two flag stores and the room's layout.
// The game, the fuzzed plays and the monkey all run the harness with this one probe.
#include <optional>
#include <vector>

#include "app/room_layout.h"
#include "platform/core/world.h"
#include "platform/headless/harness.h"
#include "state/flag_manager.h"

namespace game {

template <class Service>
std::optional<std::vector<bool>> flagsOf() {
    if (!engine::World::hasCurrent()) return std::nullopt;
    auto* service = engine::World::current().findByType<Service>();
    if (!service) return std::nullopt;
    return std::vector<bool>(service->flags.begin(), service->flags.end());
}

inline engine::GameProbe gameProbe() { return engine::GameProbe{flagsOf<FlagManager>, flagsOf<GdManager>, roomLayout()}; }

}  // namespace game
