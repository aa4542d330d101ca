/*
 * Runs the game's rule, lock and sequence code on a state's flags and reports what else that code
 * asked for. Each call builds a Recorder over the caller's `Bits` and a fresh `Effects` and passes
 * it to the game's function as its host. Flag writes land in the `Bits` at once, while sounds,
 * views, pages and beds are only noted. A caller that still needs the flags from before must copy
 * them first.
 */
#include "tools/roomcheck/game_rules.h"

#include "locks/lock_answer.h"
#include "room/rule.h"
#include "room/sequence_steps.h"

namespace roomcheck {
namespace {

// Plays the host of every piece of the game's code the checker runs, on a state's flags, and notes
// what else the code asked for.
class Recorder final : public game::rules::RuleHost, public game::LockHost, public game::SequenceHost {
public:
    Recorder(Bits& flags, const std::vector<int>& bitOf, Effects& out) : flags_(flags), bitOf_(bitOf), out_(out) {}

    bool flag(int number) const override {
        int b = bitOf(number);
        return b >= 0 && flags_.get(b);
    }
    void writeFlag(int number, bool value) override {
        if (int b = bitOf(number); b >= 0) flags_.put(b, value);
    }
    void setFlag(int number) override { writeFlag(number, true); }
    void clearFlag(int number) override { writeFlag(number, false); }
    void sound(int) override { out_.sound = true; }
    // A later request overwrites an earlier one, so the last view asked for counts.
    void view(int view) override { out_.view = view; }
    void page(int k) override { out_.page = k; }
    // The frame follows the selection flag that the same rule clears.
    void hideWaku(int) override {}
    // Both arguments are dropped: finish() runs the steps itself, in index order and without
    // waiting.
    void schedule(std::size_t, float) override { out_.scheduled = true; }
    void hideBed(int bed) override { out_.beds.push_back(bed); }

private:
    int bitOf(int number) const {
        return number >= 0 && static_cast<std::size_t>(number) < bitOf_.size() ? bitOf_[static_cast<std::size_t>(number)] : -1;
    }

    Bits& flags_;
    const std::vector<int>& bitOf_;
    Effects& out_;
};

}  // namespace

Effects GameRules::rule(int rule, Bits& flags) const {
    Effects out;
    Recorder host(flags, bitOf_, out);
    game::rules::run(t_.rules[static_cast<std::size_t>(rule)].body, host);
    return out;
}

Effects GameRules::answer(int lock, Bits& flags) const {
    Effects out;
    Recorder host(flags, bitOf_, out);
    const game::LockDesign& d = t_.locks[static_cast<std::size_t>(lock)].design;
    out.opened = game::answer(d, std::span<const int>(d.combination.data(), static_cast<std::size_t>(d.dials)), host);
    return out;
}

Effects GameRules::start(int sequence, Bits& flags) const {
    Effects out;
    Recorder host(flags, bitOf_, out);
    game::startSequence(t_.sequences[static_cast<std::size_t>(sequence)].design(), host);
    return out;
}

Effects GameRules::finish(int sequence, Bits& flags) const {
    Effects out;
    Recorder host(flags, bitOf_, out);
    game::SequenceDesign d = t_.sequences[static_cast<std::size_t>(sequence)].design();
    for (std::size_t i = 0; i < d.steps.size(); ++i) game::runSequenceStep(d, i, host);
    return out;
}

int GameRules::codeTaps(int lock) const {
    const game::LockDesign& d = t_.locks[static_cast<std::size_t>(lock)].design;
    int taps = 0;
    // The combination must be a value that `nextDialValue` reaches from the first, or the inner
    // loop would not end. A dial whose code is its first value adds no taps; one that steps 0, 1,
    // 2 to its code adds two.
    for (std::size_t i = 0; i < static_cast<std::size_t>(d.dials); ++i)
        for (int v = d.ranges[i].first; v != d.combination[i]; v = game::nextDialValue(d.ranges[i], v)) ++taps;
    return taps;
}

}  // namespace roomcheck
