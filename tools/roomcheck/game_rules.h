#pragma once
// The game's own code for the room script's rules, the dial locks' answers and the timed sequences,
// run on the checker's record of a state: whatever the game would do to the flags and the panels,
// the checker's transition does too.
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/roomcheck/state_bits.h"
#include "tools/roomcheck/tables.h"

namespace roomcheck {

// What one call of the game's code did, besides the flags it wrote.
struct Effects {
    bool sound = false;
    int view = 0;             // 0: the room panel stays where it is
    std::optional<int> page;  // the item page it showed last
    std::vector<int> beds;    // the beds (1..) a sequence hid
    bool scheduled = false;   // a sequence set its steps going
    bool opened = false;      // a lock took its answer
};

class GameRules {
public:
    // `bitOf`: flag number to bit; a flag without a bit reads clear and its writes are dropped.
    GameRules(const Tables& tables, const std::vector<int>& bitOf) : t_(tables), bitOf_(bitOf) {}

    Effects rule(int rule, Bits& flags) const;
    // The answer control with the lock's combination on its dials.
    Effects answer(int lock, Bits& flags) const;
    Effects start(int sequence, Bits& flags) const;
    // Every step of the timetable, in its order: the sequence played to its end.
    Effects finish(int sequence, Bits& flags) const;
    // The dial taps from the dials' first values to the combination.
    int codeTaps(int lock) const;

private:
    const Tables& t_;
    const std::vector<int>& bitOf_;
};

}  // namespace roomcheck
