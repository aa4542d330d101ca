// The room model compiled to masks on the state's bits, once before the search.
#include "tools/roomcheck/explorer.h"

namespace roomcheck {

// Turns the room model into bit masks once, so the search can test a state with a few bit
// operations instead of walking flag lists. Each gate or caption row goes through mask(), and
// visibility() joins a control's or clue's gates into one test. The tables filled here are indexed
// by the position of the control, clue, latch or lock in the model, so they must be filled in that
// same order, and only once.
void Explorer::compile() {
    for (const Latch& l : m_.latches) latchFlagBit_.push_back(l.flag >= 0 ? bitOf(l.flag) : -1);
    for (const Slot& s : t_.slots)
        if (bitOf(s.selected) >= 0) selectionMask_.put(bitOf(s.selected), true);
    compileLocks();
    for (const Control& c : m_.controls) controlShown_.push_back(visibility(c));
    for (const Clue& c : m_.clues) clueShown_.push_back(visibility(c));
    for (const std::vector<FlagCondition>& rows : m_.captions) {
        std::vector<Mask> compiled;
        for (const FlagCondition& when : rows) compiled.push_back(mask(when));
        captions_.push_back(std::move(compiled));
    }
    compileLocksInView();
}

// A lock with a flag of its own needs no other mark of being open, unless a room state asks for its
// opening since the room loaded; one without is open by what it held once that is taken.
void Explorer::compileLocks() {
    for (std::size_t i = 0; i < t_.locks.size(); ++i) {
        const Lock& l = t_.locks[i];
        lockFlagBit_.push_back(bitOf(l.design.setsFlag));
        // Reads the entry pushed just above, so the two pushes must keep this order.
        tracked_.push_back(lockFlagBit_.back() < 0 || m_.lockAsked[i]);
        Bits held;
        for (int f : l.contents)
            if (bitOf(f) >= 0) held.put(bitOf(f), true);
        contents_.push_back(held);
        // settle() drops the opened mark of these locks once any of their contents is taken, so
        // states differing only in that mark become one.
        if (lockFlagBit_.back() < 0 && !m_.lockAsked[i] && held.any())
            solvedCanon_ |= std::uint64_t{1} << (kSolvedBits + static_cast<int>(i));
        codeTaps_.push_back(game_.codeTaps(static_cast<int>(i)));
    }
}

void Explorer::compileLocksInView() {
    // Views count from 1, so entry 0 stays empty.
    locksInView_.assign(static_cast<std::size_t>(t_.viewCount) + 1, {});
    for (std::size_t ci = 0; ci < m_.controls.size(); ++ci) {
        const Control& c = m_.controls[ci];
        if ((c.op != Op::Dial && c.op != Op::Answer) || c.neverShown || c.view <= 0) continue;
        auto& here = locksInView_[static_cast<std::size_t>(c.view)];
        auto it = std::find_if(here.begin(), here.end(), [&](const auto& e) { return e.first == c.arg; });
        // Dials and answer controls of one lock share c.arg, so they gather in one entry per view.
        if (it == here.end()) it = here.insert(here.end(), {c.arg, {}});
        it->second.push_back(static_cast<int>(ci));
    }
}

Mask Explorer::mask(const FlagCondition& when) const {
    Mask m;
    for (int f : when.set) {
        // A flag without a bit in the state counts as never set: needing it set makes the mask
        // impossible, needing it clear adds nothing.
        if (bitOf(f) < 0) m.never = true;
        else m.need.put(bitOf(f), true);
    }
    for (int f : when.clear)
        if (bitOf(f) >= 0) m.forbid.put(bitOf(f), true);
    if (when.lock >= 0) (when.lockOpened ? m.xNeed : m.xForbid) |= std::uint64_t{1} << (kSolvedBits + when.lock);
    return m;
}

Visibility Explorer::visibility(const Placed& p) const {
    Visibility v;
    for (const Gate& g : p.gates) {
        if (g.kind == Gate::HiddenOnceLatched) {
            v.all.xForbid |= std::uint64_t{1} << (kLatchBits + g.latch);
            continue;
        }
        std::vector<Mask> ways;
        for (const FlagCondition& when : g.anyOf) ways.push_back(mask(when));
        // A gate with one way is folded into the common mask; one with several stays a group.
        // Gates "A" and "B or C" give a common mask needing A and one group of two masks.
        if (ways.size() == 1) v.all.add(ways.front());
        else v.anyOf.push_back(std::move(ways));
    }
    return v;
}

}  // namespace roomcheck
