#include "room/room_states.h"

#include "platform/core/scene_object.h"

namespace game {

void RoomStates::update() {
    for (const StateRow& row : rows)
        if (row.object) row.object->setActive(row.when.holds());
}

}  // namespace game
