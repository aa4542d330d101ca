#pragma once
// The screen follows the flags by polling, once per frame: the inventory icons both ways, and the
// pictures on item pages and in the room that give way once their flags are set (never shown
// again until the scene is loaded anew).
#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "state/flags.h"

namespace game {

// Icon n shows while item n is held and not used up.
class IconShowDel : public engine::Component {
public:
    static void bind(engine::TypeBuilder<IconShowDel>& t);
    void update() override;
    // Only mirrors the flags: nothing to do while they stay as they are.
    double secondsUntilWork() const override { return engine::kNoDueWork; }
    void showIcon(int item);  // Icon<n>SD

    std::array<engine::ObjRef, 10> Item;  // Item1..Item10, all required

private:
    bool settled_ = false;  // the first pass, as the scene comes up, has run
};

inline constexpr int kNever = -1;

struct PagePictureRule {
    std::string_view op;
    std::string_view field;
    int hiddenOnce;  // flag; kNever: the operation changes nothing
};

inline constexpr std::array<PagePictureRule, 8> kPagePictureRules{{
    {"ITEM01_1", "Icon1_1", flags::Item2Taken},
    {"ITEM02_1", "Icon2_1", flags::Item4Taken},
    {"ITEM03_1", "Icon3_1", flags::Item6Taken},
    {"ITEM04_1", "Icon4_1", flags::Item8Taken},
    {"ITEM06_1", "Icon6_1", flags::Item6get2daskDone},
    {"ITEM07_1", "Icon7_1", kNever},
    {"ITEM09_1", "Icon9_1", kNever},
    {"ITEM09_2", "Icon9_2", flags::Item7Applied},
}};

class ItemIcon : public engine::Component {
public:
    static void bind(engine::TypeBuilder<ItemIcon>& t);
    void update() override;
    // Only mirrors the flags: nothing to do while they stay as they are.
    double secondsUntilWork() const override { return engine::kNoDueWork; }
    void apply(std::size_t rule);  // one row of kPagePictureRules

    // In the order of the rules; required where its rule hides it.
    std::array<engine::ObjRef, kPagePictureRules.size()> Icon;
};

struct RoomPictureRule {
    std::string_view op;
    int flag;
    std::array<int, 2> kesi;  // Kesi<n> hidden in this order; 0: none
};

inline constexpr std::array<RoomPictureRule, 7> kRoomPictureRules{{
    {"Del1Kol", flags::Item3Applied, {1, 0}},
    {"Del2Kol", flags::View4Reached, {2, 0}},
    {"Del3Kol", flags::Item6Applied, {3, 4}},
    {"Del4Kol", flags::PairOneSolved, {5, 6}},
    {"Del5Kol", flags::Item10Applied, {7, 0}},
    {"Del6Kol", flags::Item8Applied, {8, 0}},
    {"Del7Kol", flags::PairTwoSolved, {9, 10}},
}};

class ImageDel : public engine::Component {
public:
    static void bind(engine::TypeBuilder<ImageDel>& t);
    void update() override;
    // Only mirrors the flags: nothing to do while they stay as they are.
    double secondsUntilWork() const override { return engine::kNoDueWork; }
    void apply(std::size_t rule);  // one row of kRoomPictureRules

    std::array<engine::ObjRef, 10> Kesi;  // Kesi1..Kesi10; required where a rule hides it
};

}  // namespace game
