#include <string>

#include "inventory/item_pages.h"
#include "platform/core/registry.h"
#include "room/clue.h"
#include "room/kol_anime.h"
#include "room/movement_rules.h"
#include "room/moves.h"
#include "room/pickup_rules.h"
#include "room/use_rules.h"
#include "scenes/views.h"

namespace game {
namespace {

template <std::size_t N>
void addRules(engine::TypeBuilder<Moves>& moves, const std::array<rules::Rule, N>& table) {
    for (const rules::Rule& rule : table) moves.opFn(std::string(rule.op), [&rule](Moves& m) { m.runRule(rule); });
}

template <class T>
void registerSequence(engine::Registry& r, const char* name, const char* stage, void (T::*showFinal)()) {
    engine::TypeBuilder<T> t(r, name);
    t.fieldAt("PanelRooms", [](T& c) -> engine::ObjRef& { return c.PanelRooms; });
    const SequenceDesign& design = T::kDesign;
    for (int n = 1; n <= design.beds; ++n)
        t.fieldAt("bed" + std::to_string(n), [n](T& c) -> engine::ObjRef& { return c.bed[static_cast<std::size_t>(n - 1)]; });
    t.op("Anime1", &T::Anime1);
    for (std::size_t i = 0; i < design.steps.size(); ++i)
        t.opFn(std::string(design.steps[i].op), [i](T& c) { c.runStep(i); }, false);
    t.op(stage, showFinal);
}

}  // namespace

void registerRoomTypes(engine::Registry& r) {
    engine::TypeBuilder<Moves> moves(r, "Moves");
    moves.field("PanelRooms", &Moves::PanelRooms).field("PanelItems", &Moves::PanelItems);
    for (int n = 1; n <= 10; ++n)
        moves.fieldAt("Waku" + std::to_string(n), [n](Moves& m) -> engine::ObjRef& { return m.Waku[n - 1]; });
    for (int view = 1; view <= kViewCount; ++view) moves.opFn(stageOperation(view), [view](Moves& m) { m.showView(view); });
    addRules(moves, rules::kMovementRules);
    addRules(moves, rules::kPickupRules);
    addRules(moves, rules::kUseRules);
    for (const ItemPage& page : kItemPages) moves.opFn(pageOperationName(page), [k = page.k](Moves& m) { m.showPage(k); });
    moves.op("GameEnding1", &Moves::GameEnding1);
    moves.op("GameEnding2", &Moves::GameEnding2);
    moves.op("Save", &Moves::Save);

    engine::TypeBuilder<Clue>(r, "Clue").field("lock", &Clue::lock);

    registerSequence<KolAnime1>(r, "KolAnime1", "STAGE065", &KolAnime1::STAGE065);
    registerSequence<KolAnime2>(r, "KolAnime2", "STAGE074", &KolAnime2::STAGE074);
}

}  // namespace game
