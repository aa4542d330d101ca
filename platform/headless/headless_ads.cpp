/*
 * Simulates the ad networks in memory: calls from the game change records, counters and flags, and
 * the harness reads them back. A full-screen ad goes through create, load, show and close, and
 * becomes showable only in a frame after its load. Destroyed ads keep their records, so their last
 * state can still be asked for. Videos are not played; showing one notes its name and raises a
 * request for the background that the harness takes before a frame.
 */
#include "platform/headless/headless_ads.h"

#include <utility>

namespace engine {

HeadlessAds::HeadlessAds(std::function<std::uint64_t()> frameNumber) : frameNumber_(std::move(frameNumber)) {}

// The newest banner becomes the current one for its position; an older one keeps its record but no
// longer adds to the show count.
AdId HeadlessAds::createBanner(const std::string& unitId, BannerPosition position) {
    AdId id = newAdId();
    banners_.emplace(id, BannerRecord{unitId, position});
    (position == BannerPosition::Top ? currentTop_ : currentBottom_) = id;
    return id;
}

void HeadlessAds::loadBanner(AdId banner, const AdRequest& request) {
    auto it = banners_.find(banner);
    // Loads on unknown or destroyed banners leave no entry in the request list.
    if (it == banners_.end() || it->second.state == BannerState::Destroyed) return;
    requests_.push_back(Request{banner, request.nonPersonalised()});
}

void HeadlessAds::showBanner(AdId banner) {
    auto it = banners_.find(banner);
    if (it == banners_.end()) return;
    BannerRecord& b = it->second;
    // Counts calls, not changes of state, so showing a banner that is already shown adds one more.
    if (banner == currentBanner(b.position)) ++(b.position == BannerPosition::Top ? topShows_ : bottomShows_);
    if (b.state != BannerState::Destroyed) b.state = BannerState::Shown;
}

void HeadlessAds::hideBanner(AdId banner) {
    auto it = banners_.find(banner);
    if (it != banners_.end() && it->second.state != BannerState::Destroyed) it->second.state = BannerState::Hidden;
}

void HeadlessAds::destroyBanner(AdId banner) {
    auto it = banners_.find(banner);
    if (it != banners_.end()) it->second.state = BannerState::Destroyed;
}

AdId HeadlessAds::createFullScreen(const std::string& unitId) {
    AdId id = newAdId();
    FullScreenRecord record;
    record.unitId = unitId;
    fullScreens_.emplace(id, std::move(record));
    return id;
}

void HeadlessAds::onFullScreenClosed(AdId ad, std::function<void()> handler) {
    auto it = fullScreens_.find(ad);
    if (it != fullScreens_.end() && !it->second.destroyed) it->second.closed = std::move(handler);
}

void HeadlessAds::loadFullScreen(AdId ad, const AdRequest& request) {
    auto it = fullScreens_.find(ad);
    if (it == fullScreens_.end() || it->second.destroyed) return;
    FullScreenRecord& f = it->second;
    f.requested = true;
    // The fill switch is fixed at this moment, and clearing `seen` lets the same ad be shown again
    // after a new load.
    f.fills = admobFill;
    f.requestFrame = frameNumber_();
    f.seen = false;
    requests_.push_back(Request{ad, request.nonPersonalised()});
}

bool HeadlessAds::fullScreenLoaded(AdId ad) {
    auto it = fullScreens_.find(ad);
    if (it == fullScreens_.end()) return false;
    const FullScreenRecord& f = it->second;
    // Strictly later: an ad requested in frame 10 is loaded from frame 11 on.
    return !f.destroyed && f.requested && f.fills && !f.seen && frameNumber_() > f.requestFrame;
}

void HeadlessAds::showFullScreen(AdId ad) {
    if (!fullScreenLoaded(ad)) return;
    // Makes `fullScreenLoaded` false until the next load, so one load gives one showing.
    fullScreens_[ad].seen = true;
    onScreen_.push_back(ad);
}

void HeadlessAds::destroyFullScreen(AdId ad) {
    auto it = fullScreens_.find(ad);
    if (it == fullScreens_.end()) return;
    it->second.destroyed = true;
    // Dropping the handler and the place on screen means a later close can't call back for this
    // ad.
    it->second.closed = nullptr;
    std::erase(onScreen_, ad);
}

void HeadlessAds::maioStart(const std::string& mediaId) {
    maioStarted_ = true;
    maioMediaId_ = mediaId;
}

// The zone is ignored; being started and being ready are both required.
bool HeadlessAds::maioCanShow(const std::string&) { return maioStarted_ && maioReady; }

void HeadlessAds::maioShow(const std::string& zoneId) {
    if (!maioCanShow(zoneId)) return;
    lastVideo_ = "maio";
    toBackground_ = true;
}

bool HeadlessAds::video2Ready() { return video2Available; }

void HeadlessAds::video2Show() {
    if (!video2Available) return;
    lastVideo_ = "video2";
    toBackground_ = true;
}

AdId HeadlessAds::currentBanner(BannerPosition position) const {
    return position == BannerPosition::Top ? currentTop_ : currentBottom_;
}

const HeadlessAds::BannerRecord* HeadlessAds::banner(AdId id) const {
    auto it = banners_.find(id);
    return it == banners_.end() ? nullptr : &it->second;
}

const HeadlessAds::FullScreenRecord* HeadlessAds::fullScreen(AdId id) const {
    auto it = fullScreens_.find(id);
    return it == fullScreens_.end() ? nullptr : &it->second;
}

int HeadlessAds::takeBannerShows(BannerPosition position) {
    return std::exchange(position == BannerPosition::Top ? topShows_ : bottomShows_, 0);
}

void HeadlessAds::forgetBannerShows() { topShows_ = bottomShows_ = 0; }

// Closes the ad shown last. It leaves the screen list before its handler runs, so an ad shown by
// the handler is not the one removed. False means nothing was showing.
bool HeadlessAds::closeShowing() {
    if (onScreen_.empty()) return false;
    auto it = fullScreens_.find(onScreen_.back());
    onScreen_.pop_back();
    // The handler may destroy this very ad and request the next one: call a copy.
    if (it != fullScreens_.end() && it->second.closed) {
        std::function<void()> closed = it->second.closed;
        closed();
    }
    return true;
}

// Reads and clears in one step, so two videos shown before a single check still give one request.
bool HeadlessAds::takeBackgroundRequest() { return std::exchange(toBackground_, false); }

}  // namespace engine
