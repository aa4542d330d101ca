#include "room/kol_anime.h"

#include "platform/core/scene_object.h"
#include "scenes/views.h"
#include "state/flag_manager.h"

namespace game {

void PictureSequence::Anime1() {
    if (!flagSet(design_.pendingFlag)) return;
    for (const SequenceStep& step : design_.steps) callLater(step.op, step.delay);
}

void PictureSequence::runStep(std::size_t i) {
    const SequenceStep& step = design_.steps[i];
    if (step.hidesBed == 0) {
        showFinalView();
        clearFlag(design_.pendingFlag);
        return;
    }
    if (const engine::ObjRef& o = bed[static_cast<std::size_t>(step.hidesBed - 1)]) o->setActive(false);
}

void PictureSequence::showFinalView() { showView(PanelRooms, design_.finalView); }

}  // namespace game
