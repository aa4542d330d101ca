#include "tools/roomcheck/explore.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <stdexcept>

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

// The state: the flags, and in `x` the view, the open page, the running sequences, the clues seen,
// the locks opened in this visit (since the room loaded) and the objects hidden for good.
struct State {
    Bits f;
    std::uint64_t x = 0;
    bool operator==(const State&) const = default;
};

constexpr int kViewBits = 0, kPageBits = 7, kSeqBits = 14, kClueBits = 18, kSolvedBits = 26, kLatchBits = 34;
constexpr int kMaxSequences = 4, kMaxLocks = 8, kMaxLatches = 64 - kLatchBits;
constexpr std::uint64_t kPageClosedCode = 127;
// A save from the menu, and Continue at the title.
constexpr int kContinueTaps = 3;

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

// Every flag of `need` set and of `forbid` clear, every state bit of `xNeed` set and of `xForbid`
// clear (the objects hidden for good, the locks opened since the room loaded).
struct Mask {
    Bits need, forbid;
    std::uint64_t xNeed = 0, xForbid = 0;
    bool never = false;  // needs a flag that nothing in the room sets
    bool holds(const Bits& f, std::uint64_t x) const {
        return !never && (f & need) == need && !(f & forbid).any() && (x & xNeed) == xNeed && !(x & xForbid);
    }
    void add(const Mask& o) {
        need = need | o.need;
        forbid = forbid | o.forbid;
        xNeed |= o.xNeed;
        xForbid |= o.xForbid;
        never = never || o.never;
    }
};

// When an object is on screen: what must hold on the way up, and of each room state that shows it
// in several ways, one way.
struct Visibility {
    Mask all;
    std::vector<std::vector<Mask>> anyOf;
    bool holds(const Bits& f, std::uint64_t x) const {
        if (!all.holds(f, x)) return false;
        for (const std::vector<Mask>& ways : anyOf)
            if (std::none_of(ways.begin(), ways.end(), [&](const Mask& m) { return m.holds(f, x); })) return false;
        return true;
    }
};

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
// An action: the control and the item selected for it (0: none); waits and continues are marked.
constexpr std::uint32_t kWaitAction = 0x80000000u, kContinueAction = 0x40000000u, kWrongCode = 0x20000000u;
constexpr std::uint32_t kControlBits = 0x1FFFFFFFu;

std::uint32_t encode(int control, int item) {
    return static_cast<std::uint32_t>(control) << 5 | static_cast<std::uint32_t>(item);
}
int controlOf(std::uint32_t action) { return static_cast<int>((action & kControlBits) >> 5); }
int itemOf(std::uint32_t action) { return static_cast<int>(action & 31); }

class Explorer {
public:
    Explorer(const RoomModel& m, const ExploreOptions& o) : m_(m), t_(m.tables), o_(o) {}

    ExploreResult run();

private:
    // What one action did.
    struct Step {
        State next;
        bool acted = false;    // anything at all, a sound included
        bool changed = false;  // a flag, the view, the page, a sequence or an ending
        bool ended = false;
        int ending = -1;
        bool shownPage = false;
    };

    // The cheapest example of a fault: in play before after a continue, then by taps.
    struct Example {
        int phase = 2;  // 0 in play, 1 after a continue, 2 none yet
        int cost = 0;
        std::uint32_t state = kNone, action = kNone;
        Bits flags;  // before the tap
        bool better(int ph, int c) const { return ph < phase || (ph == phase && c < cost); }
    };
    struct Silent {
        Example first;
        std::uint64_t states = 0;
        std::uint32_t lastState = kNone;
        std::uint32_t items = 0;  // bit i: silent with item i selected, bit 0 with nothing
    };
    struct Seen {
        bool tappable = false, acted = false;
    };
    struct FalsePage {
        int cost;
        std::uint32_t state, action;
        int page;
    };

