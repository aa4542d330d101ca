#include <memory>
#include <optional>

#include "platform/headless/harness.h"
#include "platform/headless/headless_ads.h"

// The ad part of the script language, answered by the headless ad networks. Full-screen ads are
// told apart by their ad-unit identifier: the settings "admob_opening_unit" and "admob_return_unit".
namespace engine {
namespace {

const char* stateWord(HeadlessAds::BannerState s) {
    switch (s) {
        case HeadlessAds::BannerState::Shown: return "shown";
        case HeadlessAds::BannerState::Hidden: return "hidden";
        case HeadlessAds::BannerState::Destroyed: return "destroyed";
    }
    return "?";
}

BannerPosition positionOf(const std::string& word) { return word == "top" ? BannerPosition::Top : BannerPosition::Bottom; }

// Whether ad `id` is of KIND (`top`, `bottom`, `opening`, `return`); `error` names a missing setting.
bool ofKind(Harness& h, AdId id, const std::string& kind, std::string& error) {
    HeadlessAds& ads = h.ads();
    if (kind == "top" || kind == "bottom") {
        const HeadlessAds::BannerRecord* b = ads.banner(id);
        return b && b->position == positionOf(kind);
    }
    const HeadlessAds::FullScreenRecord* f = ads.fullScreen(id);
    if (!f) return false;
    std::string key = kind == "opening" ? "admob_opening_unit" : "admob_return_unit";
    const Settings& settings = h.runtime().settings();
    if (!settings.has(key)) {
        error = "no setting " + key;
        return false;
    }
    return f->unitId == settings.get(key);
}

}  // namespace

std::unique_ptr<HeadlessAds> AdScript::install(Harness& h) {
    auto ads = std::make_unique<HeadlessAds>([&h] { return h.runtime().world().frameCount(); });
    h.platform().adService = ads.get();
    return ads;
}

std::optional<FrameInput> AdScript::beforeFrame(Harness& h, FrameInput& input) {
    if (!h.ads().takeBackgroundRequest()) return std::nullopt;
    if (input.toBackground && !*input.toBackground) {
        // The script brings the app back in the very frame the video would take it away: the
        // video's trip to the background comes first, as a frame of its own.
        FrameInput away;
        away.toBackground = true;
        return away;
    }
    input.toBackground = true;
    h.platform().inBackground = true;
    return std::nullopt;
}

Harness::Outcome AdScript::set(Harness& h, const std::string& what, const std::string& value) {
    HeadlessAds& ads = h.ads();
    if (what == "admob") ads.admobFill = value == "fill";
    else if (what == "maio") ads.maioReady = value == "ready";
    else if (what == "video2") ads.video2Available = value == "ready";
    else if (what == "forget") ads.forgetBannerShows();
    else return "unknown setting " + what;
    return std::nullopt;
}

Harness::Outcome AdScript::close(Harness& h) {
    if (h.ads().onScreen().empty()) return std::string("no full-screen ad is showing");
    FrameInput input;
    input.action = [&h] { h.ads().closeShowing(); };
    h.frame(input);
    return std::nullopt;
}

Harness::Outcome AdScript::expect(Harness& h, const ScriptLine& line, bool& passed, std::string& seen) {
    const std::vector<std::string>& w = line.words;
    const std::string& kind = w[1];
    HeadlessAds& ads = h.ads();
    passed = false;
    if (kind == "banner") {
        const HeadlessAds::BannerRecord* b = ads.banner(ads.currentBanner(positionOf(w[2])));
        std::string state = b ? stateWord(b->state) : "none";
        passed = state == w[3];
        seen = w[2] + " banner is " + state;
        return std::nullopt;
    }
    if (kind == "bannershow") {
        int asked = ads.takeBannerShows(positionOf(w[2]));
        passed = std::to_string(asked) == w[3];
        seen = "asked " + std::to_string(asked) + " times";
        return std::nullopt;
    }
    if (kind == "request") {
        std::string error, last = "none";
        const auto& requests = ads.requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (ofKind(h, it->ad, w[2], error)) {
                last = it->nonPersonalised ? "npa" : "plain";
                break;
            }
            if (!error.empty()) return error;
        }
        passed = last == w[3];
        seen = "last " + w[2] + " request: " + last;
        return std::nullopt;
    }
    if (kind == "adshown") {
        std::string error;
        bool shown = false;
        for (AdId ad : ads.onScreen()) shown = shown || ofKind(h, ad, w[2], error);
        if (!error.empty()) return error;
        passed = shown == (w[3] == "1");
        seen = std::string(shown ? "an " : "no ") + w[2] + " ad is on screen";
        return std::nullopt;
    }
    if (kind == "video") {
        std::string last = ads.lastVideo().empty() ? "none" : ads.lastVideo();
        passed = last == w[2];
        seen = "last video: " + last;
        return std::nullopt;
    }
    return "unknown expectation " + kind;
}

}  // namespace engine
