/*
 * Plays a scene's numbered effects and its background music. Effects asked for through playSE
 * reach the current AudioManager, which checks the number against its clip list, plays the clip
 * and reports it as a game event. BgmManager starts, stops and sets the volume of one music player
 * and slides the volume window in and out. The smaller classes tie a second player, or an effect
 * number held in a field, to an operation.
 */
#include "shell/audio_manager.h"
#include "platform/core/registry.h"

#include <string>

namespace game {

void AudioManager::created() { keepFirstComponent(); }

void AudioManager::PlaySE(int soundNumber) {
    // With se off the request ends before the clip check, so neither an error nor a game event
    // comes out of it.
    if (!se) return;
    // The range is tested before clip is indexed: a list of 33 entries takes 0 to 32, and an empty
    // entry is refused too.
    if (soundNumber < 0 || static_cast<std::size_t>(soundNumber) >= clip.size() || !clip[soundNumber] || !effectPlayer) {
        world().platform().logError("AudioManager: no clip for sound effect " + std::to_string(soundNumber));
        return;
    }
    effectPlayer->playClipOnce(clip[soundNumber]);
    world().platform().report(engine::GameEvent{engine::GameEvent::Kind::SoundEffect, soundNumber, {}});
}

void playSE(int soundNumber) {
    if (AudioManager* a = AudioManager::Instance()) a->PlaySE(soundNumber);
}

void BgmManager::start() {
    if (slider3 && player) slider3->setValue(player->playerVolume());
    // The slider follows this object's player, but the music started is that of the current
    // instance, which may be another object.
    if (BgmManager* current = Instance()) current->BgmPlay();
}

void BgmManager::BgmPlay() {
    if (player) player->startPlayer();
}

void BgmManager::BgmStop() {
    if (player) player->stopPlayer();
}

void BgmManager::SetVolume(float vol) {
    if (player) player->setPlayerVolume(vol);
}

void BgmManager::click_slider() {
    if (slider3) SetVolume(slider3->value());
}

void BgmManager::OpenBgmWindow() {
    playSE(8);
    if (BgmWindow) world().slideTo(*BgmWindow, 0, 1);
}

void BgmManager::CloseBgmWindow() {
    playSE(8);
    if (BgmWindow) world().slideTo(*BgmWindow, kWindowRestX, 1);
}

void SEmizu::BgmPlay() {
    if (Taki_BGM) Taki_BGM->startPlayer();
}

void SEmizu::BgmStop() {
    if (Taki_BGM) Taki_BGM->stopPlayer();
}

void Se_go::Sego() { playSE(noSE); }

void Se_go2::Sego2() { playSE(noSE); }

void AudioManager::bind(engine::TypeBuilder<AudioManager>& t) {
    t.field("effectPlayer", &AudioManager::effectPlayer).required()
        .field("clip", &AudioManager::clip).required()
        .field("se", &AudioManager::se)
        .op("PlaySE", &AudioManager::PlaySE);
}

void BgmManager::bind(engine::TypeBuilder<BgmManager>& t) {
    t.field("BgmWindow", &BgmManager::BgmWindow)
        .field("player", &BgmManager::player).required()
        .field("slider3", &BgmManager::slider3)
        .op("BgmPlay", &BgmManager::BgmPlay)
        .op("BgmStop", &BgmManager::BgmStop)
        .op("SetVolume", &BgmManager::SetVolume)
        .op("click_slider", &BgmManager::click_slider)
        .op("OpenBgmWindow", &BgmManager::OpenBgmWindow)
        .op("CloseBgmWindow", &BgmManager::CloseBgmWindow);
}

void SEmizu::bind(engine::TypeBuilder<SEmizu>& t) {
    t.field("Taki_BGM", &SEmizu::Taki_BGM).required().op("BgmPlay", &SEmizu::BgmPlay).op("BgmStop", &SEmizu::BgmStop);
}

void Se_go::bind(engine::TypeBuilder<Se_go>& t) {
    t.field("noSE", &Se_go::noSE).op("Sego", &Se_go::Sego);
}

void Se_go2::bind(engine::TypeBuilder<Se_go2>& t) {
    t.field("noSE", &Se_go2::noSE).op("Sego2", &Se_go2::Sego2);
}

}  // namespace game
