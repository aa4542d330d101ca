#pragma once
// The outside ad networks as the game uses them: AdMob banners and full-screen ads, maio videos and
// a second video network. A backend supplies them (a stand-in on the desktop, a scripted one in the
// headless harness); the game reaches them through Platform::ads().
//
// Banners and full-screen ads are named by ids. An operation on an id that names nothing (never
// handed out, destroyed, or from another service) does nothing and reads as "not loaded".
//
// A video (either network) takes the app to the background at once and brings it back when it
// ends; the backend reports both as lifecycle input of the frames that follow.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class BannerPosition { Top, Bottom };

// An AdMob request: built empty, or with extras such as "npa" = "1" (non-personalised ads).
struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;

    AdRequest& addExtra(std::string key, std::string value) {
        extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    bool hasExtra(const std::string& key, const std::string& value) const {
        for (const auto& [k, v] : extras)
            if (k == key && v == value) return true;
        return false;
    }
    bool nonPersonalised() const { return hasExtra("npa", "1"); }
};

// 0 names nothing. Ids are never reused within a program run, not even by another service, so an id
// kept in a class-wide field from an earlier service names nothing in a later one.
using AdId = std::uint64_t;

class AdService {
public:
    virtual ~AdService() = default;

    // A banner of the smart-banner size (the full width of the screen) at the top or the bottom. A
    // created banner shows itself once loaded, until it is hidden.
    virtual AdId createBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual void loadBanner(AdId banner, const AdRequest& request) = 0;
    virtual void showBanner(AdId banner) = 0;
    virtual void hideBanner(AdId banner) = 0;
    virtual void destroyBanner(AdId banner) = 0;

    // A full-screen ad. Its closed event is called on the game's thread, once each time the player
    // closes it after it was shown; destroying the ad drops the handler.
    virtual AdId createFullScreen(const std::string& unitId) = 0;
    virtual void onFullScreenClosed(AdId ad, std::function<void()> handler) = 0;
    virtual void loadFullScreen(AdId ad, const AdRequest& request) = 0;
    virtual bool fullScreenLoaded(AdId ad) = 0;
    // Shows a loaded ad; an ad that is not loaded stays unseen.
    virtual void showFullScreen(AdId ad) = 0;
    virtual void destroyFullScreen(AdId ad) = 0;

    // maio: started once with the game's media id; videos are shown by zone.
    virtual void maioStart(const std::string& mediaId) = 0;
    virtual bool maioCanShow(const std::string& zoneId) = 0;
    virtual void maioShow(const std::string& zoneId) = 0;

    // The second video network at its default placement; the platform starts it, not the game.
    virtual bool video2Ready() = 0;
    virtual void video2Show() = 0;

protected:
    static AdId newAdId() {
        static AdId last = 0;
        return ++last;
    }
};

}  // namespace engine
