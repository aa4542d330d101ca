// The script language in one table: each word with the shape of its arguments and what runs it.
#include <cstring>

#include "platform/headless/word_spec.h"

namespace engine {

const std::vector<WordSpec>& Harness::words() {
    using K = WordSpec::Kind;
    using H = Harness;
    static const std::vector<WordSpec> table = {
        {"set", "dt", "D", K::Setting, &H::setDevice},
        {"set", "language", "W", K::Setting, &H::setDevice},
        {"set", "model", "T", K::Setting, &H::setDevice},
        {"set", "android", "B", K::Setting, &H::setDevice},
        {"set", "network", "on|off", K::Setting, &H::setDevice},
        {"set", "admob", "fill|nofill", K::Setting, &H::setAds},
        {"set", "maio", "ready|none", K::Setting, &H::setAds},
        {"set", "video2", "ready|none", K::Setting, &H::setAds},
        {"pref", "", "W I", K::Setting, &H::pref},
        {"forget", "", "", K::Setting, &H::forget},
        {"start", "", "", K::Command, &H::startGame},
        {"frames", "", "F", K::Command, &H::frames},
        {"wait", "", "S", K::Command, &H::wait},
        {"call", "", "OP [N]", K::Command, &H::call},
        {"tap", "", "W", K::Command, &H::tap},
        {"click", "", "N N", K::Command, &H::click},
        {"select", "", "W C", K::Command, &H::select},
        {"slide", "", "W N", K::Command, &H::slide},
        {"key", "", "back", K::Command, &H::key},
        {"background", "", "", K::Command, &H::lifecycle},
        {"foreground", "", "", K::Command, &H::lifecycle},
        {"ad", "", "close", K::Command, &H::adClose},
        {"dump", "", "", K::Command, &H::dumpState},
        {"controls", "", "", K::Command, &H::controls},
        {"screenshot", "", "W", K::Command, &H::screenshot},
        {"expect", "scene", "W", K::Expectation, &H::expectScene},
        {"expect", "component", "W B", K::Expectation, &H::expectComponent},
        {"expect", "exists", "W B", K::Expectation, &H::expectExists},
        {"expect", "flag", "I B", K::Expectation, &H::expectFlags},
        {"expect", "flags", "I+|none", K::Expectation, &H::expectFlags},
        {"expect", "consent", "I B", K::Expectation, &H::expectFlags},
        {"expect", "pref", "W I|absent", K::Expectation, &H::expectPref},
        {"expect", "view", "I", K::Expectation, &H::expectPanel},
        {"expect", "page", "I|closed", K::Expectation, &H::expectPanel},
        {"expect", "active", "W B", K::Expectation, &H::expectPlacement},
        {"expect", "x", "W N", K::Expectation, &H::expectPlacement},
        {"expect", "pos", "W N N N", K::Expectation, &H::expectPlacement},
        {"expect", "rotation", "W N", K::Expectation, &H::expectPlacement},
        {"expect", "drawn", "W B", K::Expectation, &H::expectPicture},
        {"expect", "shows", "W W", K::Expectation, &H::expectPicture},
        {"expect", "label", "W T", K::Expectation, &H::expectLabel},
        {"expect", "fontsize", "W I", K::Expectation, &H::expectLabel},
        {"expect", "slider", "W N", K::Expectation, &H::expectSlider},
        {"expect", "volume", "W N", K::Expectation, &H::expectPlayer},
        {"expect", "playing", "W B", K::Expectation, &H::expectPlayer},
        {"expect", "sounds", "I+|none", K::Expectation, &H::expectSounds},
        {"expect", "fade", "N|none", K::Expectation, &H::expectFade},
        {"expect", "url", "W", K::Expectation, &H::expectUrl},
        {"expect", "log", "T", K::Expectation, &H::expectLog},
        {"expect", "quit", "B", K::Expectation, &H::expectApp},
        {"expect", "fullscreen", "B", K::Expectation, &H::expectApp},
        {"expect", "bound", "OP B", K::Expectation, &H::expectBound},
        {"expect", "banner", "top|bottom none|shown|hidden|destroyed", K::Expectation, &H::expectAds},
        {"expect", "bannershow", "top|bottom C", K::Expectation, &H::expectAds},
        {"expect", "request", "top|bottom|opening|return plain|npa|none", K::Expectation, &H::expectAds},
        {"expect", "adshown", "opening|return B", K::Expectation, &H::expectAds},
        {"expect", "video", "maio|video2|none", K::Expectation, &H::expectAds},
    };
    return table;
}

const WordSpec* findWord(const std::vector<std::string>& words) {
    if (words.empty()) return nullptr;
    for (const WordSpec& spec : Harness::words()) {
        if (words[0] != spec.command) continue;
        if (!*spec.sub) return &spec;
        if (words.size() > 1 && words[1] == spec.sub) return &spec;
    }
    return nullptr;
}

}  // namespace engine
