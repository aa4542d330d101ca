// The verdicts, read from the states and moves the search found.
#include "tools/roomcheck/explorer.h"

namespace roomcheck {

// Judges the finished search and turns what it recorded into faults and ending paths. reverse()
// turns the moves around, reaching() walks them backwards from the states where an ending can be
// had, and softLocks() reports the states that walk never met. The other verdicts read records
// kept during the search. A search stopped by the bound gives no verdict that something is
// unreachable or dead, since an unseen state could disprove it.
Explorer::Reverse Explorer::reverse() const {
    Reverse r;
    r.begin.assign(states_.size() + 1, 0);
    for (std::uint32_t s = 0; s < states_.size(); ++s)
        for (std::uint32_t e = edgeBegin_[s]; e < edgeEnd_[s]; ++e) ++r.begin[edges_[e] + 1];
    for (std::size_t i = 1; i < r.begin.size(); ++i) r.begin[i] += r.begin[i - 1];
    r.from.resize(edges_.size());
    // A copy serves as the write positions, because begin must keep the starts for the readers.
    std::vector<std::uint32_t> fill(r.begin.begin(), r.begin.end() - 1);
    for (std::uint32_t s = 0; s < states_.size(); ++s)
        for (std::uint32_t e = edgeBegin_[s]; e < edgeEnd_[s]; ++e) r.from[fill[edges_[e]]++] = s;
    return r;
}

// Each ending's shortest path, and the states from which it can no longer be reached.
void Explorer::endingVerdicts(const Reverse& rev, std::vector<Fault>& afterContinue) {
    for (std::size_t e = 0; e < t_.endings.size(); ++e) {
        EndingPath ep{t_.endings[e].op, endingCost_[e] >= 0, 0, {}};
        if (ep.reached) {
            int taps = 0;
            ep.path = pathTo(endingVia_[e].first, taps);
            // Taking an ending leads to no new state, so the path goes to the state before it and
            // the last action is added here. endingCost_ already counts that action.
            ep.path.push_back(describe(endingVia_[e].second, states_[endingVia_[e].first]));
            ep.taps = endingCost_[e];
        }
        result_.endings.push_back(ep);
        if (ep.reached) {
            softLocks(e, reaching(e, rev), afterContinue);
        } else if (!result_.cut) {
            // Only a whole search proves that an ending cannot be reached.
            fault("unreachable ending", t_.endings[e].op + " is reached from no state", kNone, kNone);
        }
    }
}

// The states that can still reach the ending: backwards from the states it is one tap away.
std::vector<std::uint8_t> Explorer::reaching(std::size_t ending, const Reverse& rev) const {
    std::vector<std::uint8_t> reaches(states_.size(), 0);
    std::vector<std::uint32_t> work;
    for (std::uint32_t s = 0; s < states_.size(); ++s)
        if ((endsHere_[s] >> ending & 1) || !expanded_[s]) {  // a state the bound left unseen counts as reaching
            // Without this, states that lead only into the unexplored part would be reported as
            // soft-locked.
            reaches[s] = 1;
            work.push_back(s);
        }
    while (!work.empty()) {
        std::uint32_t s = work.back();
        work.pop_back();
        for (std::uint32_t r = rev.begin[s]; r < rev.begin[s + 1]; ++r)
            if (!reaches[rev.from[r]]) {
                // Marked when pushed, not when popped, so a state enters the list once even if
                // many moves or a loop lead to it.
                reaches[rev.from[r]] = 1;
                work.push_back(rev.from[r]);
            }
    }
    return reaches;
}

void Explorer::softLocks(std::size_t e, const std::vector<std::uint8_t>& reaches, std::vector<Fault>& afterContinue) {
    // Index 0 is for states reached without a continue, index 1 for those that only a continue
    // leads to; each gets its own count and nearest state.
    std::uint32_t worst[2] = {kNone, kNone};
    std::uint64_t lost[2] = {0, 0};
    for (std::uint32_t s = 0; s < states_.size(); ++s)
        if (!reaches[s]) {
            int ph = phaseOf(s);
            ++lost[ph];
            // On equal distance the state with the lower index stays.
            if (worst[ph] == kNone || dist_[s] < dist_[worst[ph]]) worst[ph] = s;
        }
    const std::string& op = t_.endings[e].op;
    if (worst[0] != kNone)
        fault("soft-lock",
              op + " can no longer be reached from " + std::to_string(lost[0]) +
                  " reachable states; the nearest is on view " + std::to_string(viewOf(states_[worst[0]])),
              worst[0], kNone);
    if (worst[1] != kNone) {
        fault("soft-lock after a continue",
              "after a save and a continue, " + op + " can no longer be reached from " + std::to_string(lost[1]) +
                  " states that only a continue leads to; the nearest is on view " +
                  std::to_string(viewOf(states_[worst[1]])),
              worst[1], kNone, {"state: " + stateText(states_[worst[1]], states_[worst[1]].f)});
        // fault() appends to the result, so the entry is taken off its end again and handed to the
        // caller's separate list.
        afterContinue.push_back(std::move(result_.faults.back()));
        result_.faults.pop_back();
    }
}

// The state itself is the fault, so the path stops there with no further action.
void Explorer::deadEndVerdicts() {
    for (const auto& [view, state] : deadEnds_)
        fault("dead-end view",
              std::string(phaseOf(state) ? "after a save and a continue, " : "") + "view " + std::to_string(view) +
                  " has no way back: no control leads to another view",
              state, kNone);
}

// The recorded state is the one before the tap, so the action is passed too and the path ends with
// the tap that shows the page.
void Explorer::falsePageVerdicts() {
    for (const auto& [key, f] : falsePages_)
        fault("false page",
              "a tap shows page " + std::to_string(f.page) + " of item " + std::to_string(t_.itemOfPage(f.page)) +
                  ", which the player does not hold afterwards",
              f.state, f.action);
}

void Explorer::deadControlVerdicts() {
    for (std::size_t ci = 0; ci < m_.controls.size() && !result_.cut; ++ci) {
        const Control& c = m_.controls[ci];
        // act() gives Op::Other no effect, so lack of action says nothing about such a control.
        if (seen_[ci].acted || c.op == Op::Other) continue;
        std::string why = seen_[ci].tappable ? " does nothing in every reachable state where it can be tapped"
                                             : " can never be tapped";
        fault("dead control", m_.where(c) + ": " + c.name + " (" + c.binding + ")" + why, kNone, kNone);
    }
}

void Explorer::silentVerdicts() {
    for (std::size_t ci = 0; ci < m_.controls.size(); ++ci) {
        const Silent& s = silent_[ci];
        // A recorded silent tap has phase 0 or 1; anything higher means there is none for this
        // control.
        if (s.first.phase > 1) continue;
        const Control& c = m_.controls[ci];
        std::string what = c.op == Op::Answer ? "a wrong code changes nothing" : "a tap changes nothing";
        // Bit 0 stands for a tap with nothing selected, bit i for item i. Bits 0, 1 and 3 give
        // "with nothing selected; also with item 1, 3 selected"; without bit 0 it reads "with item
        // 1, 3 selected".
        std::string with = s.items & 1 ? "with nothing selected" : "";
        std::string items;
        for (int i = 1; i < 32; ++i)
            if (s.items >> i & 1) items += (items.empty() ? "" : ", ") + std::to_string(i);
        if (!items.empty()) with += (with.empty() ? "with item " : "; also with item ") + items + " selected";
        fault("silent tap",
              m_.where(c) + ": " + c.name + " (" + c.binding + "): " + what + " and no caption answers it, in " +
                  std::to_string(s.states) + " reachable states (" + with + ")" +
                  (s.first.phase == 1 ? ", each only after a continue" : ""),
              s.first.state, s.first.action, {"state before the tap: " + stateText(states_[s.first.state], s.first.flags)});
    }
}

void Explorer::unsolvedVerdicts() {
    // The key is a lock and a view, so a lock shown on two views is reported for each.
    for (const auto& [key, first] : shownUnsolved_) {
        const Lock& l = t_.locks[static_cast<std::size_t>(key.first)];
        const State& s = states_[first.state];
        std::string message = "view " + std::to_string(key.second) + " shows the dials of " + lockName(l) + " (" +
                              l.component + ") " + unsolvedCause(key.first, s);
        if (first.phase == 1) message = "after a save and a continue, " + message;
        fault("solved lock shown unsolved", message, first.state, kNone, {"state: " + stateText(s, s.f)});
    }
}

// Tries the lock's own flag first, then the opened mark, then the contents.
std::string Explorer::unsolvedCause(int lock, const State& s) const {
    const Lock& l = t_.locks[static_cast<std::size_t>(lock)];
    int own = lockFlagBit_[static_cast<std::size_t>(lock)];
    if (own >= 0 && s.f.get(own)) return "while it is open (flag " + t_.flagText(l.design.setsFlag) + ")";
    // continued() keeps only the clue marks, so this one cannot outlast a continue.
    if (bit(s, kSolvedBits + lock)) return "while it was opened in this visit";
    // Needed for locks without a flag: once something is taken, settle() may have cleared the
    // opened mark, and the taken content is the only sign left.
    for (int f : l.contents)
        if (flag(s.f, f)) return "while what it held is taken (flag " + t_.flagText(f) + ")";
    return "";
}

}  // namespace roomcheck
