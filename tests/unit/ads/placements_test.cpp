// What the play scripts cannot see of the ad placements: which banner and which full-screen ad the
// game acts on, and that a video's trip to the background is the next frame's input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "ads/admob.h"
#include "ads/banners.h"
#include "app/game_types.h"
#include "platform/core/world.h"
#include "platform/headless/harness.h"
#include "platform/headless/headless_ads.h"
#include "state/flag_manager.h"
#include "state/flags.h"
#include "tests/support/test_game.h"

using engine::AdId;
using engine::BannerPosition;
using engine::HeadlessAds;
using testing_support::TestGame;

namespace {

// These unit names come back as literals in the checks below: "return-unit" on the second request
// of a return ad, and "media" as the id maio was started with.
const std::map<std::string, std::string> kSettings{{"admob_opening_unit", "opening-unit"},
                                                   {"admob_return_unit", "return-unit"},
                                                   {"maio_media_id", "media"},
                                                   {"maio_zone_id", "zone"}};

// A fragment of two objects with no enclosing brackets, meant to stand first in a scene's object
// list. The video test dereferences GdManager::Instance(), so its scene has to carry the Consent
// object.
const char* kServices = R"(
    {"name": "Flags", "components": [{"type": "FlagManager"}]},
    {"name": "Consent", "components": [{"type": "GdManager"}]})";

// The comma after the services is written unconditionally, so the argument must hold at least one
// object. A scene with nothing of interest still passes a named dummy, as the first banner test
// does.
std::string scene(const std::string& objects) { return std::string(R"({"objects": [)") + kServices + "," + objects + "]}"; }

// A test game whose platform has the headless ad networks.
struct AdGame {
    // The lambda captures this, so the ad network reads the world's frame number anew at each
    // call. That ties its loading delay to game frames, and it means an AdGame has to stay where
    // it was built.
    explicit AdGame(std::map<std::string, std::string> scenes)
        : game(std::move(scenes), "main", kSettings), ads([this] { return game.world().frameCount(); }) {
        // Set before start(), so that components asking for ads in their first frame already reach
        // the headless networks.
        game.platform().adService = &ads;
        // Both references are static and outlive a test. Without the reset, an id from an earlier
        // test would pass for a banner of this one, and the test without a banner would act on it.
        game::AdmobHeader::bannerView = 0;
        game::AdmobFooter::bannerView = 0;
    }
    TestGame game;
    HeadlessAds ads;
};

// Zero is the id for no banner. The show counters prove that the calls stopped before the network,
// which the unchanged reference alone would not tell.
TEST(Banners, WithoutABannerShowingAndHidingDoNothing) {
    AdGame g({{"main", scene(R"({"name": "Nothing"})")}});
    g.game.start();
    g.game.frame();
    game::showTopBanner();
    game::hideTopBanner();
    game::showBottomBanner();
    game::hideBottomBanner();
    EXPECT_EQ(g.ads.currentBanner(BannerPosition::Top), 0u);
    EXPECT_EQ(g.ads.takeBannerShows(BannerPosition::Top), 0);
    EXPECT_EQ(g.ads.takeBannerShows(BannerPosition::Bottom), 0);
}

TEST(Banners, ANewBannerReplacesTheReferenceAndLeavesThePreviousOneAsItWas) {
    const char* banners = R"({"name": "Top", "components": [{"type": "AdmobHeader", "Android_Banner": "top-unit"}]},
                             {"name": "Bottom", "components": [{"type": "AdmobFooter", "Android_Banner": "bottom-unit"}]})";
    AdGame g({{"main", scene(banners)}, {"other", std::string(R"({"objects": [)") + banners + "]}"}});
    g.game.start();
    g.game.frame();
    AdId first = game::AdmobHeader::bannerView;
    ASSERT_NE(first, 0u);
    EXPECT_EQ(g.ads.banner(first)->unitId, "top-unit");
    EXPECT_EQ(g.ads.banner(game::AdmobFooter::bannerView)->position, BannerPosition::Bottom);
    // The scene change is asked for between frames. By the end of the two frames the new scene is
    // in place and its header component has stored its own banner id.
    g.game.world().loadScene("other");
    g.game.frame(2);
    AdId second = game::AdmobHeader::bannerView;
    EXPECT_NE(second, first);
    EXPECT_EQ(g.ads.banner(first)->state, HeadlessAds::BannerState::Shown) << "neither hidden nor destroyed";

    // Hiding goes through the static reference alone. The first banner is no longer reachable from
    // there, so it stays Shown while the second becomes Hidden.
    game::hideTopBanner();
    EXPECT_EQ(g.ads.banner(second)->state, HeadlessAds::BannerState::Hidden);
    EXPECT_EQ(g.ads.banner(first)->state, HeadlessAds::BannerState::Shown);
    // HeaderHide destroys the banner where hideTopBanner only hides it. A nonzero bannerView is
    // therefore no proof that the banner still exists.
    g.game.call("AdmobHeader.HeaderHide");
    EXPECT_EQ(g.ads.banner(second)->state, HeadlessAds::BannerState::Destroyed);
    EXPECT_EQ(game::AdmobHeader::bannerView, second) << "the reference stays until a banner component starts again";
}

