/*
 * Drives the splash, title and ending screens, mostly by asking the fade manager for the next
 * level. The splash waits two seconds and picks the title or the consent scene. Three of the
 * title's operations lead to room1 and differ in whether the flags are reset and a progress record
 * is read. An ending can return to the title. Level changes go through loadLevel, which does
 * nothing when there is no FadeManager.
 */
#include "scenes/scene_controllers.h"

#include "ads/banners.h"
#include "platform/core/builtin.h"
#include "platform/core/platform.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/services/settings.h"
#include "shell/audio_manager.h"
#include "state/device.h"
#include "state/fade_manager.h"
#include "state/flag_manager.h"
#include "state/flags.h"
#include "state/save_data.h"

namespace game {
namespace {

void loadLevel(const char* scene, float interval) {
    if (FadeManager* fade = FadeManager::Instance()) fade->LoadLevel(scene, interval);
}

}  // namespace

void splashMove::start() {
    readConsentRecord();
    callLater(&splashMove::Go1, 2);
}

void splashMove::Go1() {
    // A missing GdManager counts like a clear flags[0]: both lead to gdpr, and the pointer is
    // tested before flags is read.
    GdManager* gd = GdManager::Instance();
    loadLevel(gd && gd->flags[0] ? "title" : "gdpr", 0);
}

void MovesTitle::start() {
    if (NetworkWindow) NetworkWindow->setActive(false);
    if (NowLoding1) world().destroyLater(*NowLoding1, 9);
}

void MovesTitle::update() { followNetwork(NetworkWindow); }

void MovesTitle::NewScene() {
    loadLevel("room1", 2);
    if (FlagManager* f = FlagManager::Instance()) f->ResetFlags();
    playSE(2);
    destroySelf();
}

// Enters room1 with the flags as they stand: unlike NewScene it resets nothing and plays no
// effect.
void MovesTitle::StartScene() {
    loadLevel("room1", 1.5f);
    destroySelf();
}

void MovesTitle::LoadScene() {
    loadLevel("room1", 2);
    if (FlagManager* f = FlagManager::Instance()) f->ResetFlags();
    playSE(2);
    // Read after ResetFlags, since a reset coming later would clear the flags the record brings
    // back.
    Load();
    destroySelf();
}

void MovesTitle::Load() { readProgressRecord(); }

void MovesTitle::PrivacyPolicyPUSH() { openPrivacyPolicy(); }

void MoveEnd::start() {
    if (Cover1) world().destroyLater(*Cover1, 6);
}

void MoveEnd::OnFollow() { openSetting("maker_social"); }

void MoveEnd::OnReview() { openSetting("store_game"); }

void MoveEnd::AppGame() { openSetting("store_maker"); }

void MoveEnd::OnTitle() {
    hideTopBanner();
    hideBottomBanner();
    loadLevel("title", 3);
}

void EndSystem::start() {
    // An object without a SoundPlayer simply starts no music.
    if (auto* player = object().get<engine::SoundPlayer>()) player->startPlayer();
}

engine::SoundPlayer* EndSystem::musicPlayer() { return object().get<engine::SoundPlayer>(); }

void splashMove::bind(engine::TypeBuilder<splashMove>& t) {
    t.op("Go1", &splashMove::Go1);
}

void MovesTitle::bind(engine::TypeBuilder<MovesTitle>& t) {
    t.field("NetworkWindow", &MovesTitle::NetworkWindow)
        .field("NowLoding1", &MovesTitle::NowLoding1)
        .op("NewScene", &MovesTitle::NewScene)
        .op("StartScene", &MovesTitle::StartScene)
        .op("LoadScene", &MovesTitle::LoadScene)
        .op("PrivacyPolicyPUSH", &MovesTitle::PrivacyPolicyPUSH);
}

void MoveEnd::bind(engine::TypeBuilder<MoveEnd>& t) {
    t.field("Cover1", &MoveEnd::Cover1)
        .op("OnFollow", &MoveEnd::OnFollow)
        .op("OnReview", &MoveEnd::OnReview)
        .op("AppGame", &MoveEnd::AppGame)
        .op("OnTitle", &MoveEnd::OnTitle);
}

}  // namespace game
