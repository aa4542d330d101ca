#pragma once
namespace engine {
class Registry;
}

namespace game {

// Every component type of the engine and the game, registered once at start.
void registerGameTypes(engine::Registry& registry);

}  // namespace game
