// What one action does to a state. The room script's rules, the locks' answers and the sequences run
// the game's own code (game_rules.h); what is the checker's own is around them: a selection lasts
// one tap, a code is one action, and the marks of clues seen, locks opened and objects gone.
#include "tools/roomcheck/explorer.h"

namespace roomcheck {

Bits Explorer::selection(int item) const {
    Bits s;
    if (item > 0) s.put(bitOf(t_.slots[static_cast<std::size_t>(item - 1)].selected), true);
    return s;
}

bool Explorer::tappable(int control, const State& s, int item) const {
    const Control& c = m_.controls[static_cast<std::size_t>(control)];
    int page = pageOf(s);
    // An open item page lies over the view: the player reads it, turns it or closes it.
    if (c.view > 0) {
        if (c.view != viewOf(s) || page != kClosed) return false;
    } else if (c.page >= 0 && c.page != page) {
        return false;
    }
    return controlShown_[static_cast<std::size_t>(control)].holds(s.f | selection(item), s.x);
}

bool Explorer::holds(const State& s, int item) const {
    if (item < 1 || item > static_cast<int>(t_.slots.size())) return false;
    const Slot& sl = t_.slots[static_cast<std::size_t>(item - 1)];
    return flag(s.f, sl.held) && !flag(s.f, sl.usedUp);
}

bool Explorer::captioned(int control, const Bits& before) const {
    for (const Mask& row : captions_[static_cast<std::size_t>(control)])
        if (row.holds(before, 0)) return true;
    return false;
}

// After every action: no slot stays selected (the next action selects again), pictures whose flags
// are set are gone for good, the clues in sight count as seen, and a lock that nothing asks about
// counts as open by what it held once that is taken.
void Explorer::settle(State& s) const {
    s.f = s.f & ~selectionMask_;
    for (std::size_t i = 0; i < m_.latches.size(); ++i)
        if (latchFlagBit_[i] >= 0 && s.f.get(latchFlagBit_[i])) setBit(s, kLatchBits + static_cast<int>(i), true);
    int page = pageOf(s);
    const std::vector<int>& inSight = page == kClosed ? m_.clueByView[static_cast<std::size_t>(viewOf(s))]
                                                      : m_.clueByPage[static_cast<std::size_t>(page)];
    for (int id : inSight)
        if (clueShown_[static_cast<std::size_t>(id)].holds(s.f, s.x))
            setBit(s, kClueBits + m_.clues[static_cast<std::size_t>(id)].lock, true);
    if (s.x & solvedCanon_)
        for (std::size_t i = 0; i < t_.locks.size(); ++i)
            if ((s.x & solvedCanon_) >> (kSolvedBits + static_cast<int>(i)) & 1 && (s.f & contents_[i]).any())
                setBit(s, kSolvedBits + static_cast<int>(i), false);
}

// A saved game continued: all flags as they were saved, the room's start view with nothing selected,
// the dials at their first values, no sequence running and the scene's objects as it loads them.
// The player still knows the codes seen.
State Explorer::continued(const State& s) const {
    State c;
    c.f = s.f;
    c.x = s.x & (std::uint64_t{0xFF} << kClueBits);
    setView(c, m_.startView);
    setPage(c, kClosed);
    settle(c);
    return c;
}

Explorer::Step Explorer::act(const State& s, const Control& c, int item) const {
    Step st;
    State n = s;
    n.f = n.f | selection(item);
    Bits before = n.f;
    bool sound = false;
    switch (c.op) {
        case Op::View: setView(n, c.arg); break;
        case Op::Page:
            setPage(n, c.arg);
            st.shownPage = true;
            break;
        case Op::Rule:
        case Op::Answer:
        case Op::SequenceStart: sound = actOnGame(n, c, st); break;
        case Op::Ending:
            st.ended = true;
            st.ending = c.arg;
            st.acted = st.changed = true;
            return st;
        case Op::Close:
            setPage(n, kClosed);
            n.f = n.f & ~selectionMask_;
            sound = true;
            break;
        case Op::Look: {
            const Slot& sl = t_.slots[static_cast<std::size_t>(c.arg - 1)];
            if (flag(n.f, sl.selected) && flag(n.f, sl.taken)) {
                setPage(n, sl.firstPage);
                st.shownPage = true;
            }
            break;
        }
        case Op::Dial:
        case Op::Slot:
        case Op::Other: break;
    }
    st.changed = st.changed || !(n.f == before) || viewOf(n) != viewOf(s) || pageOf(n) != pageOf(s);
    st.acted = st.changed || sound;
    settle(n);
    st.next = n;
    return st;
}

// Runs the game's code for the control; true when it played a sound.
bool Explorer::actOnGame(State& n, const Control& c, Step& st) const {
    Effects e;
    if (c.op == Op::Rule) {
        e = game_.rule(c.arg, n.f);
    } else if (c.op == Op::Answer) {
        // Reached only with the right code entered: the failure sound is all a wrong code gives.
        e = game_.answer(c.arg, n.f);
        if (e.opened && tracked_[static_cast<std::size_t>(c.arg)]) setBit(n, kSolvedBits + c.arg, true);
        st.changed = st.changed || e.opened;
    } else {
        e = game_.start(c.arg, n.f);
        if (e.scheduled) setBit(n, kSeqBits + c.arg, true);
        st.changed = st.changed || e.scheduled;
    }
    showOn(n, e, st);
    return e.sound;
}

void Explorer::showOn(State& n, const Effects& e, Step& st) const {
    if (e.view > 0) setView(n, e.view);
    if (e.page) {
        setPage(n, *e.page);
        st.shownPage = true;
    }
}

// The sequence played to its end: the beds its steps hid are gone for good.
Explorer::Step Explorer::finishSequence(const State& s, int q) const {
    Step st;
    State n = s;
    Effects e = game_.finish(q, n.f);
    for (int bed : e.beds)
        for (std::size_t i = 0; i < m_.latches.size(); ++i)
            if (m_.latches[i].sequence == q && m_.latches[i].bed == bed) setBit(n, kLatchBits + static_cast<int>(i), true);
    showOn(n, e, st);
    setBit(n, kSeqBits + q, false);
    settle(n);
    st.next = n;
    st.acted = st.changed = true;
    return st;
}

}  // namespace roomcheck
