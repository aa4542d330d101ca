// Input repeated in an error line stays one short printable line whatever the input holds.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/quote.h"

namespace {

struct Shown {
    const char* what;
    // A std::string and not a char pointer, since one row holds a NUL byte that would end a C
    // string early.
    std::string input;
    std::string expected;
};

const Shown kShown[] = {
    {"plain word", "NewScen", "\"NewScen\""},
    {"empty", "", "\"\""},
    {"UTF-8 text is kept", "\xe9\x8d\xb5\xe3\x81\x8c", "\"\xe9\x8d\xb5\xe3\x81\x8c\""},
    {"NUL bytes", std::string("a\0b", 3), "\"a\\x00b\""},
    {"line breaks and tabs", "a\nb\r\tc", "\"a\\nb\\r\\tc\""},
    {"escape and delete", "\x1b[2J\x7f", "\"\\x1b[2J\\x7f\""},
    {"quotes and backslashes", "say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
    {"a C1 control", "\xc2\x85", "\"\\u0085\""},
    {"bytes that are not UTF-8", "\xff\xc3(\xed\xa0\x80", "\"\\xff\\xc3(\\xed\\xa0\\x80\""},
    {"an overlong slash", "\xc0\xaf", "\"\\xc0\\xaf\""},
    {"a sequence cut at the end", "ab\xe3\x81", "\"ab\\xe3\\x81\""},
    {"80 characters are shown whole", std::string(80, 'w'), "\"" + std::string(80, 'w') + "\""},
    {"81 are cut with the size", std::string(81, 'w'), "\"" + std::string(80, 'w') + "\"... (81 bytes)"},
};

TEST(Quote, ShowsInputAsOnePrintableLine) {
    for (const Shown& c : kShown) EXPECT_EQ(engine::quote(c.input), c.expected) << c.what;
}

TEST(Quote, CutsByCharactersAndNeverInsideOne) {
    const std::string kana = "\xe3\x81\x8c";  // one character, three bytes
    std::string input(30, 'a');
    // 30 letters and 60 kana are 90 characters in 210 bytes. The 80 shown are the letters and 50
    // kana; a cut at 80 bytes would leave 16 kana and two bytes of the next.
    for (int i = 0; i < 60; ++i) input += kana;
    std::string expected = "\"" + std::string(30, 'a');
    for (int i = 0; i < 50; ++i) expected += kana;
    expected += "\"... (" + std::to_string(input.size()) + " bytes)";
    EXPECT_EQ(engine::quote(input), expected);
}

TEST(Quote, AHugeBinaryWordGivesAShortLine) {
    std::string word(50u * 1024 * 1024, '\0');
    const std::string line = engine::quote(word);
    // Each NUL takes four characters as \x00, and the 32 leave room for the quotes, the dots and
    // the size.
    EXPECT_LT(line.size(), 4u * engine::kShownChars + 32) << line.size();
    EXPECT_EQ(line.find('\0'), std::string::npos);
    EXPECT_NE(line.find("(52428800 bytes)"), std::string::npos) << line;
}

TEST(Printable, LeavesOutTheQuotesAndTakesItsOwnLength) {
    EXPECT_EQ(engine::printable("line\nbreak"), "line\\nbreak");
    // The second argument replaces the usual limit of 80 characters.
    EXPECT_EQ(engine::printable("abcdef", 3), "abc... (6 bytes)");
}

}  // namespace
