/*
 * Turns the game's tables and the scene's node tree into the model that the explorer and the
 * layout check work on. Builder first numbers the flags, then collects what can hide or show
 * objects, and only then places and classifies the buttons and clues, since placing reads those
 * collected conditions. Captions come last because they attach to controls already numbered.
 * Nodes, controls, clues and latches refer to each other by index, so the finished model can be
 * moved freely. Input that breaks the model's limits or names unknown objects ends in a
 * std::runtime_error.
 */
#include "tools/roomcheck/room_model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace roomcheck {
namespace {

using nlohmann::json;

// A missing key and a value that is not a string both give an empty string, so callers need only
// one test for "not named".
std::string text(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Matches a prefix followed by digits only: "STAGE12" with prefix "STAGE" gives 1, then 1 * 10 + 2
// = 12. A bare "STAGE" or "STAGE1a" fails. n may already be overwritten on failure, so use it only
// after a true result.
bool digitsAfter(const std::string& s, const std::string& prefix, int& n) {
    if (s.rfind(prefix, 0) != 0 || s.size() == prefix.size()) return false;
    n = 0;
    for (std::size_t i = prefix.size(); i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        n = n * 10 + (s[i] - '0');
    }
    return true;
}

class Builder {
public:
    // t_ and s_ refer to members of the model itself, so tables and scene must be filled in before
    // a Builder is made.
    Builder(RoomModel& m) : m_(m), t_(m.tables), s_(m.scene) {}

    void run() {
        roomPanel_ = s_.find(t_.roomPanel);
        itemPanel_ = s_.find(t_.itemPanel);
        if (roomPanel_ < 0) throw std::runtime_error("the scene has no room panel \"" + t_.roomPanel + "\"");
        // byView and byPage are fixed arrays of 128 and 64 lists. Views count from 1, so 127 is
        // the last usable index, while pages count from 0 and may number 64.
        if (t_.viewCount >= 128 || t_.pageCount() > 64) throw std::runtime_error("too many views or pages for the model");
        mapFlags();
        findDynamicObjects();
        // Items count from 1, so entry 0 stays unused; -1 marks an item that no showable control
        // selects.
        m_.slotControl.assign(t_.slots.size() + 1, -1);
        // Each lock gets one empty control list per dial, which addControl fills by index.
        for (const Lock& l : t_.locks) m_.dialControls.emplace_back(static_cast<std::size_t>(l.design.dials));
        float panelX = s_.nodes[static_cast<std::size_t>(roomPanel_)].x;
        // The panel slides left to show later views, hence the minus sign. With a spacing of 1000,
        // a panel at x = -2000 gives 2, plus 1, so view 3.
        m_.startView = static_cast<int>(std::lround(-panelX / t_.viewSpacing)) + 1;
        if (m_.startView < 1 || m_.startView > t_.viewCount)
            throw std::runtime_error("the room panel \"" + t_.roomPanel + "\" stands at no view");
        m_.clueByView.assign(static_cast<std::size_t>(t_.viewCount) + 1, {});
        m_.clueByPage.assign(static_cast<std::size_t>(t_.pageCount()), {});
        // findDynamicObjects() must have run by now: place() copies its conditions into each
        // control and clue.
        for (int n = 0; n < static_cast<int>(s_.nodes.size()); ++n) {
            const SceneNode& node = s_.nodes[static_cast<std::size_t>(n)];
            if (const json* b = node.component("Button")) addControl(n, bindingOf(*b));
            if (const json* c = node.component("Clue")) addClue(n, text(*c, "lock"));
        }
        // Sized only once all controls are numbered, because readCaptions() looks a control up by
        // its node and indexes this list with the result.
        m_.captions.assign(m_.controls.size(), {});
        for (const SceneNode& node : s_.nodes)
            for (const json& c : node.components)
                if (text(c, "type") == "Captions") readCaptions(node, c);
        // Checked this late because room states and captions can add flags of their own after
        // mapFlags().
        if (m_.flagOfBit.size() > 128) throw std::runtime_error("the rules and the room's states touch more than 128 flags");
        if (!stateOnlyFlags_.empty()) {
            std::string list;
            for (int f : stateOnlyFlags_) list += (list.empty() ? "" : ", ") + t_.flagText(f);
            m_.notes.push_back("the room's states or captions test flags that no room rule changes, taken as clear: " + list);
        }
    }

private:
    // Gives a flag the next free bit the first time it is met. If flag 40 comes first and flag 7
    // second, bitOf[40] is 0, bitOf[7] is 1 and flagOfBit is {40, 7}. A repeated flag keeps its
    // bit, and a number outside 0..255, such as the -1 for "no flag", is ignored.
    void useFlag(int f) {
        if (f < 0 || f > 255) return;
        if (m_.bitOf[static_cast<std::size_t>(f)] >= 0) return;
        m_.bitOf[static_cast<std::size_t>(f)] = static_cast<int>(m_.flagOfBit.size());
        m_.flagOfBit.push_back(f);
    }

    void mapFlags() {
        m_.bitOf.assign(256, -1);
        for (const Slot& s : t_.slots) {
            useFlag(s.held);
            useFlag(s.selected);
            useFlag(s.usedUp);
            useFlag(s.taken);
        }
        namespace rules = game::rules;
        // Only for Set and Clear is n taken as a flag number; other effects must not claim a bit
        // for it.
        auto effectFlag = [&](const rules::Effect& e) {
            if (e.what == rules::Do::Set || e.what == rules::Do::Clear) useFlag(e.n);
        };
        for (const Rule& r : t_.rules) {
            effectFlag(r.body.first);
            for (std::size_t i = 0; i < rules::branchCount(r.body); ++i) {
                const rules::Branch& b = r.body.branches[i];
                for (const rules::Test& t : b.when.tests)
                    if (t.is != rules::Is::Unused) useFlag(t.flag);
                for (const rules::Effect& e : b.then) effectFlag(e);
            }
        }
        for (const Lock& l : t_.locks) {
            if (l.design.extra != game::Extra::None) useFlag(l.design.extraFlag);
            useFlag(l.design.setsFlag);
        }
        for (const Sequence& s : t_.sequences) useFlag(s.pendingFlag);
        for (const auto* list : {&t_.itemIcon, &t_.imageDel, &t_.iconShowDel})
            for (const VisibilityRule& v : *list) {
                useFlag(v.flag);
                useFlag(v.unless);
            }
        // Marks the boundary between the two groups of flags: bits below it come from the tables,
        // bits from here on are handed out by flagList(). It must be taken before any scene row is
        // read.
        ruleFlags_ = m_.flagOfBit.size();
    }

    // A `set` or `clear` list of a RoomStates or Captions row.
    std::vector<int> flagList(const json& row, const char* key, const SceneNode& owner, const std::string& what) {
        std::vector<int> out;
        auto it = row.find(key);
        // An absent list is no error; it adds no requirement to the condition.
        if (it == row.end()) return out;
        if (!it->is_array()) refuse(owner, what + ": \"" + key + "\" is a list of flag numbers");
        for (const json& f : *it) {
            // The type test comes first so that get<int>() is reached only for whole numbers; 1.5
            // or "3" is refused with its own text in the message.
            if (!f.is_number_integer() || f.get<int>() < 0 || f.get<int>() > 255)
                refuse(owner, what + ": \"" + key + "\" holds " + f.dump() + ", not a flag number 0..255");
            int n = f.get<int>();
            useFlag(n);
            // A bit at or above ruleFlags_ means that no table mentions the flag, so it goes into
            // the note that run() writes. The search keeps it from being listed twice.
            if (static_cast<std::size_t>(m_.bitOf[static_cast<std::size_t>(n)]) >= ruleFlags_ &&
                std::find(stateOnlyFlags_.begin(), stateOnlyFlags_.end(), n) == stateOnlyFlags_.end())
                stateOnlyFlags_.push_back(n);
            out.push_back(n);
        }
        return out;
    }

    // Being noreturn, it lets callers go on after a failed check without an else, as in using an
    // iterator that was just tested against end().
    [[noreturn]] static void refuse(const SceneNode& owner, const std::string& what) {
        throw std::runtime_error(owner.file + ": object \"" + owner.name + "\": " + what);
    }

    // The rows of a RoomStates component: an object named by rows is shown exactly while one of
    // them holds.
    void readRoomStates(const SceneNode& owner, const json& c) {
        auto rows = c.find("rows");
        if (rows == c.end() || !rows->is_array()) refuse(owner, "RoomStates needs its list of rows (\"rows\")");
        for (const json& row : *rows) {
            std::string name = row.is_object() ? text(row, "object") : "";
            if (name.empty()) refuse(owner, "a RoomStates row names no object (\"object\")");
            std::string what = "RoomStates row for \"" + name + "\"";
            int target = s_.find(name);
            if (target < 0) refuse(owner, what + ": no object of that name");
            FlagCondition when{flagList(row, "set", owner, what), flagList(row, "clear", owner, what)};
            if (row.contains("lock")) {
                std::string lock = text(row, "lock");
                // The row names a lock by its component, while the condition stores its index in
                // the tables. when.lock stays -1 if nothing matches, which the next check refuses.
                for (std::size_t i = 0; i < t_.locks.size(); ++i)
                    if (t_.locks[i].component == lock) when.lock = static_cast<int>(i);
                if (when.lock < 0) refuse(owner, what + ": \"lock\" names no lock of the room (\"" + lock + "\")");
                m_.lockAsked[static_cast<std::size_t>(when.lock)] = true;
            }
            // Without this key lockOpened keeps its default of true, so a row with only "lock"
            // asks for the opened lock.
            if (auto opened = row.find("opened"); opened != row.end()) {
                if (!opened->is_boolean()) refuse(owner, what + ": \"opened\" is true or false");
                when.lockOpened = opened->get<bool>();
            }
            // Rows are gathered per object first, as they are alternatives. Put into shownWhile
            // one by one they would all have to hold: with two rows for one door, it would show
            // only when both are true instead of either.
            roomStateRows_[target].push_back(std::move(when));
        }
    }

    // The `taps` rows of a Captions component: a caption answers a tap on its control that changed
    // nothing, in the states where its flags hold.
    void readCaptions(const SceneNode& owner, const json& c) {
        auto taps = c.find("taps");
        if (taps == c.end()) return;
        if (!taps->is_array()) refuse(owner, "Captions: \"taps\" is a list of rows");
        for (const json& row : *taps) {
            std::string name = row.is_object() ? text(row, "control") : "";
            if (name.empty()) refuse(owner, "a Captions row names no control (\"control\")");
            std::string what = "Captions row for \"" + name + "\"";
            int node = s_.find(name);
            if (node < 0) refuse(owner, what + ": no object of that name");
            if (!s_.nodes[static_cast<std::size_t>(node)].component("Button")) refuse(owner, what + ": that object is no control");
            FlagCondition when{flagList(row, "set", owner, what), flagList(row, "clear", owner, what)};
            if (text(row, "text").empty()) continue;  // a row without words shows nothing
            // Buttons that classify() left as Op::Other have no entry in controlOf_, so a caption
            // for one of them is checked like the rest but then dropped.
            if (auto it = controlOf_.find(node); it != controlOf_.end())
                m_.captions[static_cast<std::size_t>(it->second)].push_back(std::move(when));
        }
    }

    // The objects that the visibility components and the sequences hide or show, by node.
    void findDynamicObjects() {
        // Must be sized before the loop, since readRoomStates() writes to it by lock index.
        m_.lockAsked.assign(t_.locks.size(), false);
        for (int n = 0; n < static_cast<int>(s_.nodes.size()); ++n) {
            for (const json& c : s_.nodes[static_cast<std::size_t>(n)].components) {
                std::string type = text(c, "type");
                // Resolves the object named in the rule's field of this component; a field that
                // names no object is passed over. A latched rule records a flag that hides the
                // object for good, while the other kind adds a condition followed in both
                // directions.
                auto refer = [&](const VisibilityRule& v, bool latched) {
                    int target = s_.find(text(c, v.field.c_str()));
                    if (target < 0) return;
                    if (latched) {
                        if (v.flag >= 0) latchFlags_[target].push_back(v.flag);
                    } else {
                        FlagCondition when{{v.flag}, {}};
                        if (v.unless >= 0) when.clear.push_back(v.unless);
                        // Each rule becomes its own list with a single alternative, so several
                        // rules on one object must all hold.
                        m_.shownWhile[target].push_back({std::move(when)});
                    }
                };
                if (type == "RoomStates") readRoomStates(s_.nodes[static_cast<std::size_t>(n)], c);
                if (type == "ImageDel")
                    for (const VisibilityRule& v : t_.imageDel) refer(v, true);
                if (type == "ItemIcon")
                    for (const VisibilityRule& v : t_.itemIcon) refer(v, true);
                if (type == "IconShowDel")
                    for (const VisibilityRule& v : t_.iconShowDel) refer(v, false);
                // A slot's frame shows while its item is selected.
                if (type == "ItemWaku")
                    for (const Slot& sl : t_.slots) refer(VisibilityRule{"Waku" + std::to_string(sl.item), sl.selected}, false);
                // A sequence's component names its objects in fields numbered from 1, so with two
                // beds the fields "bed1" and "bed2" are read. One object may be recorded for
                // several sequences or beds.
                for (std::size_t q = 0; q < t_.sequences.size(); ++q) {
                    if (type != t_.sequences[q].component) continue;
                    for (int b = 1; b <= t_.sequences[q].beds; ++b) {
                        int target = s_.find(text(c, ("bed" + std::to_string(b)).c_str()));
                        if (target >= 0) bedOf_[target].push_back({static_cast<int>(q), b});
                    }
                }
            }
        }
        // Adds all the rows of an object as one any-of list, next to whatever conditions the icons
        // and frames already put there.
        for (auto& [target, rows] : roomStateRows_) m_.shownWhile[target].push_back(std::move(rows));
    }

    // Returns the index of the matching latch, adding it if it is new. Two controls under the same
    // hideable object thus share one bit, and hiding that object affects both at once.
    int latchBit(int node, int flag, int sequence, int bed = 0) {
        for (std::size_t i = 0; i < m_.latches.size(); ++i) {
            const Latch& l = m_.latches[i];
            if (l.node == node && l.flag == flag && l.sequence == sequence && l.bed == bed) return static_cast<int>(i);
        }
        m_.latches.push_back(Latch{node, flag, sequence, bed});
        return static_cast<int>(m_.latches.size()) - 1;
    }

    // Where a node lies and what must hold for it to be shown.
    void place(int n, Placed& p) {
        p.node = n;
        // Walks from the node itself up to the root, because a hidden ancestor hides everything
        // below it. Every gate gathered on the way must let the control through.
        for (int a = n; a >= 0; a = s_.nodes[static_cast<std::size_t>(a)].parent) {
            const SceneNode& node = s_.nodes[static_cast<std::size_t>(a)];
            // The continue below skips the rest of the loop body for this object, so neither its
            // active mark nor its latches count once it has shownWhile conditions.
            if (auto it = m_.shownWhile.find(a); it != m_.shownWhile.end()) {
                for (const std::vector<FlagCondition>& anyOf : it->second) p.gates.push_back(Gate{Gate::ShownWhile, -1, anyOf});
                continue;  // it is shown and hidden every frame, whatever the file says
            }
            if (!node.active) p.neverShown = true;
            if (auto it = latchFlags_.find(a); it != latchFlags_.end())
                for (int f : it->second) p.gates.push_back(Gate{Gate::HiddenOnceLatched, latchBit(a, f, -1), {}});
            // Here the flag is -1 and the sequence and bed identify the latch, the reverse of the
            // flag latches above.
            if (auto it = bedOf_.find(a); it != bedOf_.end())
                for (auto [q, bed] : it->second) p.gates.push_back(Gate{Gate::HiddenOnceLatched, latchBit(a, -1, q, bed), {}});
        }
        // The offset is taken relative to the panel, so the panel's own position in the scene file
        // drops out. With a spacing of 1000, x = 2100 rounds to 2 and gives view 3. A place beyond
        // the last view can never be reached and counts as never shown.
        if (s_.isUnder(n, roomPanel_)) {
            float x = s_.canvasX(n) - s_.canvasX(roomPanel_);
            int v = static_cast<int>(std::lround(x / t_.viewSpacing)) + 1;
            if (v >= 1 && v <= t_.viewCount) p.view = v;
            else p.neverShown = true;
        } else if (itemPanel_ >= 0 && s_.isUnder(n, itemPanel_)) {
            // Pages lie in the other direction and count from 0: with a spacing of 1000, x = -2100
            // gives page 2. A node in neither panel keeps view 0 and page kClosed, which
            // addControl() files as global.
            float x = s_.canvasX(n) - s_.canvasX(itemPanel_);
            int k = static_cast<int>(std::lround(-x / t_.pageSpacing));
            if (k >= 0 && k < t_.pageCount()) p.page = k;
            else p.neverShown = true;
        }
    }

    // Splits the binding at its first dot into component and method, then tries the tables before
    // the fixed movement names. Rules and endings need both parts to match and come first, so they
    // win over a lock or sequence of the same component. Whatever matches nothing ends as
    // Op::Other, which addControl() leaves out.
    void classify(Control& c) {
        auto dot = c.binding.find('.');
        if (dot == std::string::npos) {
            c.op = Op::Other;
            return;
        }
        std::string type = c.binding.substr(0, dot), op = c.binding.substr(dot + 1);
        int n = 0;
        for (std::size_t i = 0; i < t_.rules.size(); ++i)
            if (t_.rules[i].component == type && t_.rules[i].op == op) {
                c.op = Op::Rule;
                c.arg = static_cast<int>(i);
                return;
            }
        for (std::size_t i = 0; i < t_.endings.size(); ++i)
            if (t_.endings[i].component == type && t_.endings[i].op == op) {
                c.op = Op::Ending;
                c.arg = static_cast<int>(i);
                return;
            }
        for (std::size_t i = 0; i < t_.locks.size(); ++i) {
            if (t_.locks[i].component != type) continue;
            if (op == "AnswerButton") {
                c.op = Op::Answer;
                c.arg = static_cast<int>(i);
            } else if (digitsAfter(op, "PushBotton", n) && n >= 1 && n <= t_.locks[i].design.dials) {
                c.op = Op::Dial;
                c.arg = static_cast<int>(i);
                c.dial = n;
            }
            // Once a lock's component has matched, the search ends even if the method is not one
            // of its own; op then keeps its default, Op::Other.
            return;
        }
        for (std::size_t i = 0; i < t_.sequences.size(); ++i) {
            const Sequence& q = t_.sequences[i];
            if (q.component != type) continue;
            if (op == q.start) {
                c.op = Op::SequenceStart;
                c.arg = static_cast<int>(i);
            } else if (op == q.finalOp) {
                // A sequence's last step is modelled as a plain move to its final view.
                c.op = Op::View;
                c.arg = q.finalView;
            }
            return;
        }
        if ((type == "Moves") && digitsAfter(op, "STAGE", n) && n >= 1 && n <= t_.viewCount) {
            c.op = Op::View;
            c.arg = n;
            return;
        }
        if (type == "Moves" || type == "MoveAboutItems") {
            auto under = op.find('_');
            int item = 0, within = 0;
            // For "ITEM2_3" the underscore splits off "ITEM2", giving item 2, and "_3", giving the
            // third page within it. Both numbers count from 1 and must fit pagesPerItem.
            if (under != std::string::npos && digitsAfter(op.substr(0, under), "ITEM", item) &&
                digitsAfter(op.substr(under), "_", within) && item >= 1 &&
                item <= static_cast<int>(t_.pagesPerItem.size()) && within >= 1 &&
                within <= t_.pagesPerItem[static_cast<std::size_t>(item - 1)]) {
                // Turns item and page into one running page number from 0 by adding the pages of
                // all earlier items. If item 1 has 3 pages, "ITEM2_3" gives 2 + 3 = 5.
                int k = within - 1;
                for (int i = 1; i < item; ++i) k += t_.pagesPerItem[static_cast<std::size_t>(i - 1)];
                c.op = Op::Page;
                c.arg = k;
                return;
            }
        }
        if (type == "MoveAboutItems" && digitsAfter(op, "OpenItem", n) && n >= 1 && n <= static_cast<int>(t_.slots.size())) {
            c.op = Op::Look;
            c.arg = n;
            return;
        }
        if (type == "ItemWaku") {
            if (op == "ITEM_CLOSE") {
                c.op = Op::Close;
                return;
            }
            // The length test fixes the item number at two digits: "ITEM05waku" has 10 characters
            // and gives 5, while "ITEM5waku" does not match.
            if (op.size() == 10 && digitsAfter(op.substr(0, 6), "ITEM", n) && op.substr(6) == "waku" && n >= 1 &&
                n <= static_cast<int>(t_.slots.size())) {
                c.op = Op::Slot;
                c.arg = n;
                return;
            }
        }
        c.op = Op::Other;
    }

    void addControl(int n, const std::string& binding) {
        Control c;
        c.name = s_.nodes[static_cast<std::size_t>(n)].name;
        c.binding = binding;
        place(n, c);
        classify(c);
        // Windows, music, ads and the view area's own ripple on empty floor: they do not touch the room.
        if (c.op == Op::Other) return;
        // The id is the index the control will have after the push_back at the end, so nothing may
        // be added to controls in between.
        int id = static_cast<int>(m_.controls.size());
        controlOf_[n] = id;
        // If several showable controls select the same item, the last one in node order is kept; a
        // dial below keeps all of its controls.
        if (c.op == Op::Slot && !c.neverShown) m_.slotControl[static_cast<std::size_t>(c.arg)] = id;
        if (c.op == Op::Dial && !c.neverShown)
            m_.dialControls[static_cast<std::size_t>(c.arg)][static_cast<std::size_t>(c.dial - 1)].push_back(id);
        // A control that can never be shown stays in the controls list, and captions may still
        // attach to it, but no view, page or global list offers it for tapping.
        if (!c.neverShown) {
            if (c.view > 0) m_.byView[c.view].push_back(id);
            else if (c.page >= 0) m_.byPage[c.page].push_back(id);
            else m_.global.push_back(id);
        }
        m_.controls.push_back(std::move(c));
    }

    void addClue(int n, const std::string& lockName) {
        Clue c;
        place(n, c);
        // The lock name is resolved before the neverShown test, so a wrong name is refused even on
        // a clue that would be dropped anyway.
        for (std::size_t i = 0; i < t_.locks.size(); ++i)
            if (t_.locks[i].component == lockName) c.lock = static_cast<int>(i);
        const SceneNode& node = s_.nodes[static_cast<std::size_t>(n)];
        if (c.lock < 0) throw std::runtime_error(node.file + ": object \"" + node.name + "\": Clue names no lock (\"" + lockName + "\")");
        if (c.neverShown) return;
        int id = static_cast<int>(m_.clues.size());
        // A clue outside both panels is kept in clues but appears in neither of these lists.
        if (c.view > 0) m_.clueByView[static_cast<std::size_t>(c.view)].push_back(id);
        else if (c.page >= 0) m_.clueByPage[static_cast<std::size_t>(c.page)].push_back(id);
        m_.clues.push_back(std::move(c));
    }

    RoomModel& m_;
    const Tables& t_;
    const SceneFiles& s_;
    // The room panel is required, but the item panel may stay at -1; place() then assigns no
    // pages.
    int roomPanel_ = -1, itemPanel_ = -1;
    // Per object, the flags that hide it for good once set.
    std::map<int, std::vector<int>> latchFlags_;
    std::map<int, std::vector<std::pair<int, int>>> bedOf_;  // per object: the sequences and beds it is
    std::map<int, int> controlOf_;  // node -> control
    std::map<int, std::vector<FlagCondition>> roomStateRows_;  // per object: the rows that show it
    std::size_t ruleFlags_ = 0;     // the bits of the flags the rules, locks and pictures touch
    std::vector<int> stateOnlyFlags_;
};

}  // namespace

std::string RoomModel::where(const Placed& p) const {
    if (p.view > 0) return "view " + std::to_string(p.view);
    if (p.page >= 0)
        return "page " + std::to_string(p.page) + " (item " + std::to_string(tables.itemOfPage(p.page)) + ", page " +
               std::to_string(tables.pageWithinItem(p.page)) + ")";
    // Climbs to the topmost ancestor, whose name stands for the bar or window. A Placed without a
    // node skips the climb and gets the fixed text.
    int top = p.node;
    while (top >= 0 && scene.nodes[static_cast<std::size_t>(top)].parent >= 0) top = scene.nodes[static_cast<std::size_t>(top)].parent;
    return top >= 0 ? scene.nodes[static_cast<std::size_t>(top)].name : "outside the panels";
}

RoomModel buildModel(Tables tables, SceneFiles scene) {
    RoomModel m;
    // Both must be moved in before the Builder is made, because it reads them through references
    // into m.
    m.tables = std::move(tables);
    m.scene = std::move(scene);
    Builder(m).run();
    return m;
}

}  // namespace roomcheck
