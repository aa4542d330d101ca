/*
 * Switches the rows' objects in two passes, first gathering the wanted ones, then setting every
 * row's object to match.
 */
#include "room/room_states.h"

#include <algorithm>

#include "locks/dial_lock.h"
#include "platform/core/scene_object.h"

namespace game {

namespace {

bool holds(const StateRow& row) {
    if (!row.when.holds()) return false;
    return !row.lock || row.lock->opened() == row.lockOpened;
}

}  // namespace

void RoomStates::update() {
    shown_.clear();
    for (const StateRow& row : rows)
        if (row.object && holds(row)) shown_.push_back(row.object.get());
    // An object with two rows of which one holds is found in shown_ both times, so the failing row
    // cannot hide it.
    for (const StateRow& row : rows)
        if (row.object)
            row.object->setActive(std::find(shown_.begin(), shown_.end(), row.object.get()) != shown_.end());
}

}  // namespace game