    void compile();
    Mask mask(const FlagCondition& when) const;
    Visibility visibility(const Placed& p) const;
    int bitOf(int flag) const { return flag >= 0 && flag < 256 ? m_.bitOf[static_cast<std::size_t>(flag)] : -1; }
    bool flag(const Bits& f, int flag) const {
        int b = bitOf(flag);
        return b >= 0 && f.get(b);
    }
    Bits selection(int item) const;
    // With `item` selected (0: none) for this one tap.
    bool tappable(int control, const State& s, int item = 0) const;
    bool holds(const State& s, int item) const;
    bool captioned(int control, const Bits& before) const;
    void settle(State& s) const;
    State continued(const State& s) const;
    Step act(const State& s, const Control& c, int item) const;
    Step finishSequence(const State& s, int q) const;
    void expand(std::uint32_t id);
    void drain();
    void noteSilent(int control, std::uint32_t state, std::uint32_t action, int cost);
    void noteShownUnsolved(std::uint32_t state);
    std::string unsolvedCause(int lock, const State& s) const;

    int phaseOf(std::uint32_t state) const { return state < inPlay_ ? 0 : 1; }
    int codeTaps(const Lock& l) const;
    std::string codeText(const Lock& l) const;
    std::string lockName(const Lock& l) const;
    std::string stateText(const State& s, const Bits& flags) const;
    std::string describe(std::uint32_t action, const State& before) const;
    std::vector<std::string> pathTo(std::uint32_t state, int& taps) const;
    int actionCost(std::uint32_t action) const;
    void fault(std::string kind, std::string message, std::uint32_t state, std::uint32_t action,
               std::vector<std::string> details = {});

    std::uint32_t intern(const State& s, std::uint32_t parent, std::uint32_t action, int dist);
    std::uint64_t hash(const State& s) const {
        std::uint64_t h = s.f.a * 0x9E3779B97F4A7C15ull ^ (s.f.b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= (s.x + 0x165667B19E3779F9ull) * 0x27D4EB2F165667C5ull;
        return h ^ (h >> 29);
    }

    const RoomModel& m_;
    const Tables& t_;
    ExploreOptions o_;
    ExploreResult result_;
    std::vector<CompiledRule> rules_;
    std::vector<int> latchFlagBit_;
    Bits selectionMask_;
    std::vector<Visibility> controlShown_, clueShown_;
    std::vector<std::vector<Mask>> captions_;  // per control
    std::vector<int> lockFlagBit_;             // per lock: the bit of the flag it sets, or -1
    std::vector<bool> tracked_;                // per lock: its opening since the room loaded is kept
    std::vector<Bits> contents_;                     // per lock: the taken flags of what it holds
    std::uint64_t solvedCanon_ = 0;
    // Per view: the locks whose dials or answer lie there, each with those controls.
    std::vector<std::vector<std::pair<int, std::vector<int>>>> locksInView_;

    std::vector<State> states_;
    std::vector<std::uint32_t> parent_, action_;
    std::vector<std::uint16_t> dist_;
    std::vector<std::uint8_t> expanded_, endsHere_;
    std::vector<std::uint32_t> edgeBegin_, edgeEnd_, edges_;
    std::vector<std::uint32_t> table_;
    std::vector<std::vector<std::uint32_t>> buckets_;
    std::uint32_t inPlay_ = kNone;  // the states below it are reached in play, from a new game
    bool continuing_ = false;       // the search goes on from continued games

    std::vector<Seen> seen_;
    std::vector<int> endingCost_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> endingVia_;
    std::map<std::pair<std::uint32_t, int>, FalsePage> falsePages_;  // by control and page
    std::map<int, std::uint32_t> deadEnds_;
    std::vector<Silent> silent_;
    std::map<std::pair<int, int>, Example> shownUnsolved_;  // by lock and view
};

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

