/*
 * Answers the game's ad calls from state held in memory and draws the outcome over the scene. Load
 * and show calls just set flags or push an id onto the stack of open cards; tick later turns
 * requests into loaded ads, and appendDrawItems and tap read the same state. A change to the
 * picture sets dirty_, which tick hands back once and clears. A video runs from startVideo through
 * a first tick that starts its clock to a later tick that ends it, with onLifecycle called at both
 * ends.
 */
#include "platform/services/desktop_ads.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr Color kBannerTint{0.98f, 0.86f, 0.42f, 1};
constexpr Color kInk{0.17f, 0.23f, 0.29f, 1};
constexpr Color kScrim{0.05f, 0.06f, 0.08f, 0.92f};
constexpr Color kCardTint{0.96f, 0.94f, 0.90f, 1};
constexpr Color kCloseTint{0.85f, 0.33f, 0.28f, 1};
constexpr Color kPaper{1, 1, 1, 1};

// False just when the key is present with exactly the text `no`; a missing key or an unexpected
// value counts as on.
bool setting(const Settings& s, const char* key, const char* no) { return !s.has(key) || s.get(key) != no; }

DrawItem box(Rect rect, Color tint) { return filledBox(rect, kCanvasRect, tint); }

DrawItem text(Rect rect, std::string words, int fontSize, Color colour) {
    DrawItem item;
    item.kind = DrawItem::Kind::Label;
    item.rect = rect;
    item.clip = kCanvasRect;
    item.text = std::move(words);
    item.fontSize = fontSize;
    item.tint = colour;
    return item;
}

}  // namespace

// The settings are read once, here, so a later change to them does not reach this object.
DesktopAds::DesktopAds(const Settings& settings)
    : fill_(setting(settings, "ads_fill", "nofill")),
      maioReady_(setting(settings, "maio_ready", "none")),
      video2Ready_(setting(settings, "video2_ready", "none")) {}

// A new banner already counts as visible, so after loadBanner it appears without a showBanner
// call.
AdId DesktopAds::createBanner(const std::string&, BannerPosition position) {
    AdId id = newAdId();
    banners_.emplace(id, Banner{position});
    return id;
}

// An unknown or destroyed id is ignored, as in the other calls that take one.
void DesktopAds::loadBanner(AdId banner, const AdRequest&) {
    if (auto it = banners_.find(banner); it != banners_.end()) it->second.loadAsked = true;
}

void DesktopAds::showBanner(AdId banner) {
    if (auto it = banners_.find(banner); it != banners_.end()) {
        // Needs the old value of visible, so it comes before the assignment. A banner not yet
        // loaded causes no redraw here; tick asks for it on loading.
        dirty_ |= !it->second.visible && it->second.loaded;
        it->second.visible = true;
    }
}

void DesktopAds::hideBanner(AdId banner) {
    if (auto it = banners_.find(banner); it != banners_.end()) {
        dirty_ |= it->second.visible && it->second.loaded;
        it->second.visible = false;
    }
}

void DesktopAds::destroyBanner(AdId banner) {
    if (auto it = banners_.find(banner); it != banners_.end()) {
        dirty_ |= it->second.visible && it->second.loaded;
        banners_.erase(it);
    }
}

AdId DesktopAds::createFullScreen(const std::string&) {
    AdId id = newAdId();
    fullScreens_.emplace(id, FullScreen{});
    return id;
}

// Replaces an earlier handler. It runs when the player taps Close, not when the ad is destroyed.
void DesktopAds::onFullScreenClosed(AdId ad, std::function<void()> handler) {
    if (auto it = fullScreens_.find(ad); it != fullScreens_.end()) it->second.closed = std::move(handler);
}

void DesktopAds::loadFullScreen(AdId ad, const AdRequest&) {
    if (auto it = fullScreens_.find(ad); it != fullScreens_.end()) it->second.loadAsked = true;
}

bool DesktopAds::fullScreenLoaded(AdId ad) {
    auto it = fullScreens_.find(ad);
    return it != fullScreens_.end() && it->second.loaded;
}

void DesktopAds::showFullScreen(AdId ad) {
    auto it = fullScreens_.find(ad);
    if (it == fullScreens_.end() || !it->second.loaded) return;
    // A full-screen ad is seen once; the game requests a new one for the next time.
    it->second.loaded = false;
    // Left set, this would make the next tick load the ad again without a new request.
    it->second.loadAsked = false;
    onScreen_.push_back(ad);
    dirty_ = true;
}

void DesktopAds::destroyFullScreen(AdId ad) {
    // The id must leave the stack too, or its card would stay up and go on taking taps.
    if (std::erase(onScreen_, ad)) dirty_ = true;
    fullScreens_.erase(ad);
}

void DesktopAds::maioStart(const std::string&) { maioStarted_ = true; }

