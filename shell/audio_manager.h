#pragma once
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/builtin.h"
#include "state/scene_singleton.h"

namespace game {

// Numbered sound effects: effect N is clip N, played once on the effect player over whatever sounds.
class AudioManager : public SceneSingleton<AudioManager> {
public:
    static void bind(engine::TypeBuilder<AudioManager>& t);
    void created() override;
    void PlaySE(int soundNumber);

    engine::Ref<engine::SoundPlayer> effectPlayer;  // required
    std::vector<engine::ClipId> clip;               // required
    bool se = true;
};

// Plays sound effect N through the service, as every rule of the game does.
void playSE(int soundNumber);

// The highest effect number an operation of the game plays: a scene's clip list holds at least one
// more entry than this.
inline constexpr int kHighestGameSound = 32;

// Background music of a scene, with its volume window.
class BgmManager : public SceneSingleton<BgmManager> {
public:
    static void bind(engine::TypeBuilder<BgmManager>& t);
    void start() override;
    engine::SoundPlayer* musicPlayer() override { return player.get(); }
    void BgmPlay();
    void BgmStop();
    void SetVolume(float vol);
    void click_slider();
    void OpenBgmWindow();
    void CloseBgmWindow();

    // Where the volume window rests while closed, left of the view; the scenes place it there.
    static constexpr float kWindowRestX = -4500;

    engine::ObjRef BgmWindow;
    engine::Ref<engine::SoundPlayer> player;  // required
    engine::Ref<engine::Slider> slider3;
};

// A second music player with its own clip (the water).
class SEmizu : public engine::Component {
public:
    static void bind(engine::TypeBuilder<SEmizu>& t);
    engine::SoundPlayer* musicPlayer() override { return Taki_BGM.get(); }
    void BgmPlay();
    void BgmStop();

    engine::Ref<engine::SoundPlayer> Taki_BGM;  // required
};

// Effects whose number the scene chooses.
class Se_go : public engine::Component {
public:
    static void bind(engine::TypeBuilder<Se_go>& t);
    void Sego();
    int noSE = 0;
};

class Se_go2 : public engine::Component {
public:
    static void bind(engine::TypeBuilder<Se_go2>& t);
    void Sego2();
    int noSE = 0;
};

}  // namespace game