    // A lock with a flag of its own needs no other mark of being open, unless a room state asks
    // for its opening since the room loaded; one without is open by what it held once that is taken.
    for (std::size_t i = 0; i < t_.locks.size(); ++i) {
        const Lock& l = t_.locks[i];
        lockFlagBit_.push_back(bitOf(l.setsFlag));
        tracked_.push_back(lockFlagBit_.back() < 0 || m_.lockAsked[i]);
        Bits held;
        for (int f : l.contents)
            if (bitOf(f) >= 0) held.put(bitOf(f), true);
        contents_.push_back(held);
        if (lockFlagBit_.back() < 0 && !m_.lockAsked[i] && held.any())
            solvedCanon_ |= std::uint64_t{1} << (kSolvedBits + static_cast<int>(i));
    }
    for (const Control& c : m_.controls) controlShown_.push_back(visibility(c));
    for (const Clue& c : m_.clues) clueShown_.push_back(visibility(c));
    for (const std::vector<FlagCondition>& rows : m_.captions) {
        std::vector<Mask> compiled;
        for (const FlagCondition& when : rows) compiled.push_back(mask(when));
        captions_.push_back(std::move(compiled));
    }
    locksInView_.assign(static_cast<std::size_t>(t_.viewCount) + 1, {});
    for (std::size_t ci = 0; ci < m_.controls.size(); ++ci) {
        const Control& c = m_.controls[ci];
        if ((c.op != Op::Dial && c.op != Op::Answer) || c.neverShown || c.view <= 0) continue;
        auto& here = locksInView_[static_cast<std::size_t>(c.view)];
        auto it = std::find_if(here.begin(), here.end(), [&](const auto& e) { return e.first == c.arg; });
        if (it == here.end()) it = here.insert(here.end(), {c.arg, {}});
        it->second.push_back(static_cast<int>(ci));
    }
}

