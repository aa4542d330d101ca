// Breaking label text into lines: at spaces for Latin and Korean, between characters for Japanese,
// never before closing punctuation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/text_layout.h"

namespace {

// Every code point is 10 units wide.
float measure(const std::string& s) {
    float w = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) w += 10;
    return w;
}

struct WrapCase {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, Lines) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(engine::wrapLines(c.text, c.width, measure), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Wrap,
    ::testing::Values(
        WrapCase{"fits", "Hello world", 200, {"Hello world"}},
        WrapCase{"breaks_at_the_last_space_that_fits", "Hello brave new world", 120, {"Hello brave", "new world"}},
        WrapCase{"spaces_at_a_break_are_dropped", "aaaa    bbbb", 60, {"aaaa", "bbbb"}},
        WrapCase{"exact_width_fits", "abcde fghij", 110, {"abcde fghij"}},
        WrapCase{"too_long_word_breaks_between_letters", "abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
        WrapCase{"newlines_start_lines", "one\ntwo", 200, {"one", "two"}},
        WrapCase{"blank_line_kept", "one\n\ntwo", 200, {"one", "", "two"}},
        WrapCase{"japanese_breaks_between_characters", "このゲームは無料です", 40, {"このゲー", "ムは無料", "です"}},
        // 。 never begins a line: it goes with the character before it.
        WrapCase{"closing_mark_stays_with_its_character", "あいう。えお", 30, {"あい", "う。え", "お"}},
        WrapCase{"korean_breaks_at_spaces", "게임을 종료할까요?", 60, {"게임을", "종료할까요?"}},
        WrapCase{"latin_inside_japanese_stays_whole", "日本 Pixel 端末", 70, {"日本", "Pixel 端", "末"}},
        WrapCase{"empty_text", "", 100, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
