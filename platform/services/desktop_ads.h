#pragma once
// The desktop's stand-in for the ad networks. It makes no network call: it draws a plain house
// banner in a strip at the top or the bottom of the canvas, a full-screen card with a close button
// for the full-screen ads, and for a video it takes the app to the background for a few seconds and
// brings it back.
//
// Fill and readiness come from the settings: "ads_fill" ("fill" or "nofill": whether banners and
// full-screen ads load), "maio_ready" and "video2_ready" ("ready" or "none"). A missing key means
// "fill" / "ready".
//
// The backend draws it after the scene (appendDrawItems), offers it every tap before the scene's
// hit test (tap), calls tick once per frame with the game's clock, and sets onLifecycle.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/canvas_overlay.h"
#include "platform/core/geometry.h"
#include "platform/services/ad_service.h"
#include "platform/services/settings.h"

namespace engine {

class DesktopAds : public AdService, public CanvasOverlay {
public:
    explicit DesktopAds(const Settings& settings);

    AdId createBanner(const std::string& unitId, BannerPosition position) override;
    void loadBanner(AdId banner, const AdRequest& request) override;
    void showBanner(AdId banner) override;
    void hideBanner(AdId banner) override;
    void destroyBanner(AdId banner) override;

    AdId createFullScreen(const std::string& unitId) override;
    void onFullScreenClosed(AdId ad, std::function<void()> handler) override;
    void loadFullScreen(AdId ad, const AdRequest& request) override;
    bool fullScreenLoaded(AdId ad) override;
    void showFullScreen(AdId ad) override;
    void destroyFullScreen(AdId ad) override;

    void maioStart(const std::string& mediaId) override;
    bool maioCanShow(const std::string& zoneId) override;
    void maioShow(const std::string& zoneId) override;
    bool video2Ready() override;
    void video2Show() override;

    void appendDrawItems(DrawList& list) override;
    bool tap(Vec2 canvasPoint) override;
    bool tick(double timeSinceStart) override;
    double secondsUntilWork(double timeSinceStart) const override;

    // Asks the app to go to the background (true) or to come back (false). Called from within
    // maioShow / video2Show (true) and from tick once the video has run (false); the backend
    // delivers it as the lifecycle input of its next frame.
    std::function<void(bool toBackground)> onLifecycle;

    // The layout, in canvas units.
    static constexpr float kBannerHeight = 150;
    static constexpr Rect kTopBanner{0, kCanvasHeight / 2 - kBannerHeight / 2, kCanvasWidth, kBannerHeight};
    static constexpr Rect kBottomBanner{0, -kCanvasHeight / 2 + kBannerHeight / 2, kCanvasWidth, kBannerHeight};
    static constexpr Rect kCloseButton{390, 810, 180, 120};
    // How long a video keeps the app in the background.
    static constexpr double kVideoSeconds = 3;

private:
    struct Banner {
        BannerPosition position;
        bool loadAsked = false;
        bool loaded = false;
        bool visible = true;
    };
    struct FullScreen {
        bool loadAsked = false;
        bool loaded = false;
        std::function<void()> closed;
    };

    void startVideo();

    bool fill_, maioReady_, video2Ready_;
    std::map<AdId, Banner> banners_;
    std::map<AdId, FullScreen> fullScreens_;
    std::vector<AdId> onScreen_;  // full-screen ads on screen, the one on top last
    bool videoRunning_ = false;
    bool videoClockStarted_ = false;
    double videoEnds_ = 0;
    bool maioStarted_ = false;
    bool dirty_ = false;
};

}  // namespace engine
