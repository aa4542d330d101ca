#pragma once
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

// The item panel's controls: open the selected item's first page, and turn between pages.
class MoveAboutItems : public engine::Component {
public:
    static void bind(engine::TypeBuilder<MoveAboutItems>& t);
    // OpenItem<n>: only while item n is selected and taken from the room.
    void openItem(int item);
    void showPage(int k);

    engine::ObjRef PanelItems;  // required
};

}  // namespace game
