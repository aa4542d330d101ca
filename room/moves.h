#pragma once
#include <array>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/next_screens.h"
#include "room/rule.h"

namespace game {

// The room script: the view operations STAGE001..STAGE120, the movement, pick-up and use rules
// (tables in movement_rules.h, pickup_rules.h, use_rules.h), the item-page operations, the two
// endings and the room's save. It tells the window which views and pages a tap on a shown hot spot
// opens (next_screens.cpp).
class Moves : public engine::Component, public engine::NextScreens {
public:
    static void bind(engine::TypeBuilder<Moves>& t);
    void showView(int view);
    void showPage(int k);
    void runRule(const rules::Rule& rule);
    void GameEnding1();
    void GameEnding2();
    void Save();
    void nextScreens(std::vector<engine::Rect>& regions) const override;

    // A scene must give both panels and every frame a rule hides.
    engine::ObjRef PanelRooms;
    engine::ObjRef PanelItems;
    std::array<engine::ObjRef, 10> Waku;  // Waku1..Waku10, the slots' selection frames

private:
    void endGame(const char* scene);
};

}  // namespace game
