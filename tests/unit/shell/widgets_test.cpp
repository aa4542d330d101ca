// The small widgets: the blinking no-network sign and its catch-up, the phone models that leave
// full-screen mode, and the localized labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/builtin.h"
#include "state/flag_manager.h"
#include "state/flags.h"
#include "tests/support/test_game.h"

using testing_support::TestGame;

namespace {

// The interval text is pasted straight after the component's type, so it has to be empty or begin
// with a comma, as in `, "interval": 0.5`; anything else breaks the scene's JSON.
std::string blinkScene(const char* interval) {
    return std::string(R"({"objects": [
        {"name": "Flags", "components": [{"type": "FlagManager"}]},
        {"name": "Notice", "components": [{"type": "NowNetwork")") +
           interval + R"(}], "children": [
            {"name": "on1", "components": [{"type": "Picture", "picture": "plain_white"}]}]}]})";
}

// Frames (numbered from 1) in which the sign switched.
std::vector<int> switches(TestGame& g, int frames) {
    std::vector<int> seen;
    auto* sign = g.object("on1").get<engine::Picture>();
    for (int i = 1; i <= frames; ++i) {
        // The state is compared across one whole frame, so two switches inside the same frame
        // would cancel out and not be listed.
        bool before = sign->drawn();
        g.frame();
        if (sign->drawn() != before) seen.push_back(i);
    }
    return seen;
}

TEST(NowNetwork, SwitchesOnceAnIntervalWhileOffline) {
    TestGame g({{"main", blinkScene("")}});
    // A quarter of a second is exact in binary, so the summed times carry no rounding error and
    // comparisons at a whole second come out the same on each run. Four frames make one second.
    g.world().setFrameDelta(0.25f);
    g.start();
    g.frame();  // t = 0: the clock starts
    game::setFlag(game::flags::NoNetwork);
    // t = 0.25 is later than 0: the first switch, then one every second.
    EXPECT_EQ(switches(g, 12), (std::vector<int>{1, 5, 9}));
}

TEST(NowNetwork, TheSceneSetsTheInterval) {
    TestGame g({{"main", blinkScene(R"(, "interval": 0.5)")}});
    g.world().setFrameDelta(0.25f);
    g.start();
    g.frame();
    game::setFlag(game::flags::NoNetwork);
    // Frame 1 runs at t = 0.25, later than 0, and moves the switch time to 0.5. Frame 2 at t = 0.5
    // is equal, not later, so the next switch waits for frame 3 at 0.75.
    EXPECT_EQ(switches(g, 8), (std::vector<int>{1, 3, 5, 7}));
}

TEST(NowNetwork, AfterALongTimeOnlineItSwitchesEveryFrameUntilCaughtUp) {
    TestGame g({{"main", blinkScene("")}});
    g.world().setFrameDelta(0.25f);
    g.start();
    g.frame(41);  // t = 0 .. 10 online: the switch time stays at 0
    auto* sign = g.object("on1").get<engine::Picture>();
    EXPECT_TRUE(sign->drawn());
    game::setFlag(game::flags::NoNetwork);
    // Frame j runs at t = 10 + j/4 and switches while that is later than j - 1: j = 1 .. 14. The
    // switch time then stands at 14; t passes it at frame 17 and every 4 frames after that.
    std::vector<int> expected;
    // The last catch-up switch is j = 14, where t = 13.5 is later than 13. At j = 15, t = 13.75
    // has not reached 14, and at j = 16 it only equals it.
    for (int j = 1; j <= 14; ++j) expected.push_back(j);
    expected.insert(expected.end(), {17, 21, 25});
    EXPECT_EQ(switches(g, 26), expected);
}

