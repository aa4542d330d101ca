/*
 * Connects the timetable functions startSequence and runSequenceStep to one PictureSequence.
 * Anime1 and runStep each build a host for the length of their own call, and it holds only
 * references, so no progress is kept in it between steps.
 */
#include "room/kol_anime.h"

#include "platform/core/scene_object.h"
#include "room/sequence_steps.h"
#include "scenes/views.h"
#include "state/flag_manager.h"

namespace game {
namespace {

// A sequence acts on the flag store, its component's delayed calls, its beds and the room panel.
class PictureSequenceHost final : public SequenceHost {
public:
    PictureSequenceHost(PictureSequence& sequence, const SequenceDesign& design) : sequence_(sequence), design_(design) {}
    bool flag(int number) const override { return flagSet(number); }
    // The qualifier matters: a plain clearFlag would find this member and call itself without end.
    void clearFlag(int number) override { game::clearFlag(number); }
    // The delayed call goes by the step's op name, which bindSequence ties to runStep: "mo3" comes
    // back as runStep(2).
    void schedule(std::size_t step, float delay) override { sequence_.callLater(design_.steps[step].op, delay); }
    void hideBed(int n) override {
        if (const engine::ObjRef& o = sequence_.bed[static_cast<std::size_t>(n - 1)]) o->setActive(false);
    }
    void view(int view) override { showView(sequence_.PanelRooms, view); }

private:
    PictureSequence& sequence_;
    const SequenceDesign& design_;
};

}  // namespace

void PictureSequence::Anime1() {
    PictureSequenceHost host(*this, design_);
    startSequence(design_, host);
}

void PictureSequence::runStep(std::size_t i) {
    PictureSequenceHost host(*this, design_);
    runSequenceStep(design_, i, host);
}

void PictureSequence::showFinalView() { showView(PanelRooms, design_.finalView); }

}  // namespace game
