// The script language in one table: each word with the shape of its arguments and what runs it.
#include <cstring>

#include "platform/headless/script_word.h"

namespace engine {

// Gives the one list that `findWord` searches. A new script word needs a row here, with a handler
// that is a Harness member of the same signature as the others.
const std::vector<ScriptWord>& Harness::words() {
    using K = ScriptWord::Kind;
    using H = Harness;
    // Built on the first call and kept until the program ends, so pointers to its rows stay valid.
    // The argument shape and the handler must agree, because handlers index the words without
    // checking how many there are: `expectPos` reads words 2 to 5, which needs all four arguments
    // of its row. Words with two names can share a handler, as `background` and `foreground` do.
    static const std::vector<ScriptWord> table = {
        {"set", "dt", "D", K::Setting, &H::setFrameTime},
        {"set", "language", "W", K::Setting, &H::setLanguage},
        {"set", "model", "T", K::Setting, &H::setModel},
        {"set", "android", "B", K::Setting, &H::setAndroid},
        {"set", "network", "on|off", K::Setting, &H::setNetwork},
        {"set", "admob", "fill|nofill", K::Setting, &H::setAdmob},
        {"set", "maio", "ready|none", K::Setting, &H::setMaio},
        {"set", "video2", "ready|none", K::Setting, &H::setVideo2},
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
        {"expect", "flag", "I B", K::Expectation, &H::expectFlag},
        {"expect", "flags", "I+|none", K::Expectation, &H::expectFlagList},
        {"expect", "consent", "I B", K::Expectation, &H::expectConsent},
        {"expect", "pref", "W I|absent", K::Expectation, &H::expectPref},
        {"expect", "view", "I", K::Expectation, &H::expectView},
        {"expect", "page", "I|closed", K::Expectation, &H::expectPage},
        {"expect", "active", "W B", K::Expectation, &H::expectActive},
        {"expect", "x", "W N", K::Expectation, &H::expectX},
        {"expect", "pos", "W N N N", K::Expectation, &H::expectPos},
        {"expect", "rotation", "W N", K::Expectation, &H::expectRotation},
        {"expect", "drawn", "W B", K::Expectation, &H::expectDrawn},
        {"expect", "shows", "W W", K::Expectation, &H::expectShows},
        {"expect", "label", "W T", K::Expectation, &H::expectLabel},
        {"expect", "fontsize", "W I", K::Expectation, &H::expectFontSize},
        {"expect", "slider", "W N", K::Expectation, &H::expectSlider},
        {"expect", "volume", "W N", K::Expectation, &H::expectVolume},
        {"expect", "playing", "W B", K::Expectation, &H::expectPlaying},
        {"expect", "sounds", "I+|none", K::Expectation, &H::expectSounds},
        {"expect", "fade", "N|none", K::Expectation, &H::expectFade},
        {"expect", "url", "W", K::Expectation, &H::expectUrl},
        {"expect", "log", "T", K::Expectation, &H::expectLog},
        {"expect", "quit", "B", K::Expectation, &H::expectQuit},
        {"expect", "fullscreen", "B", K::Expectation, &H::expectFullscreen},
        {"expect", "bound", "OP B", K::Expectation, &H::expectBound},
        {"expect", "banner", "top|bottom none|shown|hidden|destroyed", K::Expectation, &H::expectBanner},
        {"expect", "bannershow", "top|bottom C", K::Expectation, &H::expectBannerShows},
        {"expect", "request", "top|bottom|opening|return plain|npa|none", K::Expectation, &H::expectRequest},
        {"expect", "adshown", "opening|return B", K::Expectation, &H::expectAdShown},
        {"expect", "video", "maio|video2|none", K::Expectation, &H::expectVideo},
    };
    return table;
}

// Picks the row by command and, where the row has one, by second word. It doesn't look at the
// arguments, so a row found says nothing yet about whether the line is well formed. The pointer
// belongs to the table and must not be deleted.
const ScriptWord* findWord(const std::vector<std::string>& words) {
    if (words.empty()) return nullptr;
    for (const ScriptWord& row : Harness::words()) {
        if (words[0] != row.command) continue;
        // An empty second word matches at once and leaves words[1] to the arguments: `tap NAME`
        // finds the `tap` row whatever the name is. Such a row would hide later rows of the same
        // command, so a command should have either one row of this kind or only rows with second
        // words.
        if (!*row.sub) return &row;
        // The size is tested first, so a bare `expect` runs through its rows without reading past
        // the end.
        if (words.size() > 1 && words[1] == row.sub) return &row;
    }
    // Reached for an unknown command, and for a known one whose second word is missing or unknown,
    // such as `set` alone.
    return nullptr;
}

}  // namespace engine
