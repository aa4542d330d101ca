#pragma once
// The player's model of a room: every bound control with the view or page it lies in, the objects
// whose showing and hiding decides whether a control can be tapped, the clues, and the captions
// that answer taps which change nothing.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/roomcheck/scene_files.h"
#include "tools/roomcheck/tables.h"

namespace roomcheck {

inline constexpr int kClosed = -1;  // no item page open

enum class Op { View, Page, Rule, Ending, Answer, Dial, SequenceStart, Slot, Close, Look, Other };

// Every flag of `set` set and every flag of `clear` clear, and with a lock, that lock opened (or
// not) since the room loaded.
struct FlagCondition {
    std::vector<int> set, clear;
    int lock = -1;
    bool lockOpened = true;
};

// One condition on an object on the way from the scene root to a control.
struct Gate {
    enum Kind { HiddenOnceLatched, ShownWhile } kind;
    int latch = -1;                    // HiddenOnceLatched: the latch bit
    std::vector<FlagCondition> anyOf;  // ShownWhile: one of them holds
};

// What can hide an object for good: a flag once set, or a step of a sequence.
struct Latch {
    int node;
    int flag = -1;      // hidden once this flag is set; -1: by a sequence
    int sequence = -1;  // hidden by this sequence's step that hides...
    int bed = 0;        // ...this bed (1..)
};

struct Placed {
    int node = -1;
    int view = 0;        // 1.. when it lies in a view
    int page = kClosed;  // 0.. when it lies on an item page
    std::vector<Gate> gates;
    bool neverShown = false;  // under an object that the scene hides and nothing shows again
};

struct Control : Placed {
    std::string name, binding;
    Op op = Op::Other;
    int arg = 0;   // view, page, rule, ending, lock, sequence or item, by `op`
    int dial = 0;  // Dial: 1..
};

struct Clue : Placed {
    int lock = -1;
};

struct RoomModel {
    Tables tables;
    SceneFiles scene;
    std::vector<Control> controls;
    std::vector<int> byView[128];
    std::vector<int> byPage[64];
    std::vector<int> global;  // controls outside both panels
    std::vector<Clue> clues;
    std::vector<Latch> latches;
    std::vector<std::vector<int>> clueByView, clueByPage;
    std::vector<int> slotControl;  // per item 1..: the control that selects it, or -1
    std::vector<std::vector<std::vector<int>>> dialControls;  // per lock, per dial: its controls
    int startView = 1;  // where the room panel stands in the scene file
    std::vector<int> bitOf;        // flag number -> bit, -1 when no rule touches it
    std::vector<int> flagOfBit;
    std::vector<std::string> notes;  // what the model leaves out, said once
    // The objects shown and hidden every frame by the flags (the inventory's icons and frames, the
    // room's states), whatever the scene file says of them: per object, conditions that must all
    // hold, each as the list of its alternatives.
    std::map<int, std::vector<std::vector<FlagCondition>>> shownWhile;
    std::vector<bool> lockAsked;  // per lock: a room state asks whether it was opened since the room loaded
    std::vector<std::vector<FlagCondition>> captions;  // per control: its caption rows, in order

    // "view 5", "page 9 (item 4, page 1)", or the bar or window a control outside the panels lies in
    std::string where(const Placed& p) const;
};

// Throws std::runtime_error on a scene the model cannot read (no room panel, a binding without a dot).
RoomModel buildModel(Tables tables, SceneFiles scene);

}  // namespace roomcheck
