#include "locks/dial_lock.h"

#include "platform/core/builtin.h"
#include "platform/core/scene_object.h"
#include "scenes/views.h"
#include "shell/audio_manager.h"
#include "state/flag_manager.h"

namespace game {

DialLock::DialLock(const LockDesign& design)
    : boxButton(static_cast<std::size_t>(design.dials)),
      boxPicture(static_cast<std::size_t>(design.pictures)),
      design_(design),
      buttonNumber(static_cast<std::size_t>(design.dials)) {}

void DialLock::start() {
    opened_ = false;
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
    value += 1;
    if (value > range.last) value = range.first;
    if (i >= boxButton.size() || !boxButton[i]) return;
    auto* picture = boxButton[i]->get<engine::Picture>();
    auto v = static_cast<std::size_t>(value);
    if (picture && v < boxPicture.size()) picture->setPicture(boxPicture[v]);
}

bool DialLock::extraHolds() const {
    switch (design_.extra) {
        case Extra::None: return true;
        case Extra::FlagSet: return flagSet(design_.extraFlag);
        case Extra::FlagClear: return !flagSet(design_.extraFlag);
    }
    return false;
}

void DialLock::AnswerButton() {
    bool right = true;
    for (std::size_t i = 0; i < buttonNumber.size(); ++i) right = right && buttonNumber[i] == design_.combination[i];
    if (!right || !extraHolds()) {
        playSE(5);
        return;
    }
    playSE(4);
    opened_ = true;
    if (design_.setsFlag >= 0) setFlag(design_.setsFlag);
    showSuccessView();
}

void DialLock::showSuccessView() { showView(PanelRooms, design_.view); }

}  // namespace game
