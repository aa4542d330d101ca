#pragma once
// The two timed picture sequences that follow the two two-item puzzles. Anime1 schedules every step
// of the timetable at once (each delay counted from the call), but only while the sequence's flag
// is set; a step hides one of the `bed` objects, and the last step shows the final view and clears
// the flag. A scene gives the room panel and every bed: each is what one step acts on.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/registry.h"
#include "scenes/views.h"
#include "state/flags.h"

namespace game {

struct SequenceStep {
    std::string_view op;
    float delay;    // seconds after Anime1
    int hidesBed;   // bed1.. hidden by this step; 0 for the last step
};

struct SequenceDesign {
    int pendingFlag;
    int finalView;
    int beds;
    std::span<const SequenceStep> steps;
};

inline constexpr std::array<SequenceStep, 12> kSequenceOneSteps{{
    {"mo1", 1, 1}, {"mo2", 2, 2}, {"mo3", 3, 3}, {"mo4", 4, 4}, {"mo5", 5, 5}, {"mo6", 6, 6},
    {"mo7", 7, 7}, {"mo8", 11, 8}, {"mo9", 12, 9}, {"mo10", 13, 10}, {"mo11", 14, 11}, {"mo12", 16, 0},
}};

inline constexpr std::array<SequenceStep, 8> kSequenceTwoSteps{{
    {"mo1", 0.5f, 1}, {"mo2", 1.0f, 2}, {"mo3", 1.5f, 3}, {"mo4", 2.0f, 4},
    {"mo5", 2.5f, 5}, {"mo6", 3.0f, 6}, {"mo7", 3.5f, 7}, {"mo8", 4.5f, 0},
}};

inline constexpr SequenceDesign kSequenceOne{flags::SequenceOnePending, 65, 11, kSequenceOneSteps};
inline constexpr SequenceDesign kSequenceTwo{flags::SequenceTwoPending, 74, 7, kSequenceTwoSteps};

constexpr bool validSequence(const SequenceDesign& s) {
    if (s.steps.size() != static_cast<std::size_t>(s.beds) + 1) return false;
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        bool last = i + 1 == s.steps.size();
        if (s.steps[i].hidesBed != (last ? 0 : static_cast<int>(i) + 1)) return false;
        if (i > 0 && !(s.steps[i].delay > s.steps[i - 1].delay)) return false;
    }
    return s.finalView >= 1 && s.finalView <= kViewCount;
}
static_assert(validSequence(kSequenceOne) && validSequence(kSequenceTwo));

class PictureSequence : public engine::Component {
public:
    void Anime1();
    // Step i of the timetable (from 0), as its delayed call "mo<i+1>" runs it.
    void runStep(std::size_t i);

    engine::ObjRef PanelRooms;
    std::vector<engine::ObjRef> bed;  // bed1.. in order

protected:
    explicit PictureSequence(const SequenceDesign& design) : bed(static_cast<std::size_t>(design.beds)), design_(design) {}
    // Both sequences bind the same way, each with its own final view operation.
    template <class Sequence>
    static void bindSequence(engine::TypeBuilder<Sequence>& t, const char* stage, void (Sequence::*showFinal)()) {
        t.fieldAt("PanelRooms", [](Sequence& c) -> engine::ObjRef& { return c.PanelRooms; }).required();
        const SequenceDesign& design = Sequence::kDesign;
        for (int n = 1; n <= design.beds; ++n)
            t.fieldAt("bed" + std::to_string(n),
                      [n](Sequence& c) -> engine::ObjRef& { return c.bed[static_cast<std::size_t>(n - 1)]; })
                .required();
        t.op("Anime1", &Sequence::Anime1);
        for (std::size_t i = 0; i < design.steps.size(); ++i)
            t.opFn(std::string(design.steps[i].op), [i](Sequence& c) { c.runStep(i); }, false);
        t.op(stage, showFinal);
    }
    void showFinalView();

private:
    const SequenceDesign& design_;
};

class KolAnime1 final : public PictureSequence {
public:
    static constexpr const SequenceDesign& kDesign = kSequenceOne;
    KolAnime1() : PictureSequence(kDesign) {}
    static void bind(engine::TypeBuilder<KolAnime1>& t) { bindSequence(t, "STAGE065", &KolAnime1::STAGE065); }
    void STAGE065() { showFinalView(); }
};

class KolAnime2 final : public PictureSequence {
public:
    static constexpr const SequenceDesign& kDesign = kSequenceTwo;
    KolAnime2() : PictureSequence(kDesign) {}
    static void bind(engine::TypeBuilder<KolAnime2>& t) { bindSequence(t, "STAGE074", &KolAnime2::STAGE074); }
    void STAGE074() { showFinalView(); }
};

}  // namespace game
