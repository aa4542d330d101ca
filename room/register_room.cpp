#include <cstdio>
#include <string>

#include "platform/core/registry.h"
#include "room/moves.h"
#include "scenes/views.h"

namespace game {
namespace {

std::string stageName(int view) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "STAGE%03d", view);
    return buf;
}

}  // namespace

void registerRoomTypes(engine::Registry& r) {
    engine::TypeBuilder<Moves> moves(r, "Moves");
    moves.field("PanelRooms", &Moves::PanelRooms).field("PanelItems", &Moves::PanelItems);
    for (int n = 1; n <= 10; ++n)
        moves.fieldAt("Waku" + std::to_string(n), [n](Moves& m) -> engine::ObjRef& { return m.Waku[n - 1]; });
    for (int view = 1; view <= kViewCount; ++view) moves.opFn(stageName(view), [view](Moves& m) { m.showView(view); });
    moves.op("Save", &Moves::Save);
}

}  // namespace game
