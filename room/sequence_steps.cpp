/*
 * Queues a timed sequence's steps together when its pending flag is set, then carries them out
 * singly by index.
 */
#include "room/sequence_steps.h"

namespace game {

void startSequence(const SequenceDesign& design, SequenceHost& host) {
    if (!host.flag(design.pendingFlag)) return;
    for (std::size_t i = 0; i < design.steps.size(); ++i) host.schedule(i, design.steps[i].delay);
}

void runSequenceStep(const SequenceDesign& design, std::size_t i, SequenceHost& host) {
    const SequenceStep& step = design.steps[i];
    // A hidesBed of 0 marks the closing step; other steps stop here.
    if (step.hidesBed != 0) {
        host.hideBed(step.hidesBed);
        return;
    }
    host.view(design.finalView);
    host.clearFlag(design.pendingFlag);
}

}  // namespace game
