#pragma once
// The room's dial locks share one design: tapping a dial plays the dial sound and steps it by one
// within its own range (wrapping to the range's first value), and the answer control tests every
// dial against the combination and the lock's extra condition. Success plays sound 4, sets the
// lock's flag where it has one and shows its view; anything else plays sound 5 and changes nothing.
// The dials keep their values after an answer and start again at their first values whenever the
// scene loads. A dial's value is also the index of the picture it shows in `boxPicture`. A scene
// gives every lock its `PanelRooms`, `boxButton` and `boxPicture`.
#include <array>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/registry.h"
#include "scenes/views.h"
#include "state/flags.h"

namespace game {

namespace dial {
inline constexpr int NUMBER0 = 0, NUMBER1 = 1, NUMBER2 = 2, NUMBER3 = 3, NUMBER4 = 4, NUMBER5 = 5, NUMBER6 = 6,
                     NUMBER7 = 7, NUMBER8 = 8, NUMBER9 = 9;
// The nine-dial lock: the letter is the dial, the last digit the state; dial d in state s is 4(d-1)+s.
inline constexpr int A1_0 = 0, A1_1 = 1, A1_2 = 2, A1_3 = 3;
inline constexpr int B1_0 = 4, B1_1 = 5, B1_2 = 6, B1_3 = 7;
inline constexpr int C1_0 = 8, C1_1 = 9, C1_2 = 10, C1_3 = 11;
inline constexpr int D1_0 = 12, D1_1 = 13, D1_2 = 14, D1_3 = 15;
inline constexpr int E1_0 = 16, E1_1 = 17, E1_2 = 18, E1_3 = 19;
inline constexpr int F1_0 = 20, F1_1 = 21, F1_2 = 22, F1_3 = 23;
inline constexpr int G1_0 = 24, G1_1 = 25, G1_2 = 26, G1_3 = 27;
inline constexpr int H1_0 = 28, H1_1 = 29, H1_2 = 30, H1_3 = 31;
inline constexpr int I1_0 = 32, I1_1 = 33, I1_2 = 34, I1_3 = 35;
}  // namespace dial

inline constexpr std::size_t kMaxDials = 9;

struct DialRange {
    int first;  // the start value, and where the dial goes after `last`
    int last;
};

enum class Extra { None, FlagSet, FlagClear };

struct LockDesign {
    int dials;
    std::array<DialRange, kMaxDials> ranges;
    int pictures;  // entries of boxPicture
    std::array<int, kMaxDials> combination;
    Extra extra = Extra::None;
    int extraFlag = 0;
    int setsFlag = -1;  // set on success before the view; -1: none
    int view;           // shown on success
};

constexpr std::array<DialRange, kMaxDials> sameRange(int dials, DialRange range) {
    std::array<DialRange, kMaxDials> r{};
    for (int i = 0; i < dials; ++i) r[static_cast<std::size_t>(i)] = range;
    return r;
}

inline constexpr LockDesign kBox1{.dials = 4,
                                .ranges = sameRange(4, {dial::NUMBER0, dial::NUMBER9}),
                                .pictures = 10,
                                .combination = {4, 6, 5, 1},
                                .extra = Extra::FlagClear,
                                .extraFlag = flags::Box1Open,
                                .setsFlag = flags::Box1Open,
                                .view = 18};
inline constexpr LockDesign kBox2{.dials = 4,
                                .ranges = sameRange(4, {dial::NUMBER0, dial::NUMBER9}),
                                .pictures = 10,
                                .combination = {2, 6, 1, 0},
                                .view = 28};
inline constexpr LockDesign kBox3{.dials = 5,
                                .ranges = sameRange(5, {dial::NUMBER0, dial::NUMBER4}),
                                .pictures = 5,
                                .combination = {4, 2, 2, 4, 4},
                                .extra = Extra::FlagSet,
                                .extraFlag = flags::View4Reached,
                                .view = 41};
inline constexpr LockDesign kBox4{.dials = 4,
                                .ranges = sameRange(4, {dial::NUMBER0, dial::NUMBER9}),
                                .pictures = 10,
                                .combination = {9, 5, 2, 3},
                                .extra = Extra::FlagSet,
                                .extraFlag = flags::Item4Taken,
                                .view = 81};
// Each of the nine dials runs through its own four pictures (ChangeButtonNumber1..9).
inline constexpr LockDesign kBox5{
    .dials = 9,
    .ranges = {{{dial::A1_0, dial::A1_3}, {dial::B1_0, dial::B1_3}, {dial::C1_0, dial::C1_3},
                {dial::D1_0, dial::D1_3}, {dial::E1_0, dial::E1_3}, {dial::F1_0, dial::F1_3},
                {dial::G1_0, dial::G1_3}, {dial::H1_0, dial::H1_3}, {dial::I1_0, dial::I1_3}}},
    .pictures = 36,
    .combination = {dial::A1_1, dial::B1_2, dial::C1_3, dial::D1_2, dial::E1_2, dial::F1_0, dial::G1_1, dial::H1_1,
                    dial::I1_3},
    .view = 93};

constexpr bool validLock(const LockDesign& s) {
    if (s.dials < 1 || s.dials > static_cast<int>(kMaxDials) || s.view < 1 || s.view > kViewCount) return false;
    for (std::size_t i = 0; i < kMaxDials; ++i) {
        const DialRange& r = s.ranges[i];
        bool used = static_cast<int>(i) < s.dials;
        if (!used) continue;
        if (r.first < 0 || r.first > r.last || r.last >= s.pictures) return false;
        if (s.combination[i] < r.first || s.combination[i] > r.last) return false;
    }
    return true;
}
static_assert(validLock(kBox1) && validLock(kBox2) && validLock(kBox3) && validLock(kBox4) && validLock(kBox5));

class DialLock : public engine::Component {
public:
    // Every lock binds the same way; the fields live in this base, so they are reached through the
    // derived type.
    template <class Lock>
    static void bind(engine::TypeBuilder<Lock>& t) {
        // Without the panel a right answer shows nothing, and without the dials and their pictures
        // the player cannot see what they dial.
        t.fieldAt("PanelRooms", [](Lock& c) -> engine::ObjRef& { return c.PanelRooms; }).required();
        t.fieldAt("boxButton", [](Lock& c) -> std::vector<engine::ObjRef>& { return c.boxButton; }).required();
        t.fieldAt("boxPicture", [](Lock& c) -> std::vector<engine::PictureId>& { return c.boxPicture; }).required();
        for (int i = 1; i <= Lock::kDesign.dials; ++i)
            t.opFn("PushBotton" + std::to_string(i), [i](Lock& c) { c.PushBotton(i); });
        t.op("AnswerButton", &Lock::AnswerButton);
        t.privateOp(stageOperation(Lock::kDesign.view), &Lock::showSuccessView);
    }
    void start() override;
    // PushBotton<i>: dial i, counted from 1.
    void PushBotton(int dial);
    void AnswerButton();
    // The component's own copy of the view operation for its success view.
    void showSuccessView();
    const LockDesign& design() const { return design_; }
    // A right answer has opened the lock since the scene loaded (the room then opens it from afar).
    bool opened() const { return opened_; }

