// The search: every state a player reaches by taps from a new game, by the fewest taps first, then
// every state that a save and a continue of one of them leads to.
#include "tools/roomcheck/explore.h"

#include <chrono>
#include <stdexcept>

#include "tools/roomcheck/explorer.h"

namespace roomcheck {
namespace {

// A save from the menu, and Continue at the title.
constexpr int kContinueTaps = 3;

}  // namespace

ExploreResult Explorer::run() {
    auto started = std::chrono::steady_clock::now();
    if (t_.sequences.size() > kMaxSequences || t_.locks.size() > kMaxLocks ||
        m_.latches.size() > static_cast<std::size_t>(kMaxLatches))
        throw std::runtime_error("the room has more sequences, locks or hiding pictures than a state can hold");
    compile();
    search();
    // The order of the faults is the report's: what is lost in play first, what a continue loses last.
    std::vector<Fault> afterContinue;
    endingVerdicts(reverse(), afterContinue);
    deadEndVerdicts();
    falsePageVerdicts();
    deadControlVerdicts();
    for (Fault& f : afterContinue) result_.faults.push_back(std::move(f));
    silentVerdicts();
    unsolvedVerdicts();
    result_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return std::move(result_);
}

// Every state of play from a new game, then every state a continue of one of them leads to.
void Explorer::search() {
    table_.assign(1 << 16, kNone);
    seen_.assign(m_.controls.size(), {});
    silent_.assign(m_.controls.size(), {});
    endingCost_.assign(t_.endings.size(), -1);
    endingVia_.assign(t_.endings.size(), {});

    State start;
    setView(start, m_.startView);
    setPage(start, kClosed);
    settle(start);
    intern(start, kNone, 0, 0);
    drain();
    inPlay_ = static_cast<std::uint32_t>(states_.size());
    if (!result_.cut) {
        buckets_.clear();
        continuing_ = true;
        for (std::uint32_t id = 0; id < inPlay_; ++id)
            intern(continued(states_[id]), id, kContinueAction, dist_[id] + kContinueTaps);
        drain();
    }
    result_.states = states_.size();
}

void Explorer::drain() {
    for (std::size_t d = 0; d < buckets_.size(); ++d) {
        for (std::size_t qi = 0; qi < buckets_[d].size(); ++qi) {
            std::uint32_t id = buckets_[d][qi];
            if (expanded_[id] || dist_[id] != d) continue;
            if (states_.size() >= o_.stateBound) {
                result_.cut = true;
                return;
            }
            expand(id);
        }
    }
}

// Every control in sight, with each selection that can go with it, and the end of each running
// sequence.
void Explorer::expand(std::uint32_t id) {
    expanded_[id] = 1;
    Expansion e{id, states_[id], dist_[id], {}, false};
    int view = viewOf(e.s), page = pageOf(e.s);
    for (int ci : m_.byView[view]) visit(e, ci);
    if (page != kClosed)
        for (int ci : m_.byPage[page]) visit(e, ci);
    for (int ci : m_.global) visit(e, ci);
    for (std::size_t q = 0; q < t_.sequences.size(); ++q)
        if (bit(e.s, kSeqBits + static_cast<int>(q)))
            consider(e, finishSequence(e.s, static_cast<int>(q)), kWaitAction | static_cast<std::uint32_t>(q));
    if (!e.wayOut && page == kClosed && !deadEnds_.count(view)) deadEnds_[view] = id;  // the first is the nearest
    noteShownUnsolved(id);
    keepEdges(e);
    // A continue is no move in play: it leads on to the states after it, but no ending counts it.
    if (continuing_) intern(continued(e.s), id, kContinueAction, e.dist + kContinueTaps);
}

void Explorer::visit(Expansion& e, int ci) {
    const Control& c = m_.controls[static_cast<std::size_t>(ci)];
    Seen& sc = seen_[static_cast<std::size_t>(ci)];
    if (!tappable(ci, e.s)) {
        // Some controls show only while an item is selected (the look control on a frame).
        if (c.op != Op::Dial && c.op != Op::Slot && c.op != Op::Answer && c.op != Op::Other)
            tapWithEachSelection(e, ci, true);
        return;
    }
    sc.tappable = true;
    switch (c.op) {
        case Op::Dial: sc.acted = true; return;  // the dial sound and picture; codes are whole actions
        // A slot with its item selects it; an empty slot shows nothing to tap.
        case Op::Slot: sc.acted = sc.acted || holds(e.s, c.arg); return;
        case Op::Other: return;
        case Op::Answer: tapAnswer(e, ci); return;
        default: tapWithEachSelection(e, ci, false); return;
    }
}

// A wrong code, or the right one while the lock refuses, plays the failure sound alone; the right
// code is one action, once the player knows it and every dial that must turn is in reach.
void Explorer::tapAnswer(Expansion& e, int ci) {
    const Control& c = m_.controls[static_cast<std::size_t>(ci)];
    seen_[static_cast<std::size_t>(ci)].acted = true;
    if (!captioned(ci, e.s.f)) noteSilent(ci, e.id, encode(ci, 0) | kWrongCode, e.dist + 1);
    if (!bit(e.s, kClueBits + c.arg)) return;
    const game::LockDesign& d = t_.locks[static_cast<std::size_t>(c.arg)].design;
    for (std::size_t dd = 0; dd < static_cast<std::size_t>(d.dials); ++dd) {
        if (d.combination[dd] == d.ranges[dd].first) continue;
        const std::vector<int>& dials = m_.dialControls[static_cast<std::size_t>(c.arg)][dd];
        if (std::none_of(dials.begin(), dials.end(), [&](int k) { return tappable(k, e.s); })) return;
    }
    Step st = act(e.s, c, 0);
    if (viewOf(st.next) != viewOf(e.s)) e.wayOut = true;
    consider(e, st, encode(ci, 0));
}

void Explorer::tapWithEachSelection(Expansion& e, int ci, bool onlySelected) {
    const Control& c = m_.controls[static_cast<std::size_t>(ci)];
    Seen& sc = seen_[static_cast<std::size_t>(ci)];
    for (int item = onlySelected ? 1 : 0; item <= static_cast<int>(t_.slots.size()); ++item) {
        if (item > 0) {
            int slot = m_.slotControl[static_cast<std::size_t>(item)];
            if (slot < 0 || !holds(e.s, item) || !tappable(slot, e.s)) continue;
            if (!tappable(ci, e.s, item)) continue;
            sc.tappable = true;
        }
        Step st = act(e.s, c, item);
        // A caption answers a tap as a sound does; a tap with neither changes nothing the player sees.
        bool answered = st.changed || captioned(ci, e.s.f | selection(item));
        sc.acted = sc.acted || st.acted || answered;
        if (st.ended || viewOf(st.next) != viewOf(e.s)) e.wayOut = true;
        if (!answered) noteSilent(ci, e.id, encode(ci, item), e.dist + actionCost(encode(ci, item)));
        consider(e, st, encode(ci, item));
    }
}

void Explorer::consider(Expansion& e, const Step& st, std::uint32_t action) {
    if (st.ended) {
        noteEnding(e, st, action);
        return;
    }
    notePage(e, st, action);
    if (st.next == e.s) return;
    ++result_.transitions;
    e.succ.push_back(intern(st.next, e.id, action, e.dist + actionCost(action)));
}

void Explorer::noteEnding(Expansion& e, const Step& st, std::uint32_t action) {
    int cost = e.dist + actionCost(action);
    endsHere_[e.id] |= static_cast<std::uint8_t>(1u << st.ending);
    e.wayOut = true;
    auto i = static_cast<std::size_t>(st.ending);
    if (phaseOf(e.id) == 0 && (endingCost_[i] < 0 || cost < endingCost_[i])) {
        endingCost_[i] = cost;
        endingVia_[i] = {e.id, action};
    }
}

// A page of an item the player does not hold; turning the pages of an item already open is no new
// fault.
void Explorer::notePage(const Expansion& e, const Step& st, std::uint32_t action) {
    int before = pageOf(e.s);
    if (!st.shownPage || (before != kClosed && t_.itemOfPage(before) == t_.itemOfPage(pageOf(st.next)))) return;
    int k = pageOf(st.next), item = t_.itemOfPage(k);
    if (holds(st.next, item)) return;
    int cost = e.dist + actionCost(action);
    auto key = std::make_pair(static_cast<std::uint32_t>(controlOf(action)), k);
    auto it = falsePages_.find(key);
    if (it == falsePages_.end() || cost < it->second.cost) falsePages_[key] = FalsePage{cost, e.id, action, k};
}

void Explorer::keepEdges(Expansion& e) {
    std::sort(e.succ.begin(), e.succ.end());
    e.succ.erase(std::unique(e.succ.begin(), e.succ.end()), e.succ.end());
    edgeBegin_[e.id] = static_cast<std::uint32_t>(edges_.size());
    edges_.insert(edges_.end(), e.succ.begin(), e.succ.end());
    edgeEnd_[e.id] = static_cast<std::uint32_t>(edges_.size());
}

std::uint32_t Explorer::intern(const State& s, std::uint32_t parent, std::uint32_t action, int dist) {
    std::size_t mask = table_.size() - 1;
    for (std::size_t i = hash(s) & mask;; i = (i + 1) & mask) {
        std::uint32_t id = table_[i];
        if (id == kNone) {
            id = static_cast<std::uint32_t>(states_.size());
            table_[i] = id;
            states_.push_back(s);
            parent_.push_back(parent);
            action_.push_back(action);
            dist_.push_back(static_cast<std::uint16_t>(dist));
            expanded_.push_back(0);
            endsHere_.push_back(0);
            edgeBegin_.push_back(0);
            edgeEnd_.push_back(0);
            if (states_.size() * 2 > table_.size()) rehash();
            queue(id, dist);
            return id;
        }
        if (states_[id] == s) {
            if (!expanded_[id] && dist < dist_[id]) {
                dist_[id] = static_cast<std::uint16_t>(dist);
                parent_[id] = parent;
                action_[id] = action;
                queue(id, dist);
            }
            return id;
        }
    }
}

void Explorer::rehash() {
    std::vector<std::uint32_t> bigger(table_.size() * 2, kNone);
    std::size_t mask = bigger.size() - 1;
    for (std::uint32_t k = 0; k < states_.size(); ++k) {
        std::size_t j = hash(states_[k]) & mask;
        while (bigger[j] != kNone) j = (j + 1) & mask;
        bigger[j] = k;
    }
    table_ = std::move(bigger);
}

void Explorer::queue(std::uint32_t id, int dist) {
    if (static_cast<std::size_t>(dist) >= buckets_.size()) buckets_.resize(static_cast<std::size_t>(dist) + 1);
    buckets_[static_cast<std::size_t>(dist)].push_back(id);
}

void Explorer::noteSilent(int control, std::uint32_t state, std::uint32_t action, int cost) {
    Silent& s = silent_[static_cast<std::size_t>(control)];
    if (s.lastState != state) ++s.states;
    s.lastState = state;
    s.items |= 1u << itemOf(action);
    int phase = phaseOf(state);
    if (s.first.better(phase, cost))
        s.first = Example{phase, cost, state, action, states_[state].f | selection(itemOf(action))};
}

void Explorer::noteShownUnsolved(std::uint32_t id) {
    const State& s = states_[id];
    for (const auto& [lock, controls] : locksInView_[static_cast<std::size_t>(viewOf(s))]) {
        if (unsolvedCause(lock, s).empty()) continue;
        // Dials that a room state hides no longer show the lock as shut.
        if (std::none_of(controls.begin(), controls.end(), [&](int ci) {
                return controlShown_[static_cast<std::size_t>(ci)].holds(s.f, s.x);
            }))
            continue;
        Example& first = shownUnsolved_[{lock, viewOf(s)}];
        if (first.better(phaseOf(id), dist_[id])) first = Example{phaseOf(id), dist_[id], id, kNone, s.f};
    }
}

int Explorer::actionCost(std::uint32_t action) const {
    if (action & kWaitAction) return 0;
    if (action & kContinueAction) return kContinueTaps;
    if (action & kWrongCode) return 1;
    const Control& c = m_.controls[static_cast<std::size_t>(controlOf(action))];
    if (c.op == Op::Answer) return codeTaps_[static_cast<std::size_t>(c.arg)] + 1;
    return itemOf(action) ? 2 : 1;
}

ExploreResult explore(const RoomModel& model, const ExploreOptions& options) { return Explorer(model, options).run(); }

}  // namespace roomcheck
