/*
 * Compares the current world with fixed rules and returns a sentence for each breach, changing
 * nothing in the game. The selection flags come first, as they need just the flag service; the
 * frames and the two panels are looked at once a Moves component is found. Panel positions are
 * turned into a view or page number by dividing by the spacing, within a small slack. The filter
 * for error lines works on the text alone.
 */
#include "tools/monkey/room_invariants.h"

#include <cmath>
#include <string>

#include "inventory/item_pages.h"
#include "platform/core/draw_list.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "room/moves.h"
#include "scenes/views.h"
#include "state/flag_manager.h"

namespace monkey {
namespace {

constexpr float kSlack = 0.01f;
constexpr int kFirstSelectionFlag = 11;  // flag 10+n: slot n selected
constexpr int kSlots = 10;

// A NaN compares false here, so such a coordinate counts as out of place.
bool near(float a, float b) { return std::fabs(a - b) <= kSlack; }

std::string at(const engine::Vec3& p) {
    std::string text = "(";
    text.append(std::to_string(p.x)).append(", ").append(std::to_string(p.y)).append(", ");
    return text.append(std::to_string(p.z)).append(")");
}

// The whole number k with x = k * spacing, or -1 when x lies between.
int step(float x, float spacing) {
    // With spacing 100, x = 200.005 gives 2, while x = 250 rounds to 3, lies 50 away from 300 and
    // gives -1. An x of -100 gives -1 too, so callers must reject every negative result.
    const float k = std::round(x / spacing);
    return near(x, k * spacing) ? static_cast<int>(k) : -1;
}

}  // namespace

std::vector<std::string> brokenRules() {
    std::vector<std::string> broken;
    if (!engine::World::hasCurrent()) return broken;
    engine::World& world = engine::World::current();
    game::FlagManager* flagService = world.findByType<game::FlagManager>();
    if (!flagService) return broken;
    const auto& flags = flagService->flags;

    int selected = 0;
    // The index runs from 11 for slot 1 to 20 for slot 10.
    for (int n = 1; n <= kSlots; ++n) selected += flags[kFirstSelectionFlag - 1 + n] ? 1 : 0;
    if (selected > 1) broken.push_back(std::to_string(selected) + " of the selection flags 11-20 are set");

    game::Moves* moves = world.findByType<game::Moves>();
    if (!moves) return broken;
    for (int n = 1; n <= kSlots; ++n) {
        const engine::SceneObject* frame = moves->Waku[n - 1].get();
        const bool flag = flags[kFirstSelectionFlag - 1 + n];
        // The frame's own switch is compared, so the rule holds even while a parent hides it.
        if (frame && frame->activeSelf() != flag)
            broken.push_back("frame " + std::to_string(n) + " is " + (frame->activeSelf() ? "shown" : "hidden") +
                             " while flag " + std::to_string(10 + n) + " is " + (flag ? "set" : "clear"));
    }
    if (const engine::SceneObject* rooms = moves->PanelRooms.get()) {
        const engine::Vec3 p = rooms->localPosition();
        // The room panel moves left to show later views: view 2 stands at x = -2 * kViewSpacing,
        // hence the sign.
        const int k = step(-p.x, game::kViewSpacing);
        if (k < 0 || k >= game::kViewCount || !near(p.y, 0) || !near(p.z, 0))
            broken.push_back("the room panel stands at " + at(p) + ", not on a view");
        int shown = 0;
        for (const auto& view : rooms->children())
            if (view->activeInHierarchy() && engine::visibleOnCanvas(*view)) ++shown;
        // A hidden panel makes its views inactive too, so a count of zero is no breach then.
        if (rooms->activeInHierarchy() && shown != 1) broken.push_back(std::to_string(shown) + " views are shown in the room");
    }
    if (const engine::SceneObject* items = moves->PanelItems.get()) {
        const engine::Vec3 p = items->localPosition();
        const int k = step(p.x, game::kPageSpacing);
        // The closed position need not be a multiple of the page spacing, so it is accepted apart
        // from the pages.
        const bool closed = near(p.x, game::kItemPanelClosedX);
        if ((!closed && (k < 0 || k >= game::kPageCount)) || !near(p.y, 0) || !near(p.z, 0))
            broken.push_back("the item panel stands at " + at(p) + ", neither closed nor on a page");
    }
    return broken;
}

bool expectedErrorLine(const std::string& line) {
    const std::string tail = "is nothing";
    // The first space must be the one inside the tail, so a single word runs straight into it:
    // "adsis nothing" has 13 characters and its first space at 13 - 10 + 2 = 5, but "ads is
    // nothing" is refused.
    return line.size() > tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0 &&
           line.find(' ') == line.size() - tail.size() + 2;
}

}  // namespace monkey
