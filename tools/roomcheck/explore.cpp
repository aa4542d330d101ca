#include "tools/roomcheck/explore.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <map>

namespace roomcheck {
namespace {

// ---- Flags as bits ----

struct Bits {
    std::uint64_t a = 0, b = 0;
    bool get(int i) const { return i < 64 ? (a >> i) & 1 : (b >> (i - 64)) & 1; }
    void put(int i, bool v) {
        std::uint64_t& w = i < 64 ? a : b;
        std::uint64_t m = std::uint64_t{1} << (i & 63);
        w = v ? (w | m) : (w & ~m);
    }
    Bits operator&(const Bits& o) const { return {a & o.a, b & o.b}; }
    Bits operator|(const Bits& o) const { return {a | o.a, b | o.b}; }
    Bits operator^(const Bits& o) const { return {a ^ o.a, b ^ o.b}; }
    Bits operator~() const { return {~a, ~b}; }
    bool operator==(const Bits&) const = default;
    bool any() const { return a | b; }
};

// The state: the flags, and in `x` the view, the open page, the running sequences, the clues seen
// and the objects hidden for good.
struct State {
    Bits f;
    std::uint64_t x = 0;
    bool operator==(const State&) const = default;
};

constexpr int kViewBits = 0, kPageBits = 7, kSeqBits = 14, kClueBits = 18, kLatchBits = 26;
constexpr int kMaxSequences = 4, kMaxLocks = 8, kMaxLatches = 64 - kLatchBits;
constexpr std::uint64_t kPageClosedCode = 127;

int viewOf(const State& s) { return static_cast<int>((s.x >> kViewBits) & 127); }
int pageOf(const State& s) {
    auto p = (s.x >> kPageBits) & 127;
    return p == kPageClosedCode ? kClosed : static_cast<int>(p);
}
void setView(State& s, int v) {
    s.x = (s.x & ~(std::uint64_t{127} << kViewBits)) | (static_cast<std::uint64_t>(v) << kViewBits);
}
void setPage(State& s, int p) {
    std::uint64_t code = p == kClosed ? kPageClosedCode : static_cast<std::uint64_t>(p);
    s.x = (s.x & ~(std::uint64_t{127} << kPageBits)) | (code << kPageBits);
}
bool bit(const State& s, int i) { return (s.x >> i) & 1; }
void setBit(State& s, int i, bool v) {
    std::uint64_t m = std::uint64_t{1} << i;
    s.x = v ? (s.x | m) : (s.x & ~m);
}

// ---- Rules compiled to masks ----

struct CompiledCondition {
    Bits mask, want;
    bool any = false;
    bool holds(const Bits& f) const {
        if (!mask.any()) return true;
        Bits got = f & mask;
        return any ? !(got == (want ^ mask)) : got == want;
    }
};

struct Outcome {
    Bits set, clear;
    int view = 0;           // 0: stays
    int page = kClosed - 1;  // below kClosed: stays
    bool sound = false;
};

struct CompiledBranch {
    CompiledCondition when;
    Outcome then;
};

struct CompiledRule {
    Outcome first;  // played before any test
    std::vector<CompiledBranch> branches;
};

class Explorer {
public:
    Explorer(const RoomModel& m, const ExploreOptions& o) : m_(m), t_(m.tables), o_(o) {}

    ExploreResult run();

private:
    // What one action did.
    struct Step {
        State next;
        bool acted = false;
        bool ended = false;
        int ending = -1;
        bool shownPage = false;
    };

    void compile();
    int bitOf(int flag) const { return flag >= 0 && flag < 256 ? m_.bitOf[static_cast<std::size_t>(flag)] : -1; }
    bool flag(const Bits& f, int flag) const {
        int b = bitOf(flag);
        return b >= 0 && f.get(b);
    }
    bool shown(const Placed& p, const State& s) const;
    // With `item` selected (0: none) for this one tap.
    bool tappable(const Control& c, const State& s, int item = 0) const;
    bool holds(const State& s, int item) const;
    void settle(State& s) const;
    Step act(const State& s, const Control& c, int item) const;
    Step finishSequence(const State& s, int q) const;
    int codeTaps(const Lock& l) const;
    std::string codeText(const Lock& l) const;
    std::string describe(std::uint32_t action, const State& before) const;
    std::vector<std::string> pathTo(std::uint32_t state, int& taps) const;
    int actionCost(std::uint32_t action) const;