// One running video, of either network, makes both unavailable.
bool DesktopAds::maioCanShow(const std::string&) { return maioStarted_ && maioReady_ && !videoRunning_; }

void DesktopAds::maioShow(const std::string& zoneId) {
    if (maioCanShow(zoneId)) startVideo();
}

bool DesktopAds::video2Ready() { return video2Ready_ && !videoRunning_; }

void DesktopAds::video2Show() {
    if (video2Ready()) startVideo();
}

// No time is passed in here, so the clock is left for tick to start. The state is set before the
// callback, which therefore already sees both networks as not ready.
void DesktopAds::startVideo() {
    videoRunning_ = true;
    videoClockStarted_ = false;
    dirty_ = true;
    if (onLifecycle) onLifecycle(true);
}

void DesktopAds::appendDrawItems(DrawList& list) {
    for (const auto& [id, b] : banners_) {
        if (!b.visible || !b.loaded) continue;
        Rect strip = b.position == BannerPosition::Top ? kTopBanner : kBottomBanner;
        list.items.push_back(box(strip, kBannerTint));
        list.items.push_back(text(strip, "Lamplight Rooms \u2014 more games", 44, kInk));
    }
    // One card stands for the whole stack: with two ads open, the first Close leaves the same card
    // up for the other.
    if (!onScreen_.empty()) {
        list.items.push_back(box(kCanvasRect, kScrim));
        list.items.push_back(box(Rect{0, 0, 900, 1300}, kCardTint));
        list.items.push_back(text(Rect{0, 200, 800, 120}, "Lamplight Rooms", 72, kInk));
        list.items.push_back(text(Rect{0, 40, 800, 100}, "More rooms to escape from", 48, kInk));
        list.items.push_back(text(Rect{0, -80, 800, 80}, "on Google Play", 40, kInk));
        list.items.push_back(box(kCloseButton, kCloseTint));
        list.items.push_back(text(kCloseButton, "Close", 40, kPaper));
    }
    if (videoRunning_) {
        list.items.push_back(box(kCanvasRect, kScrim));
        list.items.push_back(text(Rect{0, 60, 900, 120}, "Video ad", 72, kPaper));
        list.items.push_back(text(Rect{0, -60, 900, 80}, "The game resumes when it ends", 40, kPaper));
    }
}

// True means the scene must not get the tap. Layers are tested from the top down: a video or a
// card takes taps anywhere on the canvas, a banner just those inside its strip.
bool DesktopAds::tap(Vec2 p) {
    if (videoRunning_) return true;
    if (!onScreen_.empty()) {
        if (kCloseButton.contains(p)) {
            auto it = fullScreens_.find(onScreen_.back());
            // Popped before the handler runs, so an ad shown by the handler is not the one
            // removed.
            onScreen_.pop_back();
            dirty_ = true;
            // The handler may destroy this very ad and request the next one: call a copy.
            if (it != fullScreens_.end() && it->second.closed) {
                std::function<void()> closed = it->second.closed;
                closed();
            }
        }
        return true;
    }
    for (const auto& [id, b] : banners_) {
        if (!b.visible || !b.loaded) continue;
        if ((b.position == BannerPosition::Top ? kTopBanner : kBottomBanner).contains(p)) return true;
    }
    return false;
}

bool DesktopAds::tick(double now) {
    // Requests made during the last frame are answered now, one frame later, as a network would.
    for (auto& [id, b] : banners_) {
        // Without fill a request stays unanswered and the banner stays unloaded.
        if (!b.loadAsked || b.loaded || !fill_) continue;
        b.loaded = true;
        dirty_ |= b.visible;
    }
    for (auto& [id, f] : fullScreens_)
        if (f.loadAsked && fill_) f.loaded = true;
    if (videoRunning_) {
        // The first tick after the start fixes the end: at now = 10 it sets videoEnds_ to 13, so a
        // tick at 12.9 changes nothing and one at 13 ends the video.
        if (!videoClockStarted_) {
            videoClockStarted_ = true;
            videoEnds_ = now + kVideoSeconds;
        } else if (now >= videoEnds_) {
            videoRunning_ = false;
            dirty_ = true;
            if (onLifecycle) onLifecycle(false);
        }
    }
    return std::exchange(dirty_, false);
}

// Zero asks for a tick at once. Requests count just when fill is on; otherwise no tick could
// answer them and the result would stay 0. With videoEnds_ at 13, a call at 11.5 gives 1.5.
double DesktopAds::secondsUntilWork(double now) const {
    if (fill_) {
        for (auto& [id, b] : banners_)
            if (b.loadAsked && !b.loaded) return 0;
        for (auto& [id, f] : fullScreens_)
            if (f.loadAsked && !f.loaded) return 0;
    }
    if (!videoRunning_) return kNoDueWork;
    return videoClockStarted_ ? std::max(videoEnds_ - now, 0.0) : 0;
}

}  // namespace engine
