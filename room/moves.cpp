#include "room/moves.h"

#include "scenes/views.h"
#include "state/save_data.h"

namespace game {

void Moves::showView(int view) { game::showView(PanelRooms, view); }

void Moves::Save() { writeProgressRecord(); }

}  // namespace game
