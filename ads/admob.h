#pragma once
// The five ad placements: the top and bottom banners, the full-screen ad after the opening, the
// full-screen ad on each return from the background, and video ads on request. While consent flag 1
// is set every AdMob request is non-personalised ("npa" = "1") and maio is not used.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/services/ad_service.h"

namespace game {

// The top banner. `bannerView` is class-wide and outlives scenes: every start replaces it with a
// new banner, leaving the previous one as it was.
class AdmobHeader : public engine::Component {
public:
    static void bind(engine::TypeBuilder<AdmobHeader>& t);
    void start() override;
    void RequestBanner1();
    void GdRequestBanner1();
    void HeaderShow();
    void HeaderHide();
    void HeaderDestroy();

    std::string Android_Banner;  // the ad unit of every request, required
    std::string ios_Banner;
    static inline engine::AdId bannerView = 0;
};

// The bottom banner, laid out as the top one.
class AdmobFooter : public engine::Component {
public:
    static void bind(engine::TypeBuilder<AdmobFooter>& t);
    void start() override;
    void RequestBanner2();
    void GdRequestBanner2();
    void FooterShow();
    void FooterHide();
    void FooterDestroy();

    std::string Android_Banner;  // required
    std::string ios_Banner;
    static inline engine::AdId bannerView = 0;
};

// The full-screen ad 8 seconds after the component is created: one attempt per creation.
class AdmobOP : public engine::Component {
public:
    static void bind(engine::TypeBuilder<AdmobOP>& t);
    void created() override;
    void RequestInterstitial();
    void GdRequestInterstitial();
    void admobads();
    // The closed event of the ad: the loading cover goes.
    void HandleOnAdClosed();

    engine::ObjRef nowload;

private:
    void request(bool nonPersonalised);
    engine::AdId interstitial = 0;
};

// The full-screen ad on the return from the background, unless a video ad took the app there.
class AdmobBG : public engine::Component {
public:
    static void bind(engine::TypeBuilder<AdmobBG>& t);
    void created() override;
    void paused(bool toBackground) override;
    void RequestInterstitial2();
    void GdRequestInterstitial2();
    void insute();
    // The closed event of the ad: the cover goes and the next ad is requested.
    void HandleOnAdClosed();

    engine::ObjRef Load1;

private:
    void request(bool nonPersonalised);
    void requestNext();
    engine::AdId interstitial = 0;
};

// A video ad on the player's request: maio first (never after consent), else the second network.
class AdMovie : public engine::Component {
public:
    static void bind(engine::TypeBuilder<AdMovie>& t);
    void start() override;
    void MoviePlay();

    std::string MaioMediaId;
};

}  // namespace game