// Load1 begins inactive and is handed to AdmobBG by name. It is switched on at a return from the
// background and off again when the ad closes.
const char* kReturnAd = R"({"name": "Load1", "active": false},
                           {"name": "ReturnAd", "components": [{"type": "AdmobBG", "Load1": "Load1"}]})";

// A frame carries a single toBackground value, so the round trip needs two frames: one that leaves
// and one that comes back.
void returnFromBackground(TestGame& g) {
    engine::FrameInput back;
    back.toBackground = true;
    g.frame(back);
    engine::FrameInput front;
    front.toBackground = false;
    g.frame(front);
}

TEST(ReturnAd, AfterAVideoTheLoadedAdIsDroppedUnseenAndANewOneRequested) {
    AdGame g({{"main", scene(kReturnAd)}});
    g.game.start();
    // An ad loads one frame after its request, so a single frame would be too few for the
    // fullScreenLoaded check.
    g.game.frame(2);
    ASSERT_EQ(g.ads.requests().size(), 1u);
    AdId loaded = g.ads.requests().back().ad;
    ASSERT_TRUE(g.ads.fullScreenLoaded(loaded));
    // Set by hand in place of a playing video. It is what makes the following return drop the
    // loaded ad; without it the same trip puts the ad on screen, as the next test shows.
    game::setFlag(game::flags::VideoAdShowing);
    returnFromBackground(g.game);
    // A wrongly shown ad would appear some frames after the return, so the checks wait well past
    // the six frames the next test allows for it.
    g.game.frame(10);
    EXPECT_TRUE(g.ads.fullScreen(loaded)->destroyed);
    EXPECT_FALSE(g.ads.fullScreen(loaded)->seen);
    ASSERT_EQ(g.ads.requests().size(), 2u);
    EXPECT_NE(g.ads.requests().back().ad, loaded);
    EXPECT_EQ(g.ads.fullScreen(g.ads.requests().back().ad)->unitId, "return-unit");
    EXPECT_TRUE(g.ads.onScreen().empty());
    EXPECT_FALSE(game::flagSet(game::flags::VideoAdShowing));
}

TEST(ReturnAd, ClosingItRequestsTheNextAndAClosedEventAfterTheSceneIsGoneDoesNothing) {
    AdGame g({{"main", scene(kReturnAd)}, {"other", R"({"objects": [{"name": "Empty"}]})"}});
    g.game.start();
    g.game.frame(2);
    returnFromBackground(g.game);
    EXPECT_TRUE(g.game.object("Load1").activeSelf());
    // Load1 is active right after the return, while the ad itself is given up to six frames to
    // appear.
    g.game.frame(6);
    ASSERT_EQ(g.ads.onScreen().size(), 1u);
    // No frame runs between the close and the checks, so the closed event must switch Load1 off
    // and make the second request within this call.
    g.ads.closeShowing();
    EXPECT_FALSE(g.game.object("Load1").activeSelf());
    ASSERT_EQ(g.ads.requests().size(), 2u);

    // One frame lets the second request load before the next return needs it.
    g.game.frame();
    returnFromBackground(g.game);
    g.game.frame(6);
    ASSERT_EQ(g.ads.onScreen().size(), 1u);
    // The scene goes while its ad is on screen. The close that follows reaches a component that no
    // longer exists, and the count staying at two shows that it is not called.
    g.game.world().loadScene("other");
    g.game.frame();
    EXPECT_TRUE(g.ads.closeShowing()) << "the ad outlives its scene";
    EXPECT_EQ(g.ads.requests().size(), 2u) << "the removed component requests nothing";
}

