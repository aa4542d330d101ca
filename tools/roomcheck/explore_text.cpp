// The words of the report: states, actions, the tap paths to them, and the faults.
#include "tools/roomcheck/explorer.h"

namespace roomcheck {

// Puts states and actions into words and builds each fault with the taps that lead to it. fault()
// asks pathTo() for the way from the start, which follows the parent links back and has describe()
// word each action against the state it was taken in. The search tables must therefore be filled
// before a fault with a state is reported.
std::string Explorer::codeText(const Lock& l) const {
    std::string s;
    for (std::size_t d = 0; d < static_cast<std::size_t>(l.design.dials); ++d) {
        if (!s.empty()) s += ' ';
        // Gives each dial's position counted from 0, not its raw value: a combination value of 7
        // on a range that starts at 5 prints 2.
        s += std::to_string(l.design.combination[d] - l.design.ranges[d].first);
    }
    return s;
}

// Keeps only the digits of the component name, so "Box12" becomes "box 12"; a name without digits
// is used whole.
std::string Explorer::lockName(const Lock& l) const {
    std::string digits;
    for (char ch : l.component)
        if (ch >= '0' && ch <= '9') digits += ch;
    return digits.empty() ? l.component : "box " + digits;
}

// The flags come separately from the state, so a caller can show the ones that held at a tap,
// which may differ from the stored ones.
std::string Explorer::stateText(const State& s, const Bits& flags) const {
    std::string text = "view " + std::to_string(viewOf(s));
    if (pageOf(s) != kClosed) text += " under " + m_.where(Placed{-1, 0, pageOf(s), {}, false});
    std::vector<int> set;
    for (std::size_t b = 0; b < m_.flagOfBit.size(); ++b)
        if (flags.get(static_cast<int>(b))) set.push_back(m_.flagOfBit[b]);
    // Bit order need not follow flag numbers, so the list is sorted to read by number.
    std::sort(set.begin(), set.end());
    text += set.empty() ? ", no flag set" : ", flags set:";
    for (std::size_t i = 0; i < set.size(); ++i) text += (i ? ", " : " ") + t_.flagText(set[i]);
    return text;
}

std::string Explorer::describe(std::uint32_t action, const State& before) const {
    // Waits and continues are no taps on a control, so both must be sorted out before the action
    // is decoded as one. For a wait the low eight bits are the sequence's index.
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
    // A control with neither a view nor a page of its own is placed by what was open before the
    // tap: the item page if there is one, otherwise the view.
    std::string place = c.view > 0 || c.page >= 0 ? m_.where(c)
                        : pageOf(before) != kClosed ? m_.where(Placed{-1, 0, pageOf(before), {}, false})
                                                    : "view " + std::to_string(viewOf(before));
    if (c.op == Op::Answer) return describeAnswer(action, c, place);
    std::string s = place + ": ";
    if (item > 0) s += "select item " + std::to_string(item) + ", ";
    return s + "tap " + c.name + " (" + c.binding + ")";
}

std::string Explorer::describeAnswer(std::uint32_t action, const Control& c, const std::string& place) const {
    const Lock& l = t_.locks[static_cast<std::size_t>(c.arg)];
    if (action & kWrongCode)
        return place + ": " + lockName(l) + ": tap " + c.name + " (" + c.binding + ") with a wrong code";
    return place + ": " + lockName(l) + ": enter " + codeText(l) + ", answer (" + c.name + ")";
}

std::vector<std::string> Explorer::pathTo(std::uint32_t state, int& taps) const {
    std::vector<std::string> path;
    taps = dist_[state];
    // Runs from the end back to the state without a parent, hence the reversal below. The number
    // of lines can differ from the taps, because entering a code is one action.
    for (std::uint32_t s = state; parent_[s] != kNone; s = parent_[s]) path.push_back(describe(action_[s], states_[parent_[s]]));
    std::reverse(path.begin(), path.end());
    return path;
}

void Explorer::fault(std::string kind, std::string message, std::uint32_t state, std::uint32_t action,
                     std::vector<std::string> details) {
    Fault f{std::move(kind), std::move(message), std::move(details), {}, 0};
    if (state != kNone) {
        f.path = pathTo(state, f.taps);
        if (action != kNone) {
            f.path.push_back(describe(action, states_[state]));
            // The last action is not part of the state's distance: a state 12 taps away and an
            // action costing 4 give 16.
            f.taps += actionCost(action);
        }
    }
    result_.faults.push_back(std::move(f));
}

}  // namespace roomcheck