TEST(NowNetwork, OnlineTheSignKeepsItsLastState) {
    TestGame g({{"main", blinkScene("")}});
    g.world().setFrameDelta(0.25f);
    g.start();
    g.frame();
    game::setFlag(game::flags::NoNetwork);
    g.frame();  // switched: hidden
    game::clearFlag(game::flags::NoNetwork);
    // Twelve frames are three seconds here, time enough for three switches if the sign still ran.
    // The check after this one tells which state it was left in, which an empty list alone does
    // not.
    EXPECT_TRUE(switches(g, 12).empty());
    EXPECT_FALSE(g.object("on1").get<engine::Picture>()->drawn());
}

struct ModelCase {
    const char* model;
    bool staysFullScreen;
};

class SysInfoModels : public ::testing::TestWithParam<ModelCase> {};

// The rows pin down a case-sensitive search for the name anywhere in the model text: extra words
// before or after it still match, while another capitalization does not.
TEST_P(SysInfoModels, LeavesFullScreenOnlyOnTheTwoNamedModels) {
    TestGame g({{"main", R"({"objects": [{"name": "Device", "components": [{"type": "SysInfo"}]}]})"}});
    // The model and the mode are set before the start, so the component finds both in place from
    // its first frame.
    g.platform().model = GetParam().model;
    g.platform().fullScreenOn = true;
    g.start();
    g.frame(3);
    EXPECT_EQ(g.platform().fullScreenOn, GetParam().staysFullScreen) << GetParam().model;
}

// "Google Pixel 3" and "Sharp AQUOS R" are the beginnings of the two names. They stay in full
// screen, which shows that the whole name must be present.
INSTANTIATE_TEST_SUITE_P(Models, SysInfoModels,
                         ::testing::Values(ModelCase{"Google Pixel 3 XL", false},
                                           ModelCase{"Google Pixel 3 XL (G013C)", false},
                                           ModelCase{"Sharp AQUOS R2", false},
                                           ModelCase{"SH-03K Sharp AQUOS R2 compact", false},
                                           ModelCase{"Google Pixel 3", true},
                                           ModelCase{"google pixel 3 xl", true},
                                           ModelCase{"SHARP AQUOS R2", true},
                                           ModelCase{"Sharp AQUOS R", true},
                                           ModelCase{"", true}));

// A size of 0 means that the scene gives no size of its own for that language, and the label keeps
// its 40.
struct LanguageCase {
    const char* language;
    int japaneseSize, koreanSize;
    const char* text;
    int size;
};

class Localizer : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(Localizer, SwapsTextAndSizeForJapaneseAndKorean) {
    const LanguageCase& c = GetParam();
    // The sizes go in as bare JSON numbers between the raw pieces, so a row's 32 and 28 become the
    // Japanese and the Korean font size.
    std::string scene = R"({"objects": [{"name": "Line", "components": [
        {"type": "Label", "text": "Close", "fontSize": 40},
        {"type": "TextLocalizer", "JapaneseText": "閉じる", "JapaneseFontSize": )" +
                        std::to_string(c.japaneseSize) + R"(, "koreanText": "닫기", "koreanFontSize": )" +
                        std::to_string(c.koreanSize) + "}]}]}";
    TestGame g({{"main", scene}});
    g.platform().language = c.language;
    g.start();
    g.frame();
    auto* label = g.object("Line").get<engine::Label>();
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(label->fontSize(), c.size);
}

// The sizes 32 and 28 differ so that a mix-up of the two languages would show. The English and
// German rows carry them as well, to prove that other languages leave both text and size alone.
INSTANTIATE_TEST_SUITE_P(Languages, Localizer,
                         ::testing::Values(LanguageCase{"ja", 0, 0, "閉じる", 40}, LanguageCase{"ja", 32, 28, "閉じる", 32},
                                           LanguageCase{"ko", 0, 0, "닫기", 40}, LanguageCase{"ko", 32, 28, "닫기", 28},
                                           LanguageCase{"en", 32, 28, "Close", 40},
                                           LanguageCase{"de", 32, 28, "Close", 40}));

}  // namespace
