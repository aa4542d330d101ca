// Play scripts are checked whole before anything runs: every line either fits its word's shape or
// the script is refused with the line's number.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/headless/script.h"
#include "platform/headless/script_word.h"

namespace {

// Feeds play scripts to parseScript and checks which lines it accepts and what the ScriptError
// says about the others. expectChecked takes the rows of both Case tables and sets each line into
// a small script, so the reported line number is tested together with the refusal. Another test
// walks Harness::words() and looks each row up again through findWord. The last two read the
// message itself: the range it names, and how it quotes a word that is huge or unprintable.
struct Case {
    const char* line;
    bool accepted;
};

// Numbers end up in 32-bit floats and integers, frame counts and divisions: each is bounded.
const Case kNumbers[] = {
    {"expect view -9223372036854775808", false},
    {"expect view 9223372036854775807", false},
    {"expect view 2147483648", false},
    {"expect view 120", true},
    {"expect view -2147483648", true},
    {"set dt 1e-50", false},
    {"set dt 0", false},
    {"set dt -0.5", false},
    {"set dt 1e300", false},
    {"set dt nan", false},
    {"set dt inf", false},
    {"set dt 0.5", true},
    {"set dt 0.016", true},
    {"wait 1e300", false},
    {"wait -1", false},
    {"wait 30", true},
    {"frames 1000001", false},
    {"frames -1", false},
    {"frames 121", true},
    {"click 1e300 0", false},
    {"click 540 -960", true},
    {"expect x Spot 1e10", false},
    {"expect pos Spot 0 0 -1e9", true},
    {"call BgmManager.SetVolume 1e40", false},
    {"call BgmManager.SetVolume 0.5", true},
    {"select Dropdown -1", false},
    {"select Dropdown 3", true},
    {"pref flag000 2147483648", false},
    {"pref flag000 -2147483648", true},
    {"expect pref flag000 absent", true},
    {"expect pref flag000 x", false},
    {"expect fontsize L 99999999999", false},
    {"expect flags 1 2 99999999999", false},
    {"expect flags 11 26", true},
    {"expect flags none", true},
    {"expect flags none 3", false},
    {"expect sounds 2 none", false},
    {"expect bannershow top -1", false},
    {"expect fade 0.5", true},
    {"expect fade none", true},
    {"expect fade 1e999", false},
};

// The words and their shapes, as the harness reference gives them.
const Case kShapes[] = {
    {"start", true},
    {"start now", false},
    {"jump 3", false},
    {"set", false},
    {"set speed 3", false},
    {"set model Pixel 7 Pro", true},
    {"set model ", false},
    {"set network maybe", false},
    {"set android 2", false},
    {"call MovesTitle", false},
    {"call .Op", false},
    {"call MovesTitle.NewScene", true},
    {"call MovesTitle.NewScene 1 2", false},
    {"key back", true},
    {"key home", false},
    {"ad close", true},
    {"ad open", false},
    {"expect", false},
    {"expect weather sunny", false},
    {"expect label Caption  two spaces kept", true},
    {"expect label Caption", false},
    {"expect log prefs: damaged", true},
    {"expect banner top shown", true},
    {"expect banner left shown", false},
    {"expect request return npa", true},
    {"expect adshown return 2", false},
    {"expect bound MovesWindow.Save 1", true},
    {"controls", true},
    {"screenshot shots/a.png", true},
    {"screenshot", false},
};

void expectChecked(const Case& c) {
    SCOPED_TRACE(c.line);
    const std::string text = std::string("start\n# a comment\n\n") + c.line + "\n";
    if (c.accepted) {
        EXPECT_NO_THROW(engine::parseScript(text));
        return;
    }
    // A refusal has to be a ScriptError; any other exception leaves this function and fails the
    // whole test.
    try {
        engine::parseScript(text);
        // Records the failure without returning, so the loop goes on to the remaining rows.
        ADD_FAILURE() << "accepted";
    } catch (const engine::ScriptError& e) {
        EXPECT_EQ(e.line, 4);
        EXPECT_FALSE(std::string(e.what()).empty());
    }
}

// The rows sit close to the limits where they can: 2147483648 is one past the largest 32-bit
// integer and is refused, while -2147483648 is the smallest one and passes.
TEST(ScriptCheck, NumbersOutOfRangeAreMalformed) {
    for (const Case& c : kNumbers) expectChecked(c);
}

// A shape covers both the number of arguments and the values they may take. "set model Pixel 7
// Pro" passes with spaces in its value, but "set model " with nothing after the blank is refused.
TEST(ScriptCheck, EveryWordHasItsShape) {
    for (const Case& c : kShapes) expectChecked(c);
}

TEST(ScriptCheck, EveryWordOfTheTableIsFoundAndTakesItsArgumentsAsWritten) {
    // Taken by reference because addresses are compared below; a copy of the row would have an
    // address of its own and never match.
    for (const engine::ScriptWord& row : engine::Harness::words()) {
        std::vector<std::string> words{row.command};
        // A row without a second word has an empty string in sub, not a null pointer, since its
        // first character is read here.
        if (*row.sub) words.push_back(row.sub);
        const engine::ScriptWord* found = engine::findWord(words);
        ASSERT_NE(found, nullptr) << row.command << " " << row.sub;
        // The same address proves more than equal words would: if another row answered for these
        // words, this one could never be reached.
        EXPECT_EQ(found, &row) << row.command << " " << row.sub << " is shadowed by another row";
    }
}

TEST(ScriptCheck, TheMessageNamesWhatWasExpected) {
    try {
        engine::parseScript("set dt 1e-50\n");
        FAIL() << "accepted";
    } catch (const engine::ScriptError& e) {
        EXPECT_EQ(e.line, 1);
        EXPECT_NE(std::string(e.what()).find("0.001 to 10"), std::string::npos) << e.what();
    }
}

// A malformed line is repeated in the message only as far as a line can take it, and printable.
TEST(ScriptCheck, TheMessageShowsAWordCutAndEscaped) {
    // 50 * 1024 * 1024 is 52428800, the byte count that the messages below give after the first 80
    // characters.
    const std::string huge(50u * 1024 * 1024, 'w');
    // The length is given because the text begins with NUL bytes; without it the string would be
    // empty.
    const std::string nuls("\0\0\x01\x1b", 4);
    // Each message is only the part to be found in the whole text. The rows reach different
    // messages, as a command, a setting and a number are each quoted in their own place.
    const std::pair<std::string, std::string> cases[] = {
        {huge, "unknown command \"" + std::string(80, 'w') + "\"... (52428800 bytes)"},
        {"set " + huge + " 1", "unknown setting \"" + std::string(80, 'w') + "\"... (52428800 bytes)"},
        {"frames " + huge, "not \"" + std::string(80, 'w') + "\"... (52428800 bytes)"},
        {"jump" + nuls, "unknown command \"jump\\x00\\x00\\x01\\x1b\""},
        {"expect flags 1 2" + nuls, ", not \"2\\x00\\x00\\x01\\x1b\""},
    };
    for (const auto& [line, message] : cases) {
        try {
            engine::parseScript(line + "\n");
            ADD_FAILURE() << "accepted";
        } catch (const engine::ScriptError& e) {
            // what() is a C string, so a raw NUL in the message would end the copy here and the
            // escaped text would not be found.
            const std::string what = e.what();
            // Shows at most 300 characters on failure, in case the huge word did get into the
            // message.
            EXPECT_NE(what.find(message), std::string::npos) << what.substr(0, 300);
            EXPECT_LT(what.size(), 500u);
            EXPECT_EQ(what.find('\0'), std::string::npos);
        }
    }
}

}  // namespace
