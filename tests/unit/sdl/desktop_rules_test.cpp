// What the desktop answers for a phone's questions: which addresses reach the browser, the language
// from the system locale, whether the network counts as reachable.
#include <gtest/gtest.h>

#include "platform/sdl/desktop_rules.h"

namespace {

TEST(DesktopRules, OnlyPlainWebAddressesGoToTheBrowser) {
    struct Case {
        const char* address;
        bool opens;
    };
    for (const Case& c : {Case{"https://studio.example/escape-room/privacy/en/", true},
                          Case{"http://forum.example/boards/escape-room", true},
                          Case{"HTTPS://www.youtube.com/@example-studio?sub_confirmation=1", true},
                          Case{"https://", false},
                          Case{"file:///etc/passwd", false},
                          Case{"javascript:alert(1)", false},
                          Case{"mailto:someone@example.com", false},
                          Case{"/usr/bin/xterm", false},
                          Case{"https://example.com/a b", false},
                          Case{"https://example.com/\n--help", false},
                          Case{"", false}})
        EXPECT_EQ(engine::browsableUrl(c.address), c.opens) << c.address;
}

TEST(DesktopRules, TheLanguageIsTheLocalesTwoLetterCode) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // The part after "_" or "-" is dropped and the case lowered, so "KO-kr" gives "ko". A language
    // part that is not exactly two letters falls back to "en": "C" is too short, "fil" too long,
    // and "1a" holds a digit.
    for (const Case& c : {Case{"ja", "ja"}, Case{"ko", "ko"}, Case{"ja_JP", "ja"}, Case{"KO-kr", "ko"},
                          Case{"de", "de"}, Case{"C", "en"}, Case{"", "en"}, Case{"fil", "en"}, Case{"1a", "en"}})
        EXPECT_EQ(engine::languageCode(c.locale), c.code) << c.locale;
    // A null locale is answered like an empty one.
    EXPECT_EQ(engine::languageCode(nullptr), "en");
}

// The setting comes first, the environment's value second, and null means not given; with neither,
// the network counts as on.
TEST(DesktopRules, TheNetworkIsOnUnlessASettingOrTheEnvironmentSaysOff) {
    EXPECT_TRUE(engine::networkOn(nullptr, nullptr));
    EXPECT_TRUE(engine::networkOn("on", nullptr));
    EXPECT_FALSE(engine::networkOn("off", nullptr));
    EXPECT_FALSE(engine::networkOn("FALSE", nullptr));
    EXPECT_FALSE(engine::networkOn(nullptr, "0"));
    EXPECT_FALSE(engine::networkOn("on", "off")) << "the environment wins";
    EXPECT_TRUE(engine::networkOn("off", "on")) << "the environment wins";
    // Like null, the empty value leaves the decision to the setting, here "off".
    EXPECT_FALSE(engine::networkOn("off", "")) << "an empty variable says nothing";
}

}  // namespace
