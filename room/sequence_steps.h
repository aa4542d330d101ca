#pragma once
// What a timed picture sequence does, apart from the component that carries it: the sequence
// component runs it on the running game, the room checker on its own record of a state, so both
// follow one piece of code.
#include <cstddef>

#include "room/kol_anime.h"

namespace game {

// What a sequence acts on: the flag store, the delayed calls, its beds and the room panel.
class SequenceHost {
public:
    virtual ~SequenceHost() = default;
    virtual bool flag(int number) const = 0;
    virtual void clearFlag(int number) = 0;
    virtual void schedule(std::size_t step, float delay) = 0;  // step i, `delay` seconds from now
    virtual void hideBed(int bed) = 0;                          // bed1..
    virtual void view(int view) = 0;
};

// Anime1: every step of the timetable at once, but only while the sequence's flag is set.
void startSequence(const SequenceDesign& design, SequenceHost& host);

// Step i (from 0): hides its bed, or as the last shows the final view and clears the flag.
void runSequenceStep(const SequenceDesign& design, std::size_t i, SequenceHost& host);

}  // namespace game
