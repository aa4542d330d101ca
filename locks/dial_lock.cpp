/*
 * Turns taps on a lock's dials into values and pictures, and passes the answer to the shared rules
 * through a host that reaches the running game. The answer tests `buttonNumber`; the pictures only
 * follow it. start() has to run before the first tap, since it puts the dials at the start of
 * their ranges.
 */
#include "locks/dial_lock.h"

#include "locks/lock_answer.h"
#include "platform/core/builtin.h"
#include "platform/core/scene_object.h"
#include "scenes/views.h"
#include "shell/audio_manager.h"
#include "state/flag_manager.h"

namespace game {
namespace {

// The answer acts on the flag store, the sound service and the lock's room panel.
class DialLockHost final : public LockHost {
public:
    explicit DialLockHost(DialLock& lock) : lock_(lock) {}
    bool flag(int number) const override { return flagSet(number); }
    void setFlag(int number) override { game::setFlag(number); }
    void sound(int effect) override { playSE(effect); }
    void view(int view) override { showView(lock_.PanelRooms, view); }

private:
    DialLock& lock_;
};

}  // namespace

DialLock::DialLock(const LockDesign& design)
    : boxButton(static_cast<std::size_t>(design.dials)),
      boxPicture(static_cast<std::size_t>(design.pictures)),
      design_(design),
      buttonNumber(static_cast<std::size_t>(design.dials)) {}

void DialLock::start() {
    opened_ = false;
    // Zero is not in every range: the second dial of kBox5 starts at 4.
    for (std::size_t i = 0; i < buttonNumber.size(); ++i) buttonNumber[i] = design_.ranges[i].first;
}

void DialLock::PushBotton(int dial) {
    playSE(3);
    ChangeButtonNumber(dial - 1);
}

void DialLock::ChangeButtonNumber(int buttonNo) {
    auto i = static_cast<std::size_t>(buttonNo);
    const DialRange& range = design_.ranges[i];
    int& value = buttonNumber[i];
    value = nextDialValue(range, value);
    // The value has already stepped, so a dial without a button still counts in the answer.
    if (i >= boxButton.size() || !boxButton[i]) return;
    auto* picture = boxButton[i]->get<engine::Picture>();
    auto v = static_cast<std::size_t>(value);
    if (picture && v < boxPicture.size()) picture->setPicture(boxPicture[v]);
}

void DialLock::AnswerButton() {
    DialLockHost host(*this);
    // A later wrong answer leaves `opened_` set; start() clears it.
    if (answer(design_, buttonNumber, host)) opened_ = true;
}

void DialLock::showSuccessView() { showView(PanelRooms, design_.view); }

}  // namespace game
