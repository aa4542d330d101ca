// The desktop's stand-in ad service keeps the contract the placements rely on: requests answer one
// tick later, a shown full-screen ad closes once through its close button, a video takes the app
// to the background and back, and fill and readiness follow the settings.
#include "platform/services/desktop_ads.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::AdId;
using engine::AdRequest;
using engine::BannerPosition;
using engine::DesktopAds;
using engine::DrawItem;
using engine::DrawList;
using engine::Vec2;

// The defaults make every network answer, so a test names only the setting it turns off, such as
// "nofill" for ads_fill or "none" for the two video networks.
engine::Settings settings(const char* fill = "fill", const char* maio = "ready", const char* video2 = "ready") {
    engine::Settings s;
    s.set("ads_fill", fill);
    s.set("maio_ready", maio);
    s.set("video2_ready", video2);
    return s;
}

// Starts from an empty list each time, so the result is what the service draws now and nothing
// from an earlier call.
DrawList drawn(DesktopAds& ads) {
    DrawList list;
    ads.appendDrawItems(list);
    return list;
}

// Centre and size must match exactly, with no tolerance, so an ad has to be drawn with the very
// constants the test passes. Items that are not pictures are skipped.
bool drawsIn(DesktopAds& ads, const engine::Rect& r) {
    for (const DrawItem& item : drawn(ads).items)
        if (item.kind == DrawItem::Kind::Picture && item.rect.cx == r.cx && item.rect.cy == r.cy && item.rect.w == r.w &&
            item.rect.h == r.h)
            return true;
    return false;
}

// A Rect is held by its centre, so no halving of width or height is needed.
Vec2 centre(const engine::Rect& r) { return Vec2{r.cx, r.cy}; }

TEST(DesktopAds, ABannerShowsInItsStripOnceItsRequestIsAnswered) {
    DesktopAds ads(settings());
    AdId top = ads.createBanner("unit", BannerPosition::Top);
    ads.loadBanner(top, AdRequest{});
    EXPECT_TRUE(drawn(ads).items.empty()) << "nothing shows before the request is answered";
    EXPECT_TRUE(ads.tick(0)) << "a banner appearing is a change";
    EXPECT_TRUE(drawsIn(ads, DesktopAds::kTopBanner));
    EXPECT_FALSE(drawsIn(ads, DesktopAds::kBottomBanner));
    EXPECT_FALSE(ads.tick(0.1)) << "an idle banner changes nothing";

    AdId bottom = ads.createBanner("unit", BannerPosition::Bottom);
    ads.loadBanner(bottom, AdRequest{}.addExtra("npa", "1"));
    ads.tick(0.2);
    EXPECT_TRUE(drawsIn(ads, DesktopAds::kBottomBanner));
    EXPECT_TRUE(ads.tap(centre(DesktopAds::kBottomBanner))) << "a tap on a banner does not reach the scene";
    // The corner lies outside both strips, so the tap is left for the scene.
    EXPECT_FALSE(ads.tap(Vec2{0, 0}));

    ads.hideBanner(top);
    ads.tick(0.3);
    EXPECT_FALSE(drawsIn(ads, DesktopAds::kTopBanner));
    // A hidden banner gives up its taps along with its picture.
    EXPECT_FALSE(ads.tap(centre(DesktopAds::kTopBanner)));
    ads.showBanner(top);
    EXPECT_TRUE(ads.tick(0.4));
    EXPECT_TRUE(drawsIn(ads, DesktopAds::kTopBanner));
    ads.destroyBanner(top);
    // Checked without a tick in between: the id is dead as soon as the banner is destroyed, and
    // showing it brings nothing back. The bottom banner is unaffected.
    ads.showBanner(top);
    EXPECT_FALSE(drawsIn(ads, DesktopAds::kTopBanner)) << "a destroyed banner stays gone";
    EXPECT_TRUE(drawsIn(ads, DesktopAds::kBottomBanner));
}

TEST(DesktopAds, ABannerWithoutFillNeverShows) {
    DesktopAds ads(settings("nofill"));
    AdId top = ads.createBanner("unit", BannerPosition::Top);
    ads.loadBanner(top, AdRequest{});
    ads.tick(0);
    // Asking for the banner outright does not make up for the missing fill.
    ads.showBanner(top);
    ads.tick(1);
    EXPECT_TRUE(drawn(ads).items.empty());
}

