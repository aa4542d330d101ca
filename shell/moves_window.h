#pragma once
// The windows laid over the room: story, how to play, menu, social links, hints, the saved notice
// and the notice shown while no network is reachable. Each window rests outside the view and
// slides in and out along x.
#include <array>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class MovesWindow : public engine::Component {
public:
    static void bind(engine::TypeBuilder<MovesWindow>& t);
    void start() override;
    void update() override;
    // The network check mirrors the platform; offline, the banner countdown is due in Timeleft.
    double secondsUntilWork() const override;

    // Writes the whole progress record, plays effect 0 and shows the saved notice once the store
    // has the record on lasting storage (at once where writing is immediate, as on the desktop).
    void Save();
    // The maker's outside pages.
    void OnBBSgoto();
    void FollowTwitter();
    void FollowFacebook();
    void FollowYouTube();
    void GamesApp();
    void HintYoutube();

    engine::ObjRef storywindow;
    engine::ObjRef seikou;
    engine::ObjRef Howto;
    engine::ObjRef Mneuwindow;
    engine::ObjRef NetworkWindow;
    engine::ObjRef SNSwindow;
    engine::ObjRef HINTwindow;

    // One window operation: an optional flag set first, sound effect 8, the saved notice hidden
    // for the closes that leave the menu, then the slide.
    struct WindowMove {
        const char* operation;
        engine::ObjRef MovesWindow::*window;
        float x;
        float seconds;
        int setsFlag;      // -1 for none
        bool hidesSaved;
    };
    static const std::array<WindowMove, 9> kWindowMoves;
    void moveWindow(const WindowMove& move);

private:
    // While offline: shows the top banner at once and then after every further 7 seconds.
    void ADshow();
    void showSavedNoticeWhenStored();

    float Timeleft = 0;
    bool savedNoticeDue_ = false;
};

}  // namespace game
