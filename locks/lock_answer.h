#pragma once
// What a dial lock's dials and answer do, apart from the component that shows them: the lock
// component runs it on the running game, the room checker on its own record of a state, so both
// follow one piece of code.
#include <span>

#include "locks/dial_lock.h"

namespace game {

// What an answer acts on: the flag store, the sound effects and the room panel.
class LockHost {
public:
    virtual ~LockHost() = default;
    virtual bool flag(int number) const = 0;
    virtual void setFlag(int number) = 0;
    virtual void sound(int effect) = 0;
    virtual void view(int view) = 0;
};

// The value a dial shows after one tap: the next within its range, after the last the first again.
int nextDialValue(const DialRange& range, int value);

// Tests the dials against the combination and the lock's extra condition: on success plays sound
// 4, sets the lock's flag where it has one, shows its view and returns true; otherwise plays sound
// 5 and changes nothing.
bool answer(const LockDesign& design, std::span<const int> dials, LockHost& host);

}  // namespace game