    std::uint32_t intern(const State& s, std::uint32_t parent, std::uint32_t action, int dist);
    std::uint64_t hash(const State& s) const {
        std::uint64_t h = s.f.a * 0x9E3779B97F4A7C15ull ^ (s.f.b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= (s.x + 0x165667B19E3779F9ull) * 0x27D4EB2F165667C5ull;
        return h ^ (h >> 29);
    }

    const RoomModel& m_;
    const Tables& t_;
    ExploreOptions o_;
    std::vector<CompiledRule> rules_;
    std::vector<int> latchFlagBit_;
    Bits selectionMask_;

    std::vector<State> states_;
    std::vector<std::uint32_t> parent_, action_;
    std::vector<std::uint16_t> dist_;
    std::vector<std::uint8_t> expanded_, endsHere_;
    std::vector<std::uint32_t> edgeBegin_, edgeEnd_, edges_;
    std::vector<std::uint32_t> table_;
    std::vector<std::vector<std::uint32_t>> buckets_;
};

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kWaitAction = 0x80000000u;

// An action: the control and the item selected for it (0: none); waits carry kWaitAction.
std::uint32_t encode(int control, int item) {
    return static_cast<std::uint32_t>(control) << 5 | static_cast<std::uint32_t>(item);
}

void Explorer::compile() {
    auto outcome = [&](const std::vector<Effect>& effects) {
        Outcome o;
        for (const Effect& e : effects) {
            int b = bitOf(e.n);
            switch (e.what) {
                case Do::Set:
                    if (b >= 0) o.set.put(b, true), o.clear.put(b, false);
                    break;
                case Do::Clear:
                    if (b >= 0) o.clear.put(b, true), o.set.put(b, false);
                    break;
                case Do::Sound: o.sound = true; break;
                case Do::View: o.view = e.n; break;
                case Do::Page: o.page = e.n; break;
                case Do::HideWaku: break;  // the frame follows the selection flag the rule clears
            }
        }
        return o;
    };
    for (const Rule& r : t_.rules) {
        CompiledRule c;
        c.first = outcome(r.first);
        for (const Branch& b : r.branches) {
            CompiledBranch cb;
            cb.when.any = b.when.any;
            for (const FlagTest& ft : b.when.tests) {
                int bi = bitOf(ft.flag);
                cb.when.mask.put(bi, true);
                cb.when.want.put(bi, ft.set);
            }
            cb.then = outcome(b.then);
            c.branches.push_back(cb);
        }
        rules_.push_back(std::move(c));
    }
    for (const Latch& l : m_.latches) latchFlagBit_.push_back(l.flag >= 0 ? bitOf(l.flag) : -1);
    for (const Slot& s : t_.slots)
        if (bitOf(s.selected) >= 0) selectionMask_.put(bitOf(s.selected), true);
}

bool Explorer::shown(const Placed& p, const State& s) const {
    for (const Gate& g : p.gates) {
        if (g.kind == Gate::HiddenOnceLatched) {
            if (bit(s, kLatchBits + g.latch)) return false;
        } else if (!flag(s.f, g.flag) || (g.unless >= 0 && flag(s.f, g.unless))) {
            return false;
        }
    }
    return true;
}

bool Explorer::tappable(const Control& c, const State& s, int item) const {
    int page = pageOf(s);
    // An open item page lies over the view: the player reads it, turns it or closes it.
    if (c.view > 0) {
        if (c.view != viewOf(s) || page != kClosed) return false;
    } else if (c.page >= 0 && c.page != page) {
        return false;
    }
    if (item == 0) return shown(c, s);
    State selected = s;
    selected.f.put(bitOf(t_.slots[static_cast<std::size_t>(item - 1)].selected), true);
    return shown(c, selected);
}

bool Explorer::holds(const State& s, int item) const {
    if (item < 1 || item > static_cast<int>(t_.slots.size())) return false;
    const Slot& sl = t_.slots[static_cast<std::size_t>(item - 1)];
    return flag(s.f, sl.held) && !flag(s.f, sl.usedUp);
}

// After every action: no slot stays selected (the next action selects again), pictures whose flags
// are set are gone for good, and the clues in sight count as seen.
void Explorer::settle(State& s) const {
    s.f = s.f & ~selectionMask_;
    for (std::size_t i = 0; i < m_.latches.size(); ++i)
        if (latchFlagBit_[i] >= 0 && s.f.get(latchFlagBit_[i])) setBit(s, kLatchBits + static_cast<int>(i), true);
    int page = pageOf(s);
    const std::vector<int>& inSight = page == kClosed ? m_.clueByView[static_cast<std::size_t>(viewOf(s))]
                                                      : m_.clueByPage[static_cast<std::size_t>(page)];
    for (int id : inSight) {
        const Clue& c = m_.clues[static_cast<std::size_t>(id)];
        if (shown(c, s)) setBit(s, kClueBits + c.lock, true);
    }
}

Explorer::Step Explorer::act(const State& s, const Control& c, int item) const {
    Step st;
    State n = s;
    if (item > 0) n.f.put(bitOf(t_.slots[static_cast<std::size_t>(item - 1)].selected), true);
    Bits before = n.f;
    int pageBefore = pageOf(s);
    bool sound = false;
    auto showPage = [&](int k) {
        setPage(n, k);
        st.shownPage = true;
    };
    switch (c.op) {
        case Op::View: setView(n, c.arg); break;
        case Op::Page: showPage(c.arg); break;
        case Op::Rule: {
            const CompiledRule& r = rules_[static_cast<std::size_t>(c.arg)];
            auto apply = [&](const Outcome& o) {
                n.f = (n.f & ~o.clear) | o.set;
                sound = sound || o.sound;
                if (o.view > 0) setView(n, o.view);
                if (o.page >= 0) showPage(o.page);
            };
            apply(r.first);
            for (const CompiledBranch& b : r.branches) {
                if (!b.when.holds(n.f)) continue;
                apply(b.then);
                break;
            }
            break;
        }
        case Op::Ending:
            st.ended = true;
            st.ending = c.arg;
            st.acted = true;
            return st;
        case Op::Answer: {
            // Reached only with the right code entered: the failure sound is all a wrong code gives.
            const Lock& l = t_.locks[static_cast<std::size_t>(c.arg)];
            sound = true;
            bool extra = !l.hasExtra || flag(n.f, l.extra.flag) == l.extra.set;
            if (extra) {
                if (bitOf(l.setsFlag) >= 0) n.f.put(bitOf(l.setsFlag), true);
                setView(n, l.view);
            }
            break;
        }
        case Op::SequenceStart: {
            const Sequence& q = t_.sequences[static_cast<std::size_t>(c.arg)];
            if (flag(n.f, q.pendingFlag)) {
                setBit(n, kSeqBits + c.arg, true);
                st.acted = true;
            }
            break;
        }
        case Op::Close:
            setPage(n, kClosed);
            n.f = n.f & ~selectionMask_;
            sound = true;
            break;
        case Op::Look: {
            const Slot& sl = t_.slots[static_cast<std::size_t>(c.arg - 1)];
            if (flag(n.f, sl.selected) && flag(n.f, sl.taken)) showPage(sl.firstPage);
            break;
        }
        case Op::Dial:
        case Op::Slot:
        case Op::Other: break;
    }
    st.acted = st.acted || sound || !(n.f == before) || viewOf(n) != viewOf(s) || pageOf(n) != pageBefore;
    settle(n);
    st.next = n;
    return st;
}

Explorer::Step Explorer::finishSequence(const State& s, int q) const {
    Step st;
    State n = s;
    const Sequence& seq = t_.sequences[static_cast<std::size_t>(q)];
    for (std::size_t i = 0; i < m_.latches.size(); ++i)
        if (m_.latches[i].sequence == q) setBit(n, kLatchBits + static_cast<int>(i), true);
    setView(n, seq.finalView);
    if (bitOf(seq.pendingFlag) >= 0) n.f.put(bitOf(seq.pendingFlag), false);
    setBit(n, kSeqBits + q, false);
    settle(n);
    st.next = n;
    st.acted = true;
    return st;
}

int Explorer::codeTaps(const Lock& l) const {
    int taps = 0;
    for (std::size_t d = 0; d < l.ranges.size(); ++d) {
        int span = l.ranges[d].second - l.ranges[d].first + 1;
        taps += ((l.combination[d] - l.ranges[d].first) % span + span) % span;
    }
    return taps;
}

std::string Explorer::codeText(const Lock& l) const {
    std::string s;
    for (std::size_t d = 0; d < l.ranges.size(); ++d) {
        if (!s.empty()) s += ' ';
        s += std::to_string(l.combination[d] - l.ranges[d].first);
    }
    return s;
}

int Explorer::actionCost(std::uint32_t action) const {
    if (action & kWaitAction) return 0;
    const Control& c = m_.controls[action >> 5];
    if (c.op == Op::Answer) return codeTaps(t_.locks[static_cast<std::size_t>(c.arg)]) + 1;
    return (action & 31) ? 2 : 1;
}

std::string Explorer::describe(std::uint32_t action, const State& before) const {
    if (action & kWaitAction) {
        const Sequence& q = t_.sequences[action & 0xFF];
        return "wait (" + q.component + " plays to its end on view " + std::to_string(q.finalView) + ")";
    }
    const Control& c = m_.controls[action >> 5];
    int item = static_cast<int>(action & 31);
    std::string place = c.view > 0 || c.page >= 0 ? m_.where(c)
                        : pageOf(before) != kClosed ? m_.where(Placed{-1, 0, pageOf(before), {}, false})
                                                    : "view " + std::to_string(viewOf(before));
    if (c.op == Op::Answer) {
        const Lock& l = t_.locks[static_cast<std::size_t>(c.arg)];
        std::string digits;
        for (char ch : l.component)
            if (ch >= '0' && ch <= '9') digits += ch;
        std::string name = digits.empty() ? l.component : "box " + digits;
        return place + ": " + name + ": enter " + codeText(l) + ", answer (" + c.name + ")";
    }
    std::string s = place + ": ";
    if (item > 0) s += "select item " + std::to_string(item) + ", ";
    return s + "tap " + c.name + " (" + c.binding + ")";
}

std::vector<std::string> Explorer::pathTo(std::uint32_t state, int& taps) const {
    std::vector<std::string> path;
    taps = dist_[state];
    for (std::uint32_t s = state; parent_[s] != kNone; s = parent_[s]) path.push_back(describe(action_[s], states_[parent_[s]]));
    std::reverse(path.begin(), path.end());
    return path;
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
            if (states_.size() * 2 > table_.size()) {
                std::vector<std::uint32_t> bigger(table_.size() * 2, kNone);
                std::size_t bm = bigger.size() - 1;
                for (std::uint32_t k = 0; k < states_.size(); ++k) {
                    std::size_t j = hash(states_[k]) & bm;
                    while (bigger[j] != kNone) j = (j + 1) & bm;
                    bigger[j] = k;
                }
                table_ = std::move(bigger);
            }
            if (static_cast<std::size_t>(dist) >= buckets_.size()) buckets_.resize(static_cast<std::size_t>(dist) + 1);
            buckets_[static_cast<std::size_t>(dist)].push_back(id);
            return id;
        }
        if (states_[id] == s) {
            if (!expanded_[id] && dist < dist_[id]) {
                dist_[id] = static_cast<std::uint16_t>(dist);
                parent_[id] = parent;
                action_[id] = action;
                if (static_cast<std::size_t>(dist) >= buckets_.size()) buckets_.resize(static_cast<std::size_t>(dist) + 1);
                buckets_[static_cast<std::size_t>(dist)].push_back(id);
            }
            return id;
        }
    }
}

ExploreResult Explorer::run() {
    auto started = std::chrono::steady_clock::now();
    ExploreResult result;
    if (t_.sequences.size() > kMaxSequences || t_.locks.size() > kMaxLocks ||
        m_.latches.size() > static_cast<std::size_t>(kMaxLatches))
        throw std::runtime_error("the room has more sequences, locks or hiding pictures than a state can hold");
    compile();
    table_.assign(1 << 16, kNone);

    State start;
    setView(start, m_.startView);
    setPage(start, kClosed);
    settle(start);
    intern(start, kNone, 0, 0);

    struct Seen {
        bool tappable = false, acted = false;
    };
    std::vector<Seen> seen(m_.controls.size());
    std::vector<int> endingCost(t_.endings.size(), -1);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> endingVia(t_.endings.size());
    // The cheapest example of each fault: per tap and page for false pages, per view for dead ends.
    struct FalsePage {
        int cost;
        std::uint32_t state, action;
        int page;
    };
    std::map<std::pair<std::uint32_t, int>, FalsePage> falsePages;  // by control and page
    std::map<int, std::uint32_t> deadEnds;

    std::vector<std::uint32_t> succ;
    for (std::size_t d = 0; d < buckets_.size(); ++d) {
        for (std::size_t qi = 0; qi < buckets_[d].size(); ++qi) {
            std::uint32_t id = buckets_[d][qi];
            if (expanded_[id] || dist_[id] != d) continue;
            if (states_.size() >= o_.stateBound) {
                result.cut = true;
                break;
            }
            expanded_[id] = 1;
            const State s = states_[id];
            succ.clear();
            bool wayOut = false;
            auto consider = [&](const Step& st, std::uint32_t action) {
                int cost = static_cast<int>(d) + actionCost(action);
                if (st.ended) {
                    endsHere_[id] |= static_cast<std::uint8_t>(1u << st.ending);
                    wayOut = true;
                    auto e = static_cast<std::size_t>(st.ending);
                    if (endingCost[e] < 0 || cost < endingCost[e]) {
                        endingCost[e] = cost;
                        endingVia[e] = {id, action};
                    }
                    return;
                }
                // Turning the pages of an item already open is no new fault.
                int before = pageOf(s);
                if (st.shownPage && (before == kClosed || t_.itemOfPage(before) != t_.itemOfPage(pageOf(st.next)))) {
                    int k = pageOf(st.next), item = t_.itemOfPage(k);
                    if (!holds(st.next, item)) {
                        auto key = std::make_pair(action >> 5, k);
                        auto it = falsePages.find(key);
                        if (it == falsePages.end() || cost < it->second.cost) falsePages[key] = FalsePage{cost, id, action, k};
                    }
                }
                if (st.next == s) return;
                ++result.transitions;
                std::uint32_t to = intern(st.next, id, action, cost);
                succ.push_back(to);
            };
            auto tapWithEachSelection = [&](int ci, const Control& c, Seen& sc, bool onlySelected) {
                for (int item = onlySelected ? 1 : 0; item <= static_cast<int>(t_.slots.size()); ++item) {
                    if (item > 0) {
                        int slot = m_.slotControl[static_cast<std::size_t>(item)];
                        if (slot < 0 || !holds(s, item) || !tappable(m_.controls[static_cast<std::size_t>(slot)], s)) continue;
                        if (!tappable(c, s, item)) continue;
                        sc.tappable = true;
                    }
                    Step st = act(s, c, item);
                    sc.acted = sc.acted || st.acted;
                    if (st.ended || viewOf(st.next) != viewOf(s)) wayOut = true;
                    consider(st, encode(ci, item));
                }
            };
            auto visit = [&](int ci) {
                const Control& c = m_.controls[static_cast<std::size_t>(ci)];
                Seen& sc = seen[static_cast<std::size_t>(ci)];
                if (!tappable(c, s)) {
                    // Some controls show only while an item is selected (the look control on a frame).
                    if (c.op != Op::Dial && c.op != Op::Slot && c.op != Op::Answer && c.op != Op::Other)
                        tapWithEachSelection(ci, c, sc, true);
                    return;
                }
                sc.tappable = true;
                switch (c.op) {
                    case Op::Dial: sc.acted = true; return;  // the dial sound; codes are whole actions
                    case Op::Slot: sc.acted = sc.acted || holds(s, c.arg); return;
                    case Op::Other: return;
                    case Op::Answer: {
                        sc.acted = true;
                        const Lock& l = t_.locks[static_cast<std::size_t>(c.arg)];
                        if (!bit(s, kClueBits + c.arg)) return;
                        // Every dial that must turn has to be in reach here too.
                        for (std::size_t dd = 0; dd < l.ranges.size(); ++dd) {
                            if (l.combination[dd] == l.ranges[dd].first) continue;
                            const std::vector<int>& dials = m_.dialControls[static_cast<std::size_t>(c.arg)][dd];
                            if (std::none_of(dials.begin(), dials.end(), [&](int k) {
                                    return tappable(m_.controls[static_cast<std::size_t>(k)], s);
                                }))
                                return;
                        }
                        Step st = act(s, c, 0);
                        if (viewOf(st.next) != viewOf(s)) wayOut = true;
                        consider(st, encode(ci, 0));
                        return;
                    }
                    default: break;
                }
                tapWithEachSelection(ci, c, sc, false);
            };
            int view = viewOf(s), page = pageOf(s);
            for (int ci : m_.byView[view]) visit(ci);
            if (page != kClosed)
                for (int ci : m_.byPage[page]) visit(ci);
            for (int ci : m_.global) visit(ci);
            for (std::size_t q = 0; q < t_.sequences.size(); ++q)
                if (bit(s, kSeqBits + static_cast<int>(q)))
                    consider(finishSequence(s, static_cast<int>(q)), kWaitAction | static_cast<std::uint32_t>(q));
            if (!wayOut && page == kClosed && !deadEnds.count(view)) deadEnds[view] = id;  // the first is the nearest
            std::sort(succ.begin(), succ.end());
            succ.erase(std::unique(succ.begin(), succ.end()), succ.end());
            edgeBegin_[id] = static_cast<std::uint32_t>(edges_.size());
            edges_.insert(edges_.end(), succ.begin(), succ.end());
            edgeEnd_[id] = static_cast<std::uint32_t>(edges_.size());
        }
        if (result.cut) break;
    }
    result.states = states_.size();

    auto fault = [&](std::string kind, std::string message, std::uint32_t state, std::uint32_t action) {
        Fault f{std::move(kind), std::move(message), {}, 0};
        if (state != kNone) {
            f.path = pathTo(state, f.taps);
            if (action != kNone) {
                f.path.push_back(describe(action, states_[state]));
                f.taps += actionCost(action);
            }
        }
        result.faults.push_back(std::move(f));
    };

    // Which states can still reach each ending: backwards from the states it is one tap away.
    std::vector<std::uint32_t> revBegin(states_.size() + 1, 0), rev;
    for (std::uint32_t s = 0; s < states_.size(); ++s)
        for (std::uint32_t e = edgeBegin_[s]; e < edgeEnd_[s]; ++e) ++revBegin[edges_[e] + 1];
    for (std::size_t i = 1; i < revBegin.size(); ++i) revBegin[i] += revBegin[i - 1];
    rev.resize(edges_.size());
    {
        std::vector<std::uint32_t> fill(revBegin.begin(), revBegin.end() - 1);
        for (std::uint32_t s = 0; s < states_.size(); ++s)
            for (std::uint32_t e = edgeBegin_[s]; e < edgeEnd_[s]; ++e) rev[fill[edges_[e]]++] = s;
    }
    for (std::size_t e = 0; e < t_.endings.size(); ++e) {
        EndingPath ep{t_.endings[e].op, endingCost[e] >= 0, 0, {}};
        if (ep.reached) {
            int taps = 0;
            ep.path = pathTo(endingVia[e].first, taps);
            ep.path.push_back(describe(endingVia[e].second, states_[endingVia[e].first]));
            ep.taps = endingCost[e];
        }
        result.endings.push_back(ep);
        if (!ep.reached) {
            // Only a whole search proves that an ending cannot be reached.
            if (!result.cut) fault("unreachable ending", t_.endings[e].op + " is reached from no state", kNone, kNone);
            continue;
        }
        std::vector<std::uint8_t> reaches(states_.size(), 0);
        std::vector<std::uint32_t> work;
        for (std::uint32_t s = 0; s < states_.size(); ++s)
            if ((endsHere_[s] >> e & 1) || !expanded_[s]) {  // a state the bound left unseen counts as reaching
                reaches[s] = 1;
                work.push_back(s);
            }
        while (!work.empty()) {
            std::uint32_t s = work.back();
            work.pop_back();
            for (std::uint32_t r = revBegin[s]; r < revBegin[s + 1]; ++r)
                if (!reaches[rev[r]]) {
                    reaches[rev[r]] = 1;
                    work.push_back(rev[r]);
                }
        }
        std::uint32_t worst = kNone;
        std::uint64_t lost = 0;
        for (std::uint32_t s = 0; s < states_.size(); ++s)
            if (!reaches[s]) {
                ++lost;
                if (worst == kNone || dist_[s] < dist_[worst]) worst = s;
            }
        if (worst != kNone)
            fault("soft-lock",
                  t_.endings[e].op + " can no longer be reached from " + std::to_string(lost) +
                      " reachable states; the nearest is on view " + std::to_string(viewOf(states_[worst])),
                  worst, kNone);
    }
    for (const auto& [view, state] : deadEnds)
        fault("dead-end view", "view " + std::to_string(view) + " has no way back: no control leads to another view", state,
              kNone);
    for (const auto& [key, f] : falsePages)
        fault("false page",
              "a tap shows page " + std::to_string(f.page) + " of item " + std::to_string(t_.itemOfPage(f.page)) +
                  ", which the player does not hold afterwards",
              f.state, f.action);
    for (std::size_t ci = 0; ci < m_.controls.size() && !result.cut; ++ci) {
        const Control& c = m_.controls[ci];
        if (seen[ci].acted || c.op == Op::Other) continue;
        std::string why = seen[ci].tappable ? " does nothing in every reachable state where it can be tapped"
                                            : " can never be tapped";
        fault("dead control", m_.where(c) + ": " + c.name + " (" + c.binding + ")" + why, kNone, kNone);
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace

ExploreResult explore(const RoomModel& model, const ExploreOptions& options) { return Explorer(model, options).run(); }

}  // namespace roomcheck
