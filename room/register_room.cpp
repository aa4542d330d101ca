#include "platform/core/registry.h"
#include "room/captions.h"
#include "room/clue.h"
#include "room/kol_anime.h"
#include "room/moves.h"
#include "room/room_states.h"

namespace game {

// The types of this folder; each binds its fields and operations beside its class.
void registerRoomTypes(engine::Registry& r) {
    engine::bindType<Moves>(r, "Moves");
    engine::bindType<Clue>(r, "Clue");
    engine::bindType<KolAnime1>(r, "KolAnime1");
    engine::bindType<KolAnime2>(r, "KolAnime2");
    engine::bindType<RoomStates>(r, "RoomStates");
    engine::bindType<Captions>(r, "Captions");
}

}  // namespace game
