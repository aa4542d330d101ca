#pragma once
// Small components that scenes place where they need them: the quit dialog of the Android back
// key, the blinking no-network picture, the full-screen exception of two phone models, Japanese and
// Korean label texts, the turning loading icon and the loading picture that goes after a while.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

// The back key (Escape) on Android puts the quit dialog in view, without sound.
class Daiarogu : public engine::Component {
public:
    static void bind(engine::TypeBuilder<Daiarogu>& t);
    void update() override;
    // Reads only the back key, which is input.
    double secondsUntilWork() const override { return engine::kNoDueWork; }
    void PushYes();
    void PushNo();

    // Where the dialog rests while closed, right of the view; the scenes place it there.
    static constexpr float kRestX = 4500;

    engine::ObjRef end1;  // the dialog, required
};

// While flag 0 (no network) is set, switches the picture of the object named "on1" every
// `interval` seconds. The switch time only moves on when it switches, by `interval` from where it
// was: after a long pause the picture switches every frame until it has caught up.
class NowNetwork : public engine::Component {
public:
    static void bind(engine::TypeBuilder<NowNetwork>& t);
    void start() override;
    void update() override;
    double secondsUntilWork() const override;

    float interval = 1;

private:
    float nextTime = 0;
};

// Leaves full-screen mode on two phone models whose screens do not suit it.
class SysInfo : public engine::Component {
public:
    void start() override;
};

// Swaps the label on its own object for Korean and Japanese devices; a font size of 0 keeps the
// label's own size. Both texts are required.
class TextLocalizer : public engine::Component {
public:
    static void bind(engine::TypeBuilder<TextLocalizer>& t);
    void start() override;

    std::string JapaneseText;
    int JapaneseFontSize = 0;
    std::string koreanText;
    int koreanFontSize = 0;
};

// Turns its object at 80 degrees a second; the angle is set absolutely each frame.
class load_icon : public engine::Component {
public:
    void start() override;
    void update() override;

private:
    float rotateAngle = 0;
    int rotateSpeed = 0;
};

// Hides the object named "NowLoading" once `Del_time` seconds have passed since it started.
class nowload : public engine::Component {
public:
    static void bind(engine::TypeBuilder<nowload>& t);
    void start() override;
    void update() override;
    double secondsUntilWork() const override;

    float Del_time = 0;

private:
    engine::ObjRef loadingImg;
    float time = 0;
};

}  // namespace game