Mask Explorer::mask(const FlagCondition& when) const {
    Mask m;
    for (int f : when.set) {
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
        if (ways.size() == 1) v.all.add(ways.front());
        else v.anyOf.push_back(std::move(ways));
    }
    return v;
}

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
            st.acted = st.changed = true;
            return st;
        case Op::Answer: {
            // Reached only with the right code entered: the failure sound is all a wrong code gives.
            const Lock& l = t_.locks[static_cast<std::size_t>(c.arg)];
            sound = true;
            bool extra = !l.hasExtra || flag(n.f, l.extra.flag) == l.extra.set;
            if (extra) {
                int b = lockFlagBit_[static_cast<std::size_t>(c.arg)];
                if (b >= 0) n.f.put(b, true);
                if (tracked_[static_cast<std::size_t>(c.arg)]) setBit(n, kSolvedBits + c.arg, true);
                setView(n, l.view);
                st.changed = true;
            }
            break;
        }
        case Op::SequenceStart: {
            const Sequence& q = t_.sequences[static_cast<std::size_t>(c.arg)];
            if (flag(n.f, q.pendingFlag)) {
                setBit(n, kSeqBits + c.arg, true);
                st.changed = true;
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
    st.changed = st.changed || !(n.f == before) || viewOf(n) != viewOf(s) || pageOf(n) != pageBefore;
    st.acted = st.changed || sound;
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
    st.acted = st.changed = true;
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

std::string Explorer::lockName(const Lock& l) const {
    std::string digits;
    for (char ch : l.component)
        if (ch >= '0' && ch <= '9') digits += ch;
    return digits.empty() ? l.component : "box " + digits;
}

std::string Explorer::stateText(const State& s, const Bits& flags) const {
    std::string text = "view " + std::to_string(viewOf(s));
    if (pageOf(s) != kClosed) text += " under " + m_.where(Placed{-1, 0, pageOf(s), {}, false});
    std::vector<int> set;
    for (std::size_t b = 0; b < m_.flagOfBit.size(); ++b)
        if (flags.get(static_cast<int>(b))) set.push_back(m_.flagOfBit[b]);
    std::sort(set.begin(), set.end());
    text += set.empty() ? ", no flag set" : ", flags set:";
    for (std::size_t i = 0; i < set.size(); ++i) text += (i ? ", " : " ") + t_.flagText(set[i]);
    return text;
}

int Explorer::actionCost(std::uint32_t action) const {
    if (action & kWaitAction) return 0;
    if (action & kContinueAction) return kContinueTaps;
    if (action & kWrongCode) return 1;
    const Control& c = m_.controls[static_cast<std::size_t>(controlOf(action))];
    if (c.op == Op::Answer) return codeTaps(t_.locks[static_cast<std::size_t>(c.arg)]) + 1;
    return itemOf(action) ? 2 : 1;
}

std::string Explorer::describe(std::uint32_t action, const State& before) const {
    if (action & kWaitAction) {
        const Sequence& q = t_.sequences[action & 0xFF];
        return "wait (" + q.component + " plays to its end on view " + std::to_string(q.finalView) + ")";
    }
    if (action & kContinueAction)
        return "view " + std::to_string(viewOf(before)) +
               ": save from the menu, then Continue at the title: the room starts again on view " +
               std::to_string(m_.startView) + " with nothing selected";
    const Control& c = m_.controls[static_cast<std::size_t>(controlOf(action))];
    int item = itemOf(action);
    std::string place = c.view > 0 || c.page >= 0 ? m_.where(c)
                        : pageOf(before) != kClosed ? m_.where(Placed{-1, 0, pageOf(before), {}, false})
                                                    : "view " + std::to_string(viewOf(before));
    if (c.op == Op::Answer) {
        const Lock& l = t_.locks[static_cast<std::size_t>(c.arg)];
        if (action & kWrongCode)
            return place + ": " + lockName(l) + ": tap " + c.name + " (" + c.binding + ") with a wrong code";
        return place + ": " + lockName(l) + ": enter " + codeText(l) + ", answer (" + c.name + ")";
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

void Explorer::noteSilent(int control, std::uint32_t state, std::uint32_t action, int cost) {
    Silent& s = silent_[static_cast<std::size_t>(control)];
    if (s.lastState != state) ++s.states;
    s.lastState = state;
    s.items |= 1u << itemOf(action);
    int phase = phaseOf(state);
    if (s.first.better(phase, cost))
        s.first = Example{phase, cost, state, action, states_[state].f | selection(itemOf(action))};
}

std::string Explorer::unsolvedCause(int lock, const State& s) const {
    const Lock& l = t_.locks[static_cast<std::size_t>(lock)];
    int own = lockFlagBit_[static_cast<std::size_t>(lock)];
    if (own >= 0 && s.f.get(own)) return "while it is open (flag " + t_.flagText(l.setsFlag) + ")";
    if (bit(s, kSolvedBits + lock)) return "while it was opened in this visit";
    for (int f : l.contents)
        if (flag(s.f, f)) return "while what it held is taken (flag " + t_.flagText(f) + ")";
    return "";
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

void Explorer::expand(std::uint32_t id) {
    expanded_[id] = 1;
    const State s = states_[id];
    const int d = dist_[id];
    std::vector<std::uint32_t> succ;
    bool wayOut = false;
    auto consider = [&](const Step& st, std::uint32_t action) {
        int cost = d + actionCost(action);
        if (st.ended) {
            endsHere_[id] |= static_cast<std::uint8_t>(1u << st.ending);
            wayOut = true;
            auto e = static_cast<std::size_t>(st.ending);
            if (phaseOf(id) == 0 && (endingCost_[e] < 0 || cost < endingCost_[e])) {
                endingCost_[e] = cost;
                endingVia_[e] = {id, action};
            }
            return;
        }
        // Turning the pages of an item already open is no new fault.
        int before = pageOf(s);
        if (st.shownPage && (before == kClosed || t_.itemOfPage(before) != t_.itemOfPage(pageOf(st.next)))) {
            int k = pageOf(st.next), item = t_.itemOfPage(k);
            if (!holds(st.next, item)) {
                auto key = std::make_pair(static_cast<std::uint32_t>(controlOf(action)), k);
                auto it = falsePages_.find(key);
                if (it == falsePages_.end() || cost < it->second.cost) falsePages_[key] = FalsePage{cost, id, action, k};
            }
        }
        if (st.next == s) return;
        ++result_.transitions;
        succ.push_back(intern(st.next, id, action, cost));
    };
    auto tapWithEachSelection = [&](int ci, const Control& c, Seen& sc, bool onlySelected) {
        for (int item = onlySelected ? 1 : 0; item <= static_cast<int>(t_.slots.size()); ++item) {
            if (item > 0) {
                int slot = m_.slotControl[static_cast<std::size_t>(item)];
                if (slot < 0 || !holds(s, item) || !tappable(slot, s)) continue;
                if (!tappable(ci, s, item)) continue;
                sc.tappable = true;
            }
            Step st = act(s, c, item);
            // A caption answers a tap as a sound does; a tap with neither changes nothing the player sees.
            bool answered = st.changed || captioned(ci, s.f | selection(item));
            sc.acted = sc.acted || st.acted || answered;
            if (st.ended || viewOf(st.next) != viewOf(s)) wayOut = true;
            if (!answered) noteSilent(ci, id, encode(ci, item), d + actionCost(encode(ci, item)));
            consider(st, encode(ci, item));
        }
    };
    auto visit = [&](int ci) {
        const Control& c = m_.controls[static_cast<std::size_t>(ci)];
        Seen& sc = seen_[static_cast<std::size_t>(ci)];
        if (!tappable(ci, s)) {
            // Some controls show only while an item is selected (the look control on a frame).
            if (c.op != Op::Dial && c.op != Op::Slot && c.op != Op::Answer && c.op != Op::Other)
                tapWithEachSelection(ci, c, sc, true);
            return;
        }
        sc.tappable = true;
        switch (c.op) {
            case Op::Dial: sc.acted = true; return;  // the dial sound and picture; codes are whole actions
            // A slot with its item selects it; an empty slot shows nothing to tap.
            case Op::Slot: sc.acted = sc.acted || holds(s, c.arg); return;
            case Op::Other: return;
            case Op::Answer: {
                sc.acted = true;
                // A wrong code, or the right one while the lock refuses, plays the failure sound alone.
                if (!captioned(ci, s.f)) noteSilent(ci, id, encode(ci, 0) | kWrongCode, d + 1);
                const Lock& l = t_.locks[static_cast<std::size_t>(c.arg)];
                if (!bit(s, kClueBits + c.arg)) return;
                // Every dial that must turn has to be in reach here too.
                for (std::size_t dd = 0; dd < l.ranges.size(); ++dd) {
                    if (l.combination[dd] == l.ranges[dd].first) continue;
                    const std::vector<int>& dials = m_.dialControls[static_cast<std::size_t>(c.arg)][dd];
                    if (std::none_of(dials.begin(), dials.end(), [&](int k) { return tappable(k, s); })) return;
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
    if (!wayOut && page == kClosed && !deadEnds_.count(view)) deadEnds_[view] = id;  // the first is the nearest
    noteShownUnsolved(id);
    std::sort(succ.begin(), succ.end());
    succ.erase(std::unique(succ.begin(), succ.end()), succ.end());
    edgeBegin_[id] = static_cast<std::uint32_t>(edges_.size());
    edges_.insert(edges_.end(), succ.begin(), succ.end());
    edgeEnd_[id] = static_cast<std::uint32_t>(edges_.size());
    // A continue is no move in play: it leads on to the states after it, but no ending counts it.
    if (continuing_) intern(continued(s), id, kContinueAction, d + kContinueTaps);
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

void Explorer::fault(std::string kind, std::string message, std::uint32_t state, std::uint32_t action,
                     std::vector<std::string> details) {
    Fault f{std::move(kind), std::move(message), std::move(details), {}, 0};
    if (state != kNone) {
        f.path = pathTo(state, f.taps);
        if (action != kNone) {
            f.path.push_back(describe(action, states_[state]));
            f.taps += actionCost(action);
        }
    }
    result_.faults.push_back(std::move(f));
}

ExploreResult Explorer::run() {
    auto started = std::chrono::steady_clock::now();
    if (t_.sequences.size() > kMaxSequences || t_.locks.size() > kMaxLocks ||
        m_.latches.size() > static_cast<std::size_t>(kMaxLatches))
        throw std::runtime_error("the room has more sequences, locks or hiding pictures than a state can hold");
    compile();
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

    // Every state of play from a new game, then every state a continue of one of them leads to.
    drain();
    inPlay_ = static_cast<std::uint32_t>(states_.size());
    if (!result_.cut) {
        buckets_.clear();
        continuing_ = true;
        for (std::uint32_t id = 0; id < inPlay_; ++id) intern(continued(states_[id]), id, kContinueAction, dist_[id] + kContinueTaps);
        drain();
    }
    result_.states = states_.size();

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
    std::vector<Fault> afterContinue;
    for (std::size_t e = 0; e < t_.endings.size(); ++e) {
        EndingPath ep{t_.endings[e].op, endingCost_[e] >= 0, 0, {}};
        if (ep.reached) {
            int taps = 0;
            ep.path = pathTo(endingVia_[e].first, taps);
            ep.path.push_back(describe(endingVia_[e].second, states_[endingVia_[e].first]));
            ep.taps = endingCost_[e];
        }
        result_.endings.push_back(ep);
        if (!ep.reached) {
            // Only a whole search proves that an ending cannot be reached.
            if (!result_.cut) fault("unreachable ending", t_.endings[e].op + " is reached from no state", kNone, kNone);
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
        std::uint32_t worst[2] = {kNone, kNone};
        std::uint64_t lost[2] = {0, 0};
        for (std::uint32_t s = 0; s < states_.size(); ++s)
            if (!reaches[s]) {
                int ph = phaseOf(s);
                ++lost[ph];
                if (worst[ph] == kNone || dist_[s] < dist_[worst[ph]]) worst[ph] = s;
            }
        if (worst[0] != kNone)
            fault("soft-lock",
                  t_.endings[e].op + " can no longer be reached from " + std::to_string(lost[0]) +
                      " reachable states; the nearest is on view " + std::to_string(viewOf(states_[worst[0]])),
                  worst[0], kNone);
        if (worst[1] != kNone) {
            fault("soft-lock after a continue",
                  "after a save and a continue, " + t_.endings[e].op + " can no longer be reached from " +
                      std::to_string(lost[1]) + " states that only a continue leads to; the nearest is on view " +
                      std::to_string(viewOf(states_[worst[1]])),
                  worst[1], kNone, {"state: " + stateText(states_[worst[1]], states_[worst[1]].f)});
            afterContinue.push_back(std::move(result_.faults.back()));
            result_.faults.pop_back();
        }
    }
    for (const auto& [view, state] : deadEnds_)
        fault("dead-end view",
              std::string(phaseOf(state) ? "after a save and a continue, " : "") + "view " + std::to_string(view) +
                  " has no way back: no control leads to another view",
              state, kNone);
    for (const auto& [key, f] : falsePages_)
        fault("false page",
              "a tap shows page " + std::to_string(f.page) + " of item " + std::to_string(t_.itemOfPage(f.page)) +
                  ", which the player does not hold afterwards",
              f.state, f.action);
    for (std::size_t ci = 0; ci < m_.controls.size() && !result_.cut; ++ci) {
        const Control& c = m_.controls[ci];
        if (seen_[ci].acted || c.op == Op::Other) continue;
        std::string why = seen_[ci].tappable ? " does nothing in every reachable state where it can be tapped"
                                             : " can never be tapped";
        fault("dead control", m_.where(c) + ": " + c.name + " (" + c.binding + ")" + why, kNone, kNone);
    }
    for (Fault& f : afterContinue) result_.faults.push_back(std::move(f));
    for (std::size_t ci = 0; ci < m_.controls.size(); ++ci) {
        const Silent& s = silent_[ci];
        if (s.first.phase > 1) continue;
        const Control& c = m_.controls[ci];
        std::string what = c.op == Op::Answer ? "a wrong code changes nothing" : "a tap changes nothing";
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
    for (const auto& [key, first] : shownUnsolved_) {
        const Lock& l = t_.locks[static_cast<std::size_t>(key.first)];
        const State& s = states_[first.state];
        std::string message = "view " + std::to_string(key.second) + " shows the dials of " + lockName(l) + " (" +
                              l.component + ") " + unsolvedCause(key.first, s);
        if (first.phase == 1) message = "after a save and a continue, " + message;
        fault("solved lock shown unsolved", message, first.state, kNone, {"state: " + stateText(s, s.f)});
    }
    result_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return std::move(result_);
}

}  // namespace

ExploreResult explore(const RoomModel& model, const ExploreOptions& options) { return Explorer(model, options).run(); }

}  // namespace roomcheck
