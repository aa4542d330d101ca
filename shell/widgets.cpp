/*
 * Runs small components of a scene, which look up what they act on and change it through the world
 * or its platform. Some act once in start; the others work frame by frame in update. Where work
 * waits for a moment, secondsUntilWork has to agree with the test in update, or the frame that
 * does the work could come late. The no-network blinking also depends on a progress flag that
 * followNetwork writes.
 */
#include "shell/widgets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/builtin.h"
#include "platform/core/platform.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "shell/audio_manager.h"
#include "state/flag_manager.h"
#include "state/flags.h"

namespace game {
namespace {

constexpr float kDialogShown = 0;
constexpr int kNoSound = 8;
// Degrees per second: a frame of 0.05 s turns the icon by 4 degrees.
constexpr int kLoadingIconSpeed = 80;

}  // namespace

void Daiarogu::update() {
    engine::World& w = world();
    // The dialog slides from kRestX to 0; PushNo sends it back the same way.
    if (w.platform().isAndroid() && w.backKeyDown() && end1) w.slideTo(*end1, kDialogShown, 0);
}

void Daiarogu::PushYes() { world().platform().quitApp(); }

void Daiarogu::PushNo() {
    playSE(kNoSound);
    if (end1) world().slideTo(*end1, kRestX, 0);
}

void NowNetwork::start() { nextTime = static_cast<float>(world().timeSinceStart()); }

void NowNetwork::update() {
    // The comparison is strict and in float, and secondsUntilWork is built on exactly that. While
    // the flag is clear nextTime stands still.
    if (!(static_cast<float>(world().timeSinceStart()) > nextTime) || !flagSet(flags::NoNetwork)) return;
    if (engine::SceneObject* on1 = world().findByName("on1"))
        if (auto* picture = on1->get<engine::Picture>()) picture->setDrawn(!picture->drawn());
    // Moves on even when "on1" or its picture is missing; otherwise secondsUntilWork would stay at
    // 0.
    nextTime += interval;
}

double NowNetwork::secondsUntilWork() const {
    if (!flagSet(flags::NoNetwork)) return engine::kNoDueWork;
    // The switch comes once the clock, as a float, has passed nextTime.
    double switchesAt = std::nextafter(nextTime, std::numeric_limits<float>::infinity());
    // An overdue switch gives 0 rather than a negative wait.
    return std::max(switchesAt - world().timeSinceStart(), 0.0);
}

void SysInfo::start() {
    std::string model = world().platform().deviceModel();
    // A substring match, so text around the model name does no harm.
    if (model.find("Google Pixel 3 XL") != std::string::npos || model.find("Sharp AQUOS R2") != std::string::npos)
        world().platform().setFullScreen(false);
}

void TextLocalizer::start() {
    auto* label = object().get<engine::Label>();
    if (!label) return;
    std::string language = world().platform().systemLanguage();
    // Only the exact codes "ko" and "ja" match; with any other language the label keeps its text.
    if (language == "ko") {
        label->setText(koreanText);
        if (koreanFontSize != 0) label->setFontSize(koreanFontSize);
    }
    if (language == "ja") {
        label->setText(JapaneseText);
        if (JapaneseFontSize != 0) label->setFontSize(JapaneseFontSize);
    }
}

void load_icon::start() {
    rotateAngle = 0;
    rotateSpeed = kLoadingIconSpeed;
}

void load_icon::update() {
    rotateAngle += world().frameDelta() * static_cast<float>(rotateSpeed);
    object().setRotationZ(rotateAngle);
}

// Looked up once; if nothing is found, update hides nothing and secondsUntilWork reports no due
// work.
void nowload::start() { loadingImg = engine::ObjRef(world().findByName("NowLoading")); }

void nowload::update() {
    time += world().frameDelta();
    if (Del_time < time && loadingImg) loadingImg->setActive(false);
}

double nowload::secondsUntilWork() const {
    if (!loadingImg || !loadingImg->activeSelf()) return engine::kNoDueWork;
    // With Del_time 2 and time 1.5 this gives 0.5. Once the picture is inactive, the check above
    // ends the waiting.
    return std::max(static_cast<double>(Del_time - time), 0.0);
}

void Daiarogu::bind(engine::TypeBuilder<Daiarogu>& t) {
    t.field("end1", &Daiarogu::end1).required().op("PushYes", &Daiarogu::PushYes).op("PushNo", &Daiarogu::PushNo);
}

void NowNetwork::bind(engine::TypeBuilder<NowNetwork>& t) {
    t.field("interval", &NowNetwork::interval);
}

void TextLocalizer::bind(engine::TypeBuilder<TextLocalizer>& t) {
    // A text left out would blank the label on those devices.
    t.field("JapaneseText", &TextLocalizer::JapaneseText)
        .required()
        .field("JapaneseFontSize", &TextLocalizer::JapaneseFontSize)
        .field("koreanText", &TextLocalizer::koreanText)
        .required()
        .field("koreanFontSize", &TextLocalizer::koreanFontSize);
}

void nowload::bind(engine::TypeBuilder<nowload>& t) {
    t.field("Del_time", &nowload::Del_time);
}

}  // namespace game
