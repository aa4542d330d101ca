#pragma once
// The room's pictures and hot spots that belong to some states only: an object is active exactly
// while one of its rows holds (a row: a flag condition, and perhaps a lock opened or not). Like the pictures that give way, it follows the flags by
// polling, so a continued game shows the room as the saved flags left it.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "room/flag_rows.h"

namespace game {

class RoomStates : public engine::Component {
public:
    static void bind(engine::TypeBuilder<RoomStates>& t) { t.field("rows", &RoomStates::rows); }
    void update() override;
    // Only mirrors the flags: nothing to do while they stay as they are.
    double secondsUntilWork() const override { return engine::kNoDueWork; }

    std::vector<StateRow> rows;

private:
    std::vector<const engine::SceneObject*> shown_;
};

}  // namespace game
