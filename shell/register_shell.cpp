#include "platform/core/registry.h"
#include "shell/audio_manager.h"
#include "shell/hint_text.h"
#include "shell/moves_window.h"
#include "shell/widgets.h"

namespace game {

void registerShellTypes(engine::Registry& r) {
    using engine::TypeBuilder;
    TypeBuilder<AudioManager>(r, "AudioManager")
        .field("effectPlayer", &AudioManager::effectPlayer).required()
        .field("clip", &AudioManager::clip)
        .field("se", &AudioManager::se)
        .op("PlaySE", &AudioManager::PlaySE);
    TypeBuilder<BgmManager>(r, "BgmManager")
        .field("BgmWindow", &BgmManager::BgmWindow)
        .field("player", &BgmManager::player).required()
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

    {
        TypeBuilder<MovesWindow> t(r, "MovesWindow");
        t.field("storywindow", &MovesWindow::storywindow)
            .field("seikou", &MovesWindow::seikou)
            .field("Howto", &MovesWindow::Howto)
            .field("Mneuwindow", &MovesWindow::Mneuwindow)
            .field("NetworkWindow", &MovesWindow::NetworkWindow)
            .field("SNSwindow", &MovesWindow::SNSwindow)
            .field("HINTwindow", &MovesWindow::HINTwindow);
        for (const MovesWindow::WindowMove& move : MovesWindow::kWindowMoves)
            t.opFn(move.operation, [&move](MovesWindow& c) { c.moveWindow(move); });
        t.op("Save", &MovesWindow::Save)
            .op("OnBBSgoto", &MovesWindow::OnBBSgoto)
            .op("FollowTwitter", &MovesWindow::FollowTwitter)
            .op("FollowFacebook", &MovesWindow::FollowFacebook)
            .op("FollowYouTube", &MovesWindow::FollowYouTube)
            .op("GamesApp", &MovesWindow::GamesApp)
            .op("HintYoutube", &MovesWindow::HintYoutube);
    }
    TypeBuilder<HintText>(r, "HintText")
        .field("nudge", &HintText::nudge)
        .field("answer", &HintText::answer)
        .field("more", &HintText::more)
        .op("ShowAnswer", &HintText::ShowAnswer);
    TypeBuilder<Daiarogu>(r, "Daiarogu")
        .field("end1", &Daiarogu::end1)
        .op("PushYes", &Daiarogu::PushYes)
        .op("PushNo", &Daiarogu::PushNo);
    TypeBuilder<NowNetwork>(r, "NowNetwork").field("interval", &NowNetwork::interval);
    TypeBuilder<SysInfo>(r, "SysInfo");
    TypeBuilder<TextLocalizer>(r, "TextLocalizer")
        .field("JapaneseText", &TextLocalizer::JapaneseText)
        .field("JapaneseFontSize", &TextLocalizer::JapaneseFontSize)
        .field("koreanText", &TextLocalizer::koreanText)
        .field("koreanFontSize", &TextLocalizer::koreanFontSize);
    TypeBuilder<load_icon>(r, "load_icon");
    TypeBuilder<nowload>(r, "nowload").field("Del_time", &nowload::Del_time);
}

}  // namespace game
