/*
 * Connects the script harness to the simulated ad networks: it installs them as the platform's ad
 * service, turns a video's wish for the background into frame input, and answers the ad settings
 * and expectations. Settings flip switches that the networks consult later; expectations read the
 * networks' records and return nothing on success or a message with what was found. The platform
 * keeps a plain pointer to the installed object, so its owner must keep it alive for as long as
 * the platform may use it.
 */
#include <memory>
#include <optional>

#include "platform/headless/harness.h"
#include "platform/headless/headless_ads.h"

// The ad part of the script language, answered by the headless ad networks. Full-screen ads are
// told apart by their ad-unit identifier: the settings "admob_opening_unit" and "admob_return_unit".
namespace engine {
namespace {

// The words are those the script table lists for `expect banner`, so a state can be compared with
// a script word as text.
const char* stateWord(HeadlessAds::BannerState s) {
    switch (s) {
        case HeadlessAds::BannerState::Shown: return "shown";
        case HeadlessAds::BannerState::Hidden: return "hidden";
        case HeadlessAds::BannerState::Destroyed: return "destroyed";
    }
    return "?";
}

// Every word but `top` gives Bottom, so callers must rule out other words first, as `ofKind` does.
BannerPosition positionOf(const std::string& word) { return word == "top" ? BannerPosition::Top : BannerPosition::Bottom; }

// Whether ad `id` is of KIND (`top`, `bottom`, `opening`, `return`); `error` names a missing setting.
bool ofKind(Harness& h, AdId id, const std::string& kind, std::string& error) {
    HeadlessAds& ads = h.ads();
    if (kind == "top" || kind == "bottom") {
        const HeadlessAds::BannerRecord* b = ads.banner(id);
        return b && b->position == positionOf(kind);
    }
    // An id without a full-screen record answers false before the setting is looked up, so `error`
    // stays empty.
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
    // The frame count is fetched anew at each call; `h` is captured by reference and must outlive
    // the networks.
    auto ads = std::make_unique<HeadlessAds>([&h] { return h.runtime().world().frameCount(); });
    h.platform().adService = ads.get();
    return ads;
}

std::optional<FrameInput> AdScript::beforeFrame(Harness& h, FrameInput& input) {
    // Taking the request clears it, so one video causes one trip: a second call finds nothing and
    // leaves its input alone.
    if (!h.ads().takeBackgroundRequest()) return std::nullopt;
    if (input.toBackground && !*input.toBackground) {
        // The script brings the app back in the very frame the video would take it away: the
        // video's trip to the background comes first, as a frame of its own.
        FrameInput away;
        away.toBackground = true;
        return away;
    }
    // Reached when the script says nothing about the background or already asks for it.
    input.toBackground = true;
    h.platform().inBackground = true;
    return std::nullopt;
}

Harness::Outcome AdScript::close(Harness& h) {
    if (h.ads().onScreen().empty()) return std::string("no full-screen ad is showing");
    FrameInput input;
    // The close is handed to the frame as its action instead of being called here.
    input.action = [&h] { h.ads().closeShowing(); };
    h.frame(input);
    return std::nullopt;
}

Harness::Outcome Harness::setAdmob(const ScriptLine& l) {
    // Each load copies this switch, so a change affects later loads and not ads already requested.
    ads_->admobFill = l.words[2] == "fill";
    return std::nullopt;
}

Harness::Outcome Harness::setMaio(const ScriptLine& l) {
    ads_->maioReady = l.words[2] == "ready";
    return std::nullopt;
}

Harness::Outcome Harness::setVideo2(const ScriptLine& l) {
    ads_->video2Available = l.words[2] == "ready";
    return std::nullopt;
}

Harness::Outcome Harness::expectBanner(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    // A destroyed banner stays current for its position until another is created there, so
    // `destroyed` can still be seen.
    const HeadlessAds::BannerRecord* b = ads_->banner(ads_->currentBanner(positionOf(w[2])));
    const std::string state = b ? stateWord(b->state) : "none";
    if (state == w[3]) return std::nullopt;
    return w[2] + " banner is " + state;
}

Harness::Outcome Harness::expectBannerShows(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    // Reading resets the count even if the check fails: after two shows, `expect bannershow top 2`
    // passes and a repeat finds 0.
    const int asked = ads_->takeBannerShows(positionOf(w[2]));
    if (std::to_string(asked) == w[3]) return std::nullopt;
    return "asked " + std::to_string(asked) + " times";
}

Harness::Outcome Harness::expectRequest(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    std::string error, last = "none";
    const auto& requests = ads_->requests();
    // Newest first, stopping at the first match: after top plain, opening npa, top npa, the kind
    // `top` gives npa.
    for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
        if (ofKind(*this, it->ad, w[2], error)) {
            last = it->nonPersonalised ? "npa" : "plain";
            break;
        }
        if (!error.empty()) return error;
    }
    if (last == w[3]) return std::nullopt;
    return "last " + w[2] + " request: " + last;
}

Harness::Outcome Harness::expectAdShown(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    std::string error;
    bool shown = false;
    for (AdId ad : ads_->onScreen()) shown = shown || ofKind(*this, ad, w[2], error);
    if (!error.empty()) return error;
    if (shown == (w[3] == "1")) return std::nullopt;
    return std::string(shown ? "an " : "no ") + w[2] + " ad is on screen";
}

Harness::Outcome Harness::expectVideo(const ScriptLine& l) {
    const std::string last = ads_->lastVideo().empty() ? "none" : ads_->lastVideo();
    if (last == l.words[2]) return std::nullopt;
    return "last video: " + last;
}

}  // namespace engine
