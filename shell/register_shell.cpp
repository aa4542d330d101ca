#include "platform/core/registry.h"
#include "shell/audio_manager.h"

namespace game {

void registerShellTypes(engine::Registry& r) {
    using engine::TypeBuilder;
    TypeBuilder<AudioManager>(r, "AudioManager")
        .field("effectPlayer", &AudioManager::effectPlayer)
        .field("clip", &AudioManager::clip)
        .field("se", &AudioManager::se)
        .op("PlaySE", &AudioManager::PlaySE);
    TypeBuilder<BgmManager>(r, "BgmManager")
        .field("BgmWindow", &BgmManager::BgmWindow)
        .field("player", &BgmManager::player)
        .field("slider3", &BgmManager::slider3)
        .op("BgmPlay", &BgmManager::BgmPlay)
        .op("BgmStop", &BgmManager::BgmStop)
        .op("SetVolume", &BgmManager::SetVolume)
        .op("click_slider", &BgmManager::click_slider)
        .op("OpenBgmWindow", &BgmManager::OpenBgmWindow)
        .op("CloseBgmWindow", &BgmManager::CloseBgmWindow);
    TypeBuilder<SEmizu>(r, "SEmizu")
        .field("Taki_BGM", &SEmizu::Taki_BGM)
        .op("BgmPlay", &SEmizu::BgmPlay)
        .op("BgmStop", &SEmizu::BgmStop);
    TypeBuilder<Se_go>(r, "Se_go").field("noSE", &Se_go::noSE).op("Sego", &Se_go::Sego);
    TypeBuilder<Se_go2>(r, "Se_go2").field("noSE", &Se_go2::noSE).op("Sego2", &Se_go2::Sego2);
}

}  // namespace game
