/*
 * Keeps the hint window in step with the player's progress. Each update finds the current step
 * from the flags and, when it differs from the one shown, rewrites both labels in the system
 * language and hides the answer again. ShowAnswer swaps the asking control for the answer until
 * the next change.
 */
#include "shell/hint_text.h"

#include <string>

#include "platform/core/builtin.h"
#include "platform/core/platform.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "shell/audio_manager.h"
#include "shell/hint_steps.h"
#include "state/flag_manager.h"

namespace game {
namespace {

constexpr int kInterfaceSound = 8;

// The code is matched exactly; anything but ja or ko, a longer tag such as ja-JP included, gets
// English.
const char* pick(const HintText3& text, const std::string& language) {
    if (language == "ja") return text.ja;
    if (language == "ko") return text.ko;
    return text.en;
}

void setLabel(engine::ObjRef& object, const char* text) {
    if (!object) return;
    if (auto* label = object->get<engine::Label>()) label->setText(text);
}

}  // namespace

int currentHintStep() {
    for (std::size_t i = 0; i < kHintSteps.size(); ++i) {
        const HintStep& s = kHintSteps[i];
        // The tests for 0 or more keep -1 away from flagSet.
        bool done = (s.done >= 0 && flagSet(s.done)) || (s.alsoDone >= 0 && flagSet(s.alsoDone));
        if (!done) return static_cast<int>(i);
    }
    return static_cast<int>(kHintSteps.size()) - 1;
}

void HintText::start() { show(currentHintStep()); }

// Only a change of step touches the labels, so an idle room does no work here.
void HintText::update() {
    int now = currentHintStep();
    if (now != step_) show(now);
}

void HintText::show(int step) {
    step_ = step;
    const HintStep& s = kHintSteps[static_cast<std::size_t>(step)];
    std::string language = world().platform().systemLanguage();
    setLabel(nudge, pick(s.nudge, language));
    setLabel(answer, pick(s.answer, language));
    // A new step begins with its nudge alone, even if the old answer was open.
    if (answer) answer->setActive(false);
    if (more) more->setActive(true);
}

void HintText::ShowAnswer() {
    playSE(kInterfaceSound);
    if (answer) answer->setActive(true);
    if (more) more->setActive(false);
}

void HintText::bind(engine::TypeBuilder<HintText>& t) {
    t.field("nudge", &HintText::nudge)
        .required()
        .field("answer", &HintText::answer)
        .required()
        .field("more", &HintText::more)
        .op("ShowAnswer", &HintText::ShowAnswer);
}

}  // namespace game
