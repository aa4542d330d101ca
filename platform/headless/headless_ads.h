#pragma once
// The ad networks of a run without window: every answer is a setting of the play script, and every
// thing the game asks of them is recorded for the script's expectations. A request that fills is
// loaded one frame after it was made; a video takes the app to the background at once.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/ad_service.h"

namespace engine {

class HeadlessAds : public AdService {
public:
    // `frameNumber` is the number of the frame that runs (it grows by one each frame).
    explicit HeadlessAds(std::function<std::uint64_t()> frameNumber);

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

    // The script's settings: whether AdMob requests fill, whether each video network has an ad.
    bool admobFill = true;
    bool maioReady = true;
    bool video2Available = true;

    enum class BannerState { Shown, Hidden, Destroyed };
    struct BannerRecord {
        std::string unitId;
        BannerPosition position;
        BannerState state = BannerState::Shown;
    };
    struct FullScreenRecord {
        std::string unitId;
        bool requested = false;
        bool fills = false;  // the fill setting when the request was made
        std::uint64_t requestFrame = 0;
        bool seen = false;   // shown since its last request
        bool destroyed = false;
        std::function<void()> closed;
    };
    struct Request {
        AdId ad;
        bool nonPersonalised;
    };

    // The banner created last at that position, 0 before the first.
    AdId currentBanner(BannerPosition position) const;
    const BannerRecord* banner(AdId id) const;
    const FullScreenRecord* fullScreen(AdId id) const;
    // Every AdMob request, banners and full-screen ads, in the order made.
    const std::vector<Request>& requests() const { return requests_; }
    // How often the game asked to show the current banner of that position since the last take.
    int takeBannerShows(BannerPosition position);
    void forgetBannerShows();

    // The full-screen ads on screen, the one on top last. A second one shown over the first stacks.
    const std::vector<AdId>& onScreen() const { return onScreen_; }
    // The player closes the ad on top: its closed event runs. False when none is on screen.
    bool closeShowing();

    // "maio" or "video2": the network whose video was shown last; empty before the first.
    const std::string& lastVideo() const { return lastVideo_; }
    const std::string& maioMediaId() const { return maioMediaId_; }
    // True once after a video was shown: the next frame takes the app to the background.
    bool takeBackgroundRequest();

private:
    std::function<std::uint64_t()> frameNumber_;
    std::map<AdId, BannerRecord> banners_;
    std::map<AdId, FullScreenRecord> fullScreens_;
    std::vector<Request> requests_;
    AdId currentTop_ = 0, currentBottom_ = 0;
    int topShows_ = 0, bottomShows_ = 0;
    std::vector<AdId> onScreen_;
    std::string lastVideo_;
    std::string maioMediaId_;
    bool maioStarted_ = false;
    bool toBackground_ = false;
};

}  // namespace engine
