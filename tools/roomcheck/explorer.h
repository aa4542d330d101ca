#pragma once
// The search behind `explore`: every state from a new game, then from a continue of each, with the
// game's own rules for what a tap does (game_rules.h) and the checker's own bookkeeping of clues,
// selections and dials; and the verdicts read from the states and moves found.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tools/roomcheck/explore.h"
#include "tools/roomcheck/game_rules.h"
#include "tools/roomcheck/state_bits.h"

namespace roomcheck {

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

class Explorer {
public:
    Explorer(const RoomModel& m, const ExploreOptions& o) : m_(m), t_(m.tables), o_(o), game_(m.tables, m.bitOf) {}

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
    // One state being expanded: its moves so far, and whether any leaves its view.
    struct Expansion {
        std::uint32_t id;
        State s;
        int dist;
        std::vector<std::uint32_t> succ;
        bool wayOut = false;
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
    // The moves backwards: the states one move before each state.
    struct Reverse {
        std::vector<std::uint32_t> begin, from;
    };

    // The model compiled to masks (explore.cpp).
    void compile();
    void compileLocks();
    void compileLocksInView();
    Mask mask(const FlagCondition& when) const;
    Visibility visibility(const Placed& p) const;

    // What a tap does (explore_act.cpp).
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
    bool actOnGame(State& n, const Control& c, Step& st) const;
    void showOn(State& n, const Effects& e, Step& st) const;
    Step finishSequence(const State& s, int q) const;

    // The search (explore.cpp).
    void search();
    void expand(std::uint32_t id);
    void visit(Expansion& e, int control);
    void tapAnswer(Expansion& e, int control);
    void tapWithEachSelection(Expansion& e, int control, bool onlySelected);
    void consider(Expansion& e, const Step& st, std::uint32_t action);
    void noteEnding(Expansion& e, const Step& st, std::uint32_t action);
    void notePage(const Expansion& e, const Step& st, std::uint32_t action);
    void keepEdges(Expansion& e);
    void drain();
    std::uint32_t intern(const State& s, std::uint32_t parent, std::uint32_t action, int dist);
    void rehash();
    void queue(std::uint32_t id, int dist);
    std::uint64_t hash(const State& s) const {
        std::uint64_t h = s.f.a * 0x9E3779B97F4A7C15ull ^ (s.f.b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= (s.x + 0x165667B19E3779F9ull) * 0x27D4EB2F165667C5ull;
        return h ^ (h >> 29);
    }
    void noteSilent(int control, std::uint32_t state, std::uint32_t action, int cost);
    void noteShownUnsolved(std::uint32_t state);
    int phaseOf(std::uint32_t state) const { return state < inPlay_ ? 0 : 1; }
    int actionCost(std::uint32_t action) const;

    // The verdicts (explore_verdicts.cpp).
    Reverse reverse() const;
    void endingVerdicts(const Reverse& rev, std::vector<Fault>& afterContinue);
    std::vector<std::uint8_t> reaching(std::size_t ending, const Reverse& rev) const;
    void softLocks(std::size_t ending, const std::vector<std::uint8_t>& reaches, std::vector<Fault>& afterContinue);
    void deadEndVerdicts();
    void falsePageVerdicts();
    void deadControlVerdicts();
    void silentVerdicts();
    void unsolvedVerdicts();
    std::string unsolvedCause(int lock, const State& s) const;

    // The words of a report (explore_text.cpp).
    std::string codeText(const Lock& l) const;
    std::string lockName(const Lock& l) const;
    std::string stateText(const State& s, const Bits& flags) const;
    std::string describe(std::uint32_t action, const State& before) const;
    std::string describeAnswer(std::uint32_t action, const Control& c, const std::string& place) const;
    std::vector<std::string> pathTo(std::uint32_t state, int& taps) const;
    void fault(std::string kind, std::string message, std::uint32_t state, std::uint32_t action,
               std::vector<std::string> details = {});

    const RoomModel& m_;
    const Tables& t_;
    ExploreOptions o_;
    GameRules game_;
    ExploreResult result_;
    std::vector<int> latchFlagBit_;
    Bits selectionMask_;
    std::vector<Visibility> controlShown_, clueShown_;
    std::vector<std::vector<Mask>> captions_;  // per control
    std::vector<int> lockFlagBit_;             // per lock: the bit of the flag it sets, or -1
    std::vector<bool> tracked_;                // per lock: its opening since the room loaded is kept
    std::vector<Bits> contents_;               // per lock: the taken flags of what it holds
    std::vector<int> codeTaps_;                // per lock: the dial taps its code takes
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

}  // namespace roomcheck