TEST(DesktopAds, AFullScreenAdIsLoadedOneTickLaterAndClosesOnceThroughItsButton) {
    DesktopAds ads(settings());
    AdId ad = ads.createFullScreen("unit");
    int closed = 0;
    ads.onFullScreenClosed(ad, [&] { ++closed; });
    // Showing before loading must be harmless, and the ad has to be shown again once it is loaded.
    ads.showFullScreen(ad);
    EXPECT_TRUE(drawn(ads).items.empty()) << "an ad that is not loaded stays unseen";
    ads.loadFullScreen(ad, AdRequest{});
    // The request alone is not enough; loading completes in the tick that follows.
    EXPECT_FALSE(ads.fullScreenLoaded(ad));
    ads.tick(0);
    EXPECT_TRUE(ads.fullScreenLoaded(ad));

    ads.showFullScreen(ad);
    EXPECT_TRUE(ads.tick(0.1));
    EXPECT_FALSE(drawn(ads).items.empty());
    // The same corner that passes through to the scene beside a banner is taken here.
    EXPECT_TRUE(ads.tap(Vec2{0, 0})) << "the card takes every tap";
    EXPECT_EQ(closed, 0) << "only the close button closes it";
    EXPECT_TRUE(ads.tap(centre(DesktopAds::kCloseButton)));
    // The closed event runs inside tap(), with no tick needed. The second tap below finds no card,
    // so it is not taken and the count stays at 1.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(drawn(ads).items.empty());
    EXPECT_FALSE(ads.tap(centre(DesktopAds::kCloseButton)));
    EXPECT_EQ(closed, 1);

    ads.tick(0.2);
    EXPECT_FALSE(ads.fullScreenLoaded(ad)) << "a seen ad is used up until it is requested again";
    ads.loadFullScreen(ad, AdRequest{});
    ads.tick(0.3);
    EXPECT_TRUE(ads.fullScreenLoaded(ad));
}

// The callback removes the very ad whose event is being delivered and creates another, so the
// service must not depend on the old entry once the callback has run. Both ids are captured by
// reference because they are assigned after or within the set-up of the callback.
TEST(DesktopAds, TheClosedEventMayReplaceItsOwnAd) {
    DesktopAds ads(settings());
    AdId ad = 0, next = 0;
    ad = ads.createFullScreen("unit");
    ads.onFullScreenClosed(ad, [&] {
        ads.destroyFullScreen(ad);
        next = ads.createFullScreen("unit");
        ads.loadFullScreen(next, AdRequest{});
    });
    ads.loadFullScreen(ad, AdRequest{});
    ads.tick(0);
    ads.showFullScreen(ad);
    ads.tap(centre(DesktopAds::kCloseButton));
    // Zero is the starting value, so a nonzero id shows that the callback ran.
    ASSERT_NE(next, 0u);
    EXPECT_NE(next, ad) << "ids are not reused";
    EXPECT_FALSE(ads.fullScreenLoaded(ad));
    // A request made inside the callback waits for the next tick like any other.
    ads.tick(0.1);
    EXPECT_TRUE(ads.fullScreenLoaded(next));
}

TEST(DesktopAds, DestroyingAShownAdRemovesItWithoutTheClosedEvent) {
    DesktopAds ads(settings());
    AdId ad = ads.createFullScreen("unit");
    bool closed = false;
    ads.onFullScreenClosed(ad, [&] { closed = true; });
    ads.loadFullScreen(ad, AdRequest{});
    ads.tick(0);
    ads.showFullScreen(ad);
    // Takes effect at once: card and close button are gone before another tick. The closed event
    // belongs to the button alone, so code that destroys a shown ad must not wait for it.
    ads.destroyFullScreen(ad);
    EXPECT_TRUE(drawn(ads).items.empty());
    EXPECT_FALSE(ads.tap(centre(DesktopAds::kCloseButton)));
    EXPECT_FALSE(closed);
}