TEST(Video, MaioIsStartedWithTheGamesMediaIdAndSkippedAfterConsent) {
    AdGame g({{"main", scene(R"({"name": "Movie", "components": [{"type": "AdMovie"}]})")}});
    g.game.start();
    g.game.frame();
    EXPECT_EQ(g.ads.maioMediaId(), "media");
    game::GdManager::Instance()->flags[1] = true;
    // With the other video source off as well, an empty lastVideo can only mean that maio was
    // passed over, not that something else was chosen first.
    g.ads.video2Available = false;
    g.game.call("AdMovie.MoviePlay");
    EXPECT_EQ(g.ads.lastVideo(), "") << "maio could show, but not after consent";
    EXPECT_FALSE(game::flagSet(game::flags::VideoAdShowing));
    EXPECT_FALSE(g.ads.takeBackgroundRequest());
}

TEST(HeadlessAds, ARequestLoadsOneFrameLaterWithTheFillOfTheMomentItWasMade) {
    // A plain counter stands in for the game's frames. The lambda holds it by reference, so
    // changing it moves the network's time without a world.
    std::uint64_t frame = 7;
    HeadlessAds ads([&] { return frame; });
    AdId ad = ads.createFullScreen("unit");
    ads.loadFullScreen(ad, engine::AdRequest{});
    EXPECT_FALSE(ads.fullScreenLoaded(ad));
    ++frame;
    EXPECT_TRUE(ads.fullScreenLoaded(ad));

    // Fill is off only while the request is made and is back on before the load falls due. Ten
    // frames later the ad is still not loaded, so the outcome was settled at the request.
    ads.admobFill = false;
    AdId unfilled = ads.createFullScreen("unit");
    ads.loadFullScreen(unfilled, engine::AdRequest{});
    ads.admobFill = true;
    frame += 10;
    EXPECT_FALSE(ads.fullScreenLoaded(unfilled));
    ads.showFullScreen(unfilled);
    EXPECT_TRUE(ads.onScreen().empty());
}

// Records every lifecycle input with the number of its frame.
class LifecycleProbe : public engine::Component {
public:
    void paused(bool toBackground) override { seen.emplace_back(world().frameCount(), toBackground); }
    // Static because the harness creates the component itself and the test reads the list after
    // the run. It must be cleared beforehand.
    static inline std::vector<std::pair<std::uint64_t, bool>> seen;
};

TEST(HarnessVideo, TheVideoTakesTheNextFrameToTheBackgroundAndAScriptedReturnComesAfterIt) {
    // The process id keeps parallel runs apart, and the removal that follows clears leftovers of
    // an earlier process that had the same id.
    auto dir = std::filesystem::temp_directory_path() / ("escape-video-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets" / "scenes");
    // Each file is written through a temporary stream that closes at the end of its statement, so
    // the contents are on disk before the harness reads them.
    std::ofstream(dir / "assets" / "settings.json") << R"({"admob_opening_unit": "o", "admob_return_unit": "r",
        "maio_media_id": "media", "maio_zone_id": "zone"})";
    std::ofstream(dir / "assets" / "scenes" / "splash.json")
        << scene(R"({"name": "Probe", "components": [{"type": "LifecycleProbe"}]},
                    {"name": "Movie", "components": [{"type": "AdMovie"}]})");
    // Frame 1 starts the game. The first video is asked for in frame 2: frame 3 goes to the
    // background, frame 4 returns. The second is asked for in frame 5 and the script returns at
    // once: frame 6 goes to the background, frame 7 returns.
    std::ofstream(dir / "script.play") << "frames 1\ncall AdMovie.MoviePlay\nexpect video maio\nframes 1\n"
                                          "foreground\ncall AdMovie.MoviePlay\nforeground\nframes 1\n";
    LifecycleProbe::seen.clear();
    engine::GameProbe probe{[] { return std::optional<std::vector<bool>>(); },
                            [] { return std::optional<std::vector<bool>>(); }, engine::RoomLayout{}};
    auto registerTypes = [](engine::Registry& r) {
        game::registerGameTypes(r);
        engine::TypeBuilder<LifecycleProbe>(r, "LifecycleProbe");
    };
    engine::Harness harness({dir / "script.play", dir / "prefs", dir / "assets", false, dir}, registerTypes, probe, nullptr);
    std::ostringstream out, err;
    EXPECT_EQ(harness.run(out, err), 0) << out.str() << err.str();
    using Seen = std::vector<std::pair<std::uint64_t, bool>>;
    // The exact comparison also rules out a doubled return: the scripted foreground and the
    // automatic one must come to a single entry per video.
    EXPECT_EQ(LifecycleProbe::seen, (Seen{{3, true}, {4, false}, {6, true}, {7, false}}));
    std::filesystem::remove_all(dir);
}

}  // namespace
