/*
 * Shows or hides the banner whose id AdmobHeader or AdmobFooter holds class-wide, reading the id
 * on each call, so that the latest banner requested is the one acted on.
 */
#include "ads/banners.h"

#include "ads/admob.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"

namespace game {
namespace {

void act(engine::AdId banner, void (engine::AdService::*operation)(engine::AdId)) {
    // Id 0 is the state before a first banner is created.
    if (!banner) return;
    if (engine::AdService* ads = engine::World::current().platform().ads()) (ads->*operation)(banner);
}

}  // namespace

void showTopBanner() { act(AdmobHeader::bannerView, &engine::AdService::showBanner); }
void hideTopBanner() { act(AdmobHeader::bannerView, &engine::AdService::hideBanner); }
void showBottomBanner() { act(AdmobFooter::bannerView, &engine::AdService::showBanner); }
void hideBottomBanner() { act(AdmobFooter::bannerView, &engine::AdService::hideBanner); }

}  // namespace game
