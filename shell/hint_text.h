#pragma once
// The hint window's text: the next step for where the player is, read from the flags. It shows a
// nudge first; the window's "tell me more" control shows the plain answer.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class HintText : public engine::Component {
public:
    static void bind(engine::TypeBuilder<HintText>& t);
    void start() override;
    void update() override;
    // Only mirrors the flags: nothing to do while they stay as they are.
    double secondsUntilWork() const override { return engine::kNoDueWork; }
    void ShowAnswer();

    engine::ObjRef nudge;   // label object of the nudge (required)
    engine::ObjRef answer;  // label object of the answer, hidden until asked for (required)
    engine::ObjRef more;    // the control that asks for the answer

    int step() const { return step_; }

private:
    void show(int step);

    int step_ = -1;
};

// The first hint step the player has not done yet.
int currentHintStep();

}  // namespace game
