// The screens a tap on the room's hot spots would show: each shown hot spot's operation is run as
// the game would run it, on a copy of the flags it writes, and the views and pages it would show
// are given to the window as regions of the canvas.
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "inventory/item_pages.h"
#include "platform/core/builtin.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "room/movement_rules.h"
#include "room/moves.h"
#include "room/pickup_rules.h"
#include "room/use_rules.h"
#include "scenes/views.h"
#include "state/flag_manager.h"

namespace game {
namespace {

// Reads the flag store and keeps what the rule writes to itself; notes the views and pages shown.
class ForeseeingHost final : public rules::RuleHost {
public:
    bool flag(int number) const override {
        auto it = written_.find(number);
        return it != written_.end() ? it->second : flagSet(number);
    }
    void writeFlag(int number, bool value) override { written_[number] = value; }
    void sound(int) override {}
    void view(int view) override { views.push_back(view); }
    void page(int k) override { pages.push_back(k); }
    void hideWaku(int) override {}

    std::vector<int> views, pages;

private:
    std::map<int, bool> written_;
};

// What an operation of the room script shows: a rule's outcome, or one view or page.
struct Opens {
    const rules::Rule* rule = nullptr;
    int view = 0;
    std::optional<int> page;
};

template <std::size_t N>
void addRules(std::unordered_map<std::string, Opens>& to, const std::array<rules::Rule, N>& table) {
    for (const rules::Rule& rule : table) to[std::string(rule.op)].rule = &rule;
}

const std::unordered_map<std::string, Opens>& operations() {
    static const std::unordered_map<std::string, Opens> table = [] {
        std::unordered_map<std::string, Opens> t;
        for (int view = 1; view <= kViewCount; ++view) t[stageOperation(view)].view = view;
        addRules(t, rules::kMovementRules);
        addRules(t, rules::kPickupRules);
        addRules(t, rules::kUseRules);
        for (const ItemPage& page : kItemPages) t[pageOperationName(page)].page = page.k;
        return t;
    }();
    return table;
}

// Where the panel's child at `panelX` (the panel's place that shows it) stands on the canvas now.
engine::Rect childRegion(const engine::ObjRef& panel, float panelX) {
    engine::Rect r = panel->canvasRect();
    r.cx -= panelX;
    return r;
}

}  // namespace

void Moves::nextScreens(std::vector<engine::Rect>& regions) const {
    if (!PanelRooms || !PanelItems) return;
    // The walls beside come first (a hot spot that only shows a view, as the arrows do), then what
    // the rules would show, the close-ups and pages.
    std::vector<engine::Rect> ruled;
    // Found by its type, not cast from every component of every object in the room.
    const engine::TypeInfo& buttonType = world().registry().of<engine::Button>();
    world().forEachObject([&](engine::SceneObject& o) {
        const auto* button = static_cast<const engine::Button*>(o.component(buttonType));
        if (!button || !button->onTap || button->onTap.target.get() != this || !o.activeInHierarchy() ||
            o.canvasRect().intersect(engine::kCanvasRect).empty())
            return;
        auto it = operations().find(button->onTap.operation->name);
        if (it == operations().end()) return;
        const Opens& opens = it->second;
        if (opens.view) regions.push_back(childRegion(PanelRooms, viewPanelX(opens.view)));
        if (opens.page) ruled.push_back(childRegion(PanelItems, pagePanelX(*opens.page)));
        if (!opens.rule) return;
        ForeseeingHost host;
        rules::run(*opens.rule, host);
        for (int view : host.views) ruled.push_back(childRegion(PanelRooms, viewPanelX(view)));
        for (int k : host.pages) ruled.push_back(childRegion(PanelItems, pagePanelX(k)));
    });
    regions.insert(regions.end(), ruled.begin(), ruled.end());
}

}  // namespace game
