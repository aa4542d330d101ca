/*
 * Builds the room script mostly by registration: bind turns the views, the rule tables and the
 * item pages into named operations, each a small closure over its row or number. A rule's
 * operation goes through runRule, which makes a MovesHost for that call and lets rules::run call
 * back into it for flags, sounds, panels and frames. The endings take another path, endGame, which
 * finishes by destroying the component.
 */
#include "room/moves.h"

#include "ads/banners.h"
#include "inventory/item_pages.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "room/movement_rules.h"
#include "room/pickup_rules.h"
#include "room/use_rules.h"
#include "scenes/views.h"
#include "shell/audio_manager.h"
#include "state/fade_manager.h"
#include "state/flag_manager.h"
#include "state/save_data.h"

namespace game {
namespace {

// The rules act on the flag store, the sound service and this room's panels and frames.
class MovesHost final : public rules::RuleHost {
public:
    explicit MovesHost(Moves& moves) : moves_(moves) {}
    bool flag(int number) const override { return flagSet(number); }
    void writeFlag(int number, bool value) override { setFlag(number, value); }
    void sound(int effect) override { playSE(effect); }
    void view(int view) override { moves_.showView(view); }
    void page(int k) override { moves_.showPage(k); }
    void hideWaku(int item) override {
        // Items count from 1 and the array from 0, so item 3 has its frame at Waku[2]. A frame the
        // scene left out is skipped.
        if (const engine::ObjRef& frame = moves_.Waku[static_cast<std::size_t>(item - 1)]) frame->setActive(false);
    }

private:
    Moves& moves_;
};

template <std::size_t N>
constexpr bool hidesWaku(const std::array<rules::Rule, N>& table, int item) {
    for (const rules::Rule& rule : table) {
        if (rule.first.what == rules::Do::HideWaku && rule.first.n == item) return true;
        for (const rules::Branch& branch : rule.branches)
            for (const rules::Effect& e : branch.then)
                if (e.what == rules::Do::HideWaku && e.n == item) return true;
    }
    return false;
}

// Only the frames some rule hides are needed: the others are never touched here.
constexpr bool someRuleHidesWaku(int item) {
    return hidesWaku(rules::kMovementRules, item) || hidesWaku(rules::kPickupRules, item) ||
           hidesWaku(rules::kUseRules, item);
}

// The closures keep a reference to the row, not a copy, so a table passed here must live as long
// as the operations do, as kPickupRules does by being a namespace-scope constant.
template <std::size_t N>
void addRules(engine::TypeBuilder<Moves>& moves, const std::array<rules::Rule, N>& table) {
    for (const rules::Rule& rule : table) moves.opFn(std::string(rule.op), [&rule](Moves& m) { m.runRule(rule); });
}

}  // namespace

// The qualifier is needed: this member hides the free function of the same name, which also takes
// the panel.
void Moves::showView(int view) { game::showView(PanelRooms, view); }

void Moves::showPage(int k) { showItemPage(PanelItems, k); }

void Moves::runRule(const rules::Rule& rule) {
    MovesHost host(*this);
    rules::run(rule, host);
}

void Moves::GameEnding1() { endGame("ending1"); }

void Moves::GameEnding2() { endGame("ending2"); }

void Moves::endGame(const char* scene) {
    hideTopBanner();
    hideBottomBanner();
    if (FadeManager* fade = FadeManager::Instance()) fade->LoadLevel(scene, 3);
    playSE(17);
    // Kept as the last step, since nothing here may use the component once it is given up.
    world().destroy(*this);
}

void Moves::Save() { writeProgressRecord(); }

void Moves::bind(engine::TypeBuilder<Moves>& t) {
    t.field("PanelRooms", &Moves::PanelRooms).required().field("PanelItems", &Moves::PanelItems).required();
    for (int n = 1; n <= 10; ++n) {
        t.fieldAt("Waku" + std::to_string(n), [n](Moves& m) -> engine::ObjRef& { return m.Waku[n - 1]; });
        if (someRuleHidesWaku(n)) t.required();
    }
    for (int view = 1; view <= kViewCount; ++view) t.opFn(stageOperation(view), [view](Moves& m) { m.showView(view); });
    // operations() in next_screens.cpp lists the same tables. A table added only here would still
    // answer taps, but the screens its rules open would not be foreseen.
    addRules(t, rules::kMovementRules);
    addRules(t, rules::kPickupRules);
    addRules(t, rules::kUseRules);
    for (const ItemPage& page : kItemPages) t.opFn(pageOperationName(page), [k = page.k](Moves& m) { m.showPage(k); });
    t.op("GameEnding1", &Moves::GameEnding1);
    t.op("GameEnding2", &Moves::GameEnding2);
    t.op("Save", &Moves::Save);
}

}  // namespace game