TEST(DesktopAds, WithoutFillAFullScreenAdNeverLoads) {
    DesktopAds ads(settings("nofill"));
    AdId ad = ads.createFullScreen("unit");
    ads.loadFullScreen(ad, AdRequest{});
    ads.tick(0);
    // A second, much later tick shows that the answer is not merely delayed.
    ads.tick(5);
    EXPECT_FALSE(ads.fullScreenLoaded(ad));
}

TEST(DesktopAds, AVideoTakesTheAppToTheBackgroundAndBringsItBack) {
    DesktopAds ads(settings());
    std::vector<bool> lifecycle;
    // Records true when the app goes to the background and false when it returns, so one whole
    // video adds the pair true, false.
    ads.onLifecycle = [&](bool toBackground) { lifecycle.push_back(toBackground); };
    EXPECT_FALSE(ads.maioCanShow("zone")) << "maio shows nothing before it is started";
    ads.maioStart("media");
    ASSERT_TRUE(ads.maioCanShow("zone"));
    ads.maioShow("zone");
    EXPECT_EQ(lifecycle, std::vector<bool>{true}) << "at once";
    EXPECT_TRUE(ads.tap(Vec2{0, 0})) << "the video takes the taps while it runs";
    // maioShow is given no time, so the video's length counts from this first tick at 10. It still
    // runs 0.1 before 10 + kVideoSeconds and ends exactly on it.
    ads.tick(10);
    ads.tick(10 + DesktopAds::kVideoSeconds - 0.1);
    EXPECT_EQ(lifecycle.size(), 1u);
    EXPECT_TRUE(ads.tick(10 + DesktopAds::kVideoSeconds));
    EXPECT_EQ(lifecycle, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ads.tap(Vec2{0, 0}));
    ads.tick(20);
    EXPECT_EQ(lifecycle.size(), 2u) << "one return per video";

    // The second network goes through the same cycle, which also shows that the first video left
    // nothing running.
    ASSERT_TRUE(ads.video2Ready());
    ads.video2Show();
    ads.tick(30);
    ads.tick(30 + DesktopAds::kVideoSeconds);
    EXPECT_EQ(lifecycle, (std::vector<bool>{true, false, true, false}));
}

TEST(DesktopAds, NetworksThatAreNotReadyShowNothing) {
    DesktopAds ads(settings("fill", "none", "none"));
    bool called = false;
    ads.onLifecycle = [&](bool) { called = true; };
    // Started on purpose, so that the refusal below comes from the setting and not from a missing
    // start.
    ads.maioStart("media");
    EXPECT_FALSE(ads.maioCanShow("zone"));
    EXPECT_FALSE(ads.video2Ready());
    ads.maioShow("zone");
    ads.video2Show();
    ads.tick(0);
    EXPECT_FALSE(called);
    EXPECT_TRUE(drawn(ads).items.empty());
}

TEST(DesktopAds, MissingSettingsMeanFillAndReady) {
    // No key is set at all here, unlike settings(), which always writes all three.
    DesktopAds ads{engine::Settings{}};
    ads.maioStart("media");
    EXPECT_TRUE(ads.maioCanShow("zone"));
    EXPECT_TRUE(ads.video2Ready());
    AdId ad = ads.createFullScreen("unit");
    ads.loadFullScreen(ad, AdRequest{});
    ads.tick(0);
    EXPECT_TRUE(ads.fullScreenLoaded(ad));
}

TEST(DesktopAds, IdsOfAnEarlierServiceNameNothing) {
    AdId old;
    {
        DesktopAds first(settings());
        old = first.createBanner("unit", BannerPosition::Top);
        first.loadBanner(old, AdRequest{});
    }
    // The first service is gone by now. If numbering began afresh with each service, `old` could
    // equal `mine`, and hiding `old` would take the new bottom banner away.
    DesktopAds ads(settings());
    AdId mine = ads.createBanner("unit", BannerPosition::Bottom);
    ads.loadBanner(mine, AdRequest{});
    ads.hideBanner(old);
    ads.tick(0);
    EXPECT_TRUE(drawsIn(ads, DesktopAds::kBottomBanner));
    EXPECT_FALSE(ads.fullScreenLoaded(old));
}

}  // namespace
