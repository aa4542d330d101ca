#pragma once
#include <array>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

// The room script: the view operations STAGE001..STAGE120 and the room's save.
class Moves : public engine::Component {
public:
    void showView(int view);
    void Save();

    engine::ObjRef PanelRooms;
    engine::ObjRef PanelItems;
    std::array<engine::ObjRef, 10> Waku;  // Waku1..Waku10, the slots' selection frames
};

}  // namespace game