    engine::ObjRef PanelRooms;
    std::vector<engine::ObjRef> boxButton;
    std::vector<engine::PictureId> boxPicture;

protected:
    explicit DialLock(const LockDesign& design);

private:
    void ChangeButtonNumber(int buttonNo);

    const LockDesign& design_;
    std::vector<int> buttonNumber;
    bool opened_ = false;
};

class Kolbox1Answer final : public DialLock {
public:
    static constexpr const LockDesign& kDesign = kBox1;
    Kolbox1Answer() : DialLock(kDesign) {}
};
class Kolbox2Answer final : public DialLock {
public:
    static constexpr const LockDesign& kDesign = kBox2;
    Kolbox2Answer() : DialLock(kDesign) {}
};
class Kolbox3Answer final : public DialLock {
public:
    static constexpr const LockDesign& kDesign = kBox3;
    Kolbox3Answer() : DialLock(kDesign) {}
};
class Kolbox4Answer final : public DialLock {
public:
    static constexpr const LockDesign& kDesign = kBox4;
    Kolbox4Answer() : DialLock(kDesign) {}
};
class Kolbox5Answer final : public DialLock {
public:
    static constexpr const LockDesign& kDesign = kBox5;
    Kolbox5Answer() : DialLock(kDesign) {}
};

}  // namespace game
