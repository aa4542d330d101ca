/*
 * Steps a dial within its range and judges an answer, reaching the game only through the host.
 */
#include "locks/lock_answer.h"

namespace game {
namespace {

bool extraHolds(const LockDesign& design, const LockHost& host) {
    switch (design.extra) {
        case Extra::None: return true;
        case Extra::FlagSet: return host.flag(design.extraFlag);
        case Extra::FlagClear: return !host.flag(design.extraFlag);
    }
    return false;
}

}  // namespace

// In the range 4 to 7, 6 gives 7 and 7 gives 4.
int nextDialValue(const DialRange& range, int value) { return value + 1 > range.last ? range.first : value + 1; }

bool answer(const LockDesign& design, std::span<const int> dials, LockHost& host) {
    bool right = dials.size() == static_cast<std::size_t>(design.dials);
    // A wrong count of dials leaves `right` false, so nothing is indexed.
    for (std::size_t i = 0; i < dials.size() && right; ++i) right = dials[i] == design.combination[i];
    if (!right || !extraHolds(design, host)) {
        host.sound(5);
        return false;
    }
    host.sound(4);
    // kBox1 wants the flag it sets here to be clear, so a second right answer fails while that
    // flag stays set.
    if (design.setsFlag >= 0) host.setFlag(design.setsFlag);
    host.view(design.view);
    return true;
}

}  // namespace game
