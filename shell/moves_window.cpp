/*
 * Slides the room's overlay windows in and out, saves progress and brings back the banner while
 * offline. The window operations are rows of one table: bind turns each row into a named
 * operation, and moveWindow carries it out. Save writes the record, asks the store to commit and
 * leaves savedNoticeDue_ set until the store reports the record as kept; update looks again each
 * time it runs. secondsUntilWork tells how long the component can wait, so it has to know of each
 * timed job in update.
 */
#include "shell/moves_window.h"

#include <algorithm>

#include "ads/banners.h"
#include "platform/core/platform.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/services/pref_store.h"
#include "shell/audio_manager.h"
#include "state/device.h"
#include "state/flag_manager.h"
#include "state/flags.h"
#include "state/save_data.h"

namespace game {
namespace {

constexpr int kWindowSound = 8;
constexpr int kSavedSound = 0;
constexpr float kBannerRepeat = 7;
// How often a saved notice that waits for a failed write to succeed looks again.
constexpr double kSavedNoticeCheck = 0.25;

}  // namespace

// An x of 0 is the open place and the others are rest places. The story has no opening row; start
// brings it in.
const std::array<MovesWindow::WindowMove, 9> MovesWindow::kWindowMoves{{
    {.operation = "OpenHowtoplay", .window = &MovesWindow::Howto, .x = 0, .seconds = 1, .setsFlag = -1, .hidesSaved = false},
    {.operation = "CloseHowtoplay", .window = &MovesWindow::Howto, .x = -3000, .seconds = 3,
     .setsFlag = flags::HowToPlaySeen, .hidesSaved = false},
    {.operation = "CloseStory", .window = &MovesWindow::storywindow, .x = -7500, .seconds = 0,
     .setsFlag = flags::StorySeen, .hidesSaved = false},
    {.operation = "MenuOpen", .window = &MovesWindow::Mneuwindow, .x = 0, .seconds = 1, .setsFlag = -1, .hidesSaved = false},
    {.operation = "MenuClose", .window = &MovesWindow::Mneuwindow, .x = 3000, .seconds = 3, .setsFlag = -1, .hidesSaved = true},
    {.operation = "SNSOpen", .window = &MovesWindow::SNSwindow, .x = 0, .seconds = 1, .setsFlag = -1, .hidesSaved = false},
    {.operation = "SNSClose", .window = &MovesWindow::SNSwindow, .x = -6500, .seconds = 3, .setsFlag = -1, .hidesSaved = true},
    {.operation = "HintOpen", .window = &MovesWindow::HINTwindow, .x = 0, .seconds = 1, .setsFlag = -1, .hidesSaved = false},
    {.operation = "HintClose", .window = &MovesWindow::HINTwindow, .x = -9000, .seconds = 3, .setsFlag = -1, .hidesSaved = false},
}};

void MovesWindow::moveWindow(const WindowMove& move) {
    if (move.setsFlag >= 0) setFlag(move.setsFlag);
    playSE(kWindowSound);
    if (move.hidesSaved) {
        // Dropping the wait as well keeps a late commit from showing the notice after the menu has
        // closed.
        savedNoticeDue_ = false;
        if (seikou) seikou->setActive(false);
    }
    if (engine::SceneObject* window = (this->*move.window).get()) world().slideTo(*window, move.x, move.seconds);
}

void MovesWindow::start() {
    if (NetworkWindow) NetworkWindow->setActive(false);
    if (seikou) seikou->setActive(false);
    // With its flag clear, each window comes in unasked: how to play in 1 s, the story with no
    // slide time.
    if (!flagSet(flags::HowToPlaySeen) && Howto) world().slideTo(*Howto, 0, 1);
    if (!flagSet(flags::StorySeen) && storywindow) world().slideTo(*storywindow, 0, 0);
}

void MovesWindow::update() {
    if (savedNoticeDue_) showSavedNoticeWhenStored();
    if (!followNetwork(NetworkWindow)) ADshow();
}

double MovesWindow::secondsUntilWork() const {
    double due = savedNoticeDue_ ? kSavedNoticeCheck : engine::kNoDueWork;
    if (!flagSet(flags::NoNetwork)) return due;
    // The nearer job wins: with a notice waiting and Timeleft at 3.2 the answer is 0.25, without
    // one it is 3.2.
    return std::min(due, std::max(static_cast<double>(Timeleft), 0.0));
}

void MovesWindow::ADshow() {
    // Timeleft starts at 0, so the first offline frame already shows the banner; then 7 is loaded
    // and counted down.
    Timeleft -= world().frameDelta();
    if (Timeleft <= 0) {
        Timeleft = kBannerRepeat;
        showTopBanner();
    }
}

void MovesWindow::Save() {
    writeProgressRecord();
    playSE(kSavedSound);
    // The notice must not claim a save that a full disk or a refusing browser did not keep.
    world().prefs().commit();
    // Set before the check, which clears it at once if the record is already stored; otherwise
    // update takes over.
    savedNoticeDue_ = true;
    showSavedNoticeWhenStored();
}

void MovesWindow::showSavedNoticeWhenStored() {
    if (world().prefs().lasting() != engine::PrefStore::Lasting::Stored) return;
    savedNoticeDue_ = false;
    if (seikou) seikou->setActive(true);
}

void MovesWindow::OnBBSgoto() { openSetting("forum"); }
void MovesWindow::FollowTwitter() { openSetting("twitter"); }
void MovesWindow::FollowFacebook() { openSetting("facebook"); }
void MovesWindow::FollowYouTube() { openSetting("youtube"); }
void MovesWindow::GamesApp() { openSetting("store_maker"); }
void MovesWindow::HintYoutube() { openSetting("hint_video"); }

void MovesWindow::bind(engine::TypeBuilder<MovesWindow>& t) {
    t.field("storywindow", &MovesWindow::storywindow)
        .field("seikou", &MovesWindow::seikou)
        .field("Howto", &MovesWindow::Howto)
        .field("Mneuwindow", &MovesWindow::Mneuwindow)
        .field("NetworkWindow", &MovesWindow::NetworkWindow)
        .field("SNSwindow", &MovesWindow::SNSwindow)
        .field("HINTwindow", &MovesWindow::HINTwindow);
    // The lambda keeps a reference to the row, so the rows must outlive the binding; kWindowMoves
    // is static, while a local copy would dangle.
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

}  // namespace game
