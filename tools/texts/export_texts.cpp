// Writes every text the program itself can draw (not the scenes' texts) to one JSON file, one list
// per table, so that the font is cut to them and the font check reads exactly what the game shows:
//
//     export_texts OUTPUT
//
// {"hints": [...], "desktop ads": [...], "countries": [...]}
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/listed_countries.h"
#include "platform/core/draw_list.h"
#include "platform/services/country_data.h"
#include "platform/services/desktop_ads.h"
#include "shell/hint_steps.h"

namespace {

using nlohmann::json;

json hintTexts() {
    json out = json::array();
    for (const game::HintStep& step : game::kHintSteps)
        for (const game::HintText3& text : {step.nudge, step.answer})
            for (const char* words : {text.en, text.ja, text.ko}) out.push_back(words);
    return out;
}

// The desktop's stand-in ads draw their own words: every one of them on screen at once (both
// banners, a full-screen card and a video), read back from what they draw.
json desktopAdTexts() {
    engine::DesktopAds ads{engine::Settings{}};
    engine::AdId top = ads.createBanner("", engine::BannerPosition::Top);
    engine::AdId bottom = ads.createBanner("", engine::BannerPosition::Bottom);
    engine::AdId card = ads.createFullScreen("");
    ads.loadBanner(top, {});
    ads.loadBanner(bottom, {});
    ads.loadFullScreen(card, {});
    ads.maioStart("");
    ads.tick(0);
    ads.showFullScreen(card);
    ads.maioShow("");
    engine::DrawList list;
    ads.appendDrawItems(list);
    json out = json::array();
    for (const engine::DrawItem& item : list.items)
        if (item.kind == engine::DrawItem::Kind::Label) out.push_back(item.text);
    return out;
}

// The consent screen's drop-down shows the names; its caption shows "name, code".
json countryTexts() {
    engine::useCountryNames(game::kCountryNames);
    json out = json::array();
    for (std::size_t i = 0; i < engine::countryCount(); ++i) {
        const engine::Country& c = engine::countryAt(i);
        out.push_back(std::string(c.name));
        out.push_back(std::string(c.code));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: export_texts OUTPUT\n";
        return 2;
    }
    json texts{{"hints", hintTexts()}, {"desktop ads", desktopAdTexts()}, {"countries", countryTexts()}};
    // Written aside and renamed, so a failed run never leaves a list that looks complete.
    std::filesystem::path out = argv[1], part = out;
    part += ".part";
    {
        std::ofstream f(part);
        f << texts.dump(1) << "\n";
        if (!f.flush()) {
            std::cerr << "export_texts: cannot write " << part << "\n";
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, out, ec);
    if (ec) {
        std::cerr << "export_texts: cannot write " << out << ": " << ec.message() << "\n";
        return 1;
    }
    return 0;
}
