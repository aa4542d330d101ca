#pragma once
// Marks the object that shows a lock's code (in a view or on an item page). It does nothing in the
// game; the room checker reads it to know when a player can know a code.
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace game {

class Clue : public engine::Component {
public:
    static void bind(engine::TypeBuilder<Clue>& t) { t.field("lock", &Clue::lock).required(); }
    std::string lock;  // the lock component whose code this object shows (required)
};

}  // namespace game
