/*
 * Requests AdMob banners and full-screen ads and plays video ads through maio or a second network.
 * On the components' own paths consentGiven picks the personalised or non-personalised request,
 * which then goes through requestBanner or requestFullScreen. Full-screen ads are requested ahead
 * and shown later, once found loaded; their closed event returns to HandleOnAdClosed. AdMovie and
 * AdmobBG cooperate through flags::VideoAdShowing: the first sets it before a video, the second
 * reads and clears it when the app returns.
 */
#include "ads/admob.h"

#include "ads/banners.h"
#include "platform/core/platform.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/services/settings.h"
#include "state/flag_manager.h"
#include "state/flags.h"

namespace game {
namespace {

// The opening ad is requested at creation and has this many seconds to load before the single
// attempt to show it.
constexpr float kOpeningDelay = 8;
constexpr float kReturnDelay = 0.1f;

engine::AdService* adService() { return engine::World::current().platform().ads(); }

bool consentGiven() {
    GdManager* gd = GdManager::Instance();
    return gd && gd->flags[1];
}

engine::AdRequest buildRequest(bool nonPersonalised) {
    engine::AdRequest request;
    if (nonPersonalised) request.addExtra("npa", "1");
    return request;
}

// Overwrites the id shared by the whole component class, so the functions of ads/banners.cpp act
// on the new banner from here on. Without an ad service the old id stays.
void requestBanner(engine::AdId& bannerView, const std::string& unitId, engine::BannerPosition position,
                   bool nonPersonalised) {
    engine::AdService* ads = adService();
    if (!ads) return;
    bannerView = ads->createBanner(unitId, position);
    ads->loadBanner(bannerView, buildRequest(nonPersonalised));
}

// Replaces the component's full-screen ad by a new one of `unitKey`, with `closed` as its closed event.
template <class C>
void requestFullScreen(C& owner, engine::AdId& interstitial, const char* unitKey, bool nonPersonalised) {
    engine::AdService* ads = adService();
    if (!ads) return;
    // Destroyed before its id is overwritten, so a component holds at most one full-screen ad.
    if (interstitial) ads->destroyFullScreen(interstitial);
    interstitial = ads->createFullScreen(owner.world().settings().get(unitKey));
    // The event can arrive after the component has gone, so the handler holds a Ref instead of a
    // plain pointer and does nothing when that is empty or the component is being removed.
    ads->onFullScreenClosed(interstitial, [self = engine::Ref<C>(&owner)] {
        if (self && !self->removing()) self->HandleOnAdClosed();
    });
    ads->loadFullScreen(interstitial, buildRequest(nonPersonalised));
}

}  // namespace

void AdmobHeader::start() { consentGiven() ? GdRequestBanner1() : RequestBanner1(); }
void AdmobHeader::RequestBanner1() { requestBanner(bannerView, Android_Banner, engine::BannerPosition::Top, false); }
void AdmobHeader::GdRequestBanner1() { requestBanner(bannerView, Android_Banner, engine::BannerPosition::Top, true); }
void AdmobHeader::HeaderShow() { showTopBanner(); }

void AdmobHeader::HeaderHide() {
    hideTopBanner();
    HeaderDestroy();
}

void AdmobHeader::HeaderDestroy() {
    if (engine::AdService* ads = adService(); ads && bannerView) ads->destroyBanner(bannerView);
}

void AdmobFooter::start() { consentGiven() ? GdRequestBanner2() : RequestBanner2(); }
void AdmobFooter::RequestBanner2() { requestBanner(bannerView, Android_Banner, engine::BannerPosition::Bottom, false); }
void AdmobFooter::GdRequestBanner2() { requestBanner(bannerView, Android_Banner, engine::BannerPosition::Bottom, true); }
void AdmobFooter::FooterShow() { showBottomBanner(); }

// Also destroys the banner, unlike the plain hideBottomBanner used by MoviePlay, after which
// AdmobBG can show the same banner again.
void AdmobFooter::FooterHide() {
    hideBottomBanner();
    FooterDestroy();
}

void AdmobFooter::FooterDestroy() {
    if (engine::AdService* ads = adService(); ads && bannerView) ads->destroyBanner(bannerView);
}

void AdmobOP::created() {
    consentGiven() ? GdRequestInterstitial() : RequestInterstitial();
    callLater(&AdmobOP::admobads, kOpeningDelay);
}

void AdmobOP::RequestInterstitial() { request(false); }
void AdmobOP::GdRequestInterstitial() { request(true); }

void AdmobOP::request(bool nonPersonalised) {
    requestFullScreen(*this, interstitial, "admob_opening_unit", nonPersonalised);
}

// If the ad has not loaded by now, nothing is shown and nothing tries again; nowload then stays as
// it is, since this class hides it only on the closed event.
void AdmobOP::admobads() {
    engine::AdService* ads = adService();
    if (ads && ads->fullScreenLoaded(interstitial)) ads->showFullScreen(interstitial);
}

void AdmobOP::HandleOnAdClosed() {
    if (nowload) nowload->setActive(false);
}

void AdmobBG::created() {
    // Were the flag still set from an earlier video, the first return from the background would
    // skip its ad.
    clearFlag(flags::VideoAdShowing);
    requestNext();
}

void AdmobBG::paused(bool toBackground) {
    if (toBackground) return;
    engine::AdService* ads = adService();
    // After MoviePlay the flag is set, so even a loaded ad is passed over and control falls
    // through to the steps below. When the ad is shown, the next request waits for its closed
    // event.
    if (ads && ads->fullScreenLoaded(interstitial) && !flagSet(flags::VideoAdShowing)) {
        if (Load1) Load1->setActive(true);
        callLater(&AdmobBG::insute, kReturnDelay);
        return;
    }
    // The request below drops the current ad, even one still on screen, without its closed event:
    // the cover that event would hide goes now, or it would swallow every tap.
    if (Load1) Load1->setActive(false);
    // Undoes what MoviePlay did before the video: it set this flag and hid the bottom banner.
    clearFlag(flags::VideoAdShowing);
    showBottomBanner();
    requestNext();
}

void AdmobBG::RequestInterstitial2() { request(false); }
void AdmobBG::GdRequestInterstitial2() { request(true); }

void AdmobBG::request(bool nonPersonalised) {
    requestFullScreen(*this, interstitial, "admob_return_unit", nonPersonalised);
}

// Reads consent anew for each ad, so a changed flag takes effect with the next request.
void AdmobBG::requestNext() { consentGiven() ? GdRequestInterstitial2() : RequestInterstitial2(); }

void AdmobBG::insute() {
    if (engine::AdService* ads = adService()) ads->showFullScreen(interstitial);
}

void AdmobBG::HandleOnAdClosed() {
    if (Load1) Load1->setActive(false);
    clearFlag(flags::VideoAdShowing);
    requestNext();
}

void AdMovie::start() {
    MaioMediaId = world().settings().get("maio_media_id");
    if (engine::AdService* ads = adService()) ads->maioStart(MaioMediaId);
}

// maio plays when it can show the zone and flag 1 is unset; if either fails, the second network is
// tried. When neither can play, the banner and the flag stay untouched.
void AdMovie::MoviePlay() {
    engine::AdService* ads = adService();
    if (!ads) return;
    const std::string& zone = world().settings().get("maio_zone_id");
    if (ads->maioCanShow(zone) && !consentGiven()) {
        hideBottomBanner();
        // Set before the video opens, because AdmobBG::paused looks at it when the app comes back.
        setFlag(flags::VideoAdShowing);
        ads->maioShow(zone);
    } else if (ads->video2Ready()) {
        hideBottomBanner();
        setFlag(flags::VideoAdShowing);
        ads->video2Show();
    }
}

void AdmobHeader::bind(engine::TypeBuilder<AdmobHeader>& t) {
    // Every request names this ad unit; without it no banner could ever come.
    t.field("Android_Banner", &AdmobHeader::Android_Banner)
        .required()
        .field("ios_Banner", &AdmobHeader::ios_Banner)
        .op("RequestBanner1", &AdmobHeader::RequestBanner1)
        .op("GdRequestBanner1", &AdmobHeader::GdRequestBanner1)
        .op("HeaderShow", &AdmobHeader::HeaderShow)
        .op("HeaderHide", &AdmobHeader::HeaderHide)
        .op("HeaderDestroy", &AdmobHeader::HeaderDestroy);
}

void AdmobFooter::bind(engine::TypeBuilder<AdmobFooter>& t) {
    t.field("Android_Banner", &AdmobFooter::Android_Banner)
        .required()
        .field("ios_Banner", &AdmobFooter::ios_Banner)
        .op("RequestBanner2", &AdmobFooter::RequestBanner2)
        .op("GdRequestBanner2", &AdmobFooter::GdRequestBanner2)
        .op("FooterShow", &AdmobFooter::FooterShow)
        .op("FooterHide", &AdmobFooter::FooterHide)
        .op("FooterDestroy", &AdmobFooter::FooterDestroy);
}

void AdmobOP::bind(engine::TypeBuilder<AdmobOP>& t) {
    t.field("nowload", &AdmobOP::nowload)
        .op("RequestInterstitial", &AdmobOP::RequestInterstitial)
        .op("GdRequestInterstitial", &AdmobOP::GdRequestInterstitial)
        .privateOp("admobads", &AdmobOP::admobads);
}

void AdmobBG::bind(engine::TypeBuilder<AdmobBG>& t) {
    t.field("Load1", &AdmobBG::Load1)
        .op("RequestInterstitial2", &AdmobBG::RequestInterstitial2)
        .op("GdRequestInterstitial2", &AdmobBG::GdRequestInterstitial2)
        .privateOp("insute", &AdmobBG::insute);
}

// MaioMediaId is not bound as a field: start fills it from the settings.
void AdMovie::bind(engine::TypeBuilder<AdMovie>& t) {
    t.op("MoviePlay", &AdMovie::MoviePlay);
}

}  // namespace game
