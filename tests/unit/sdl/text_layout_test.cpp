// Breaking label text into lines: at spaces for Latin and Korean, between characters for Japanese,
// never before closing punctuation or a small kana, never after an opening bracket.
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
    Latin, Wrap,
    ::testing::Values(
        WrapCase{"fits", "Hello world", 200, {"Hello world"}},
        WrapCase{"breaks_at_the_last_space_that_fits", "Hello brave new world", 120, {"Hello brave", "new world"}},
        WrapCase{"spaces_at_a_break_are_dropped", "aaaa    bbbb", 60, {"aaaa", "bbbb"}},
        WrapCase{"exact_width_fits", "abcde fghij", 110, {"abcde fghij"}},
        WrapCase{"newlines_start_lines", "one\ntwo", 200, {"one", "two"}},
        WrapCase{"blank_line_kept", "one\n\ntwo", 200, {"one", "", "two"}},
        WrapCase{"empty_text", "", 100, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Japanese, Wrap,
    ::testing::Values(
        WrapCase{"breaks_between_characters", "このゲームは無料です", 40, {"このゲー", "ムは無料", "です"}},
        // 。 never begins a line: it goes with the character before it.
        WrapCase{"full_stop_stays_with_its_character", "あいう。えお", 30, {"あい", "う。え", "お"}},
        WrapCase{"brackets_comma_and_small_tsu", "「はい」と、言った。", 40, {"「はい」", "と、言っ", "た。"}},
        WrapCase{"small_kana_stays_with_its_character", "ファイルとフォルダ", 30, {"ファイ", "ルと", "フォル", "ダ"}},
        // "鍵は「" would fit, but the bracket opens what follows it.
        WrapCase{"opening_bracket_goes_with_what_follows", "鍵は「金庫」の中", 30, {"鍵は", "「金", "庫」の", "中"}},
        WrapCase{"fullwidth_colon_stays_with_its_character", "宝石の箱：赤", 40, {"宝石の", "箱：赤"}},
        WrapCase{"latin_inside_stays_whole", "日本 Pixel 端末", 70, {"日本", "Pixel 端", "末"}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Korean, Wrap,
    ::testing::Values(
        WrapCase{"breaks_at_spaces", "게임을 종료할까요?", 60, {"게임을", "종료할까요?"}},
        // "열쇠를 고른 뒤 문" would fill the first line: words stay whole.
        WrapCase{"words_stay_whole", "열쇠를 고른 뒤 문을 탭하자.", 90, {"열쇠를 고른 뒤", "문을 탭하자."}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    TooWide, Wrap,
    ::testing::Values(
        WrapCase{"word_breaks_between_letters", "abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
        WrapCase{"word_keeps_its_full_stop_with_a_letter", "abcdefghij.", 50, {"abcde", "fghi", "j."}},
        WrapCase{"korean_word_keeps_its_question_mark_with_a_syllable", "게임을 종료할까요?", 50,
                 {"게임을", "종료할까", "요?"}},
        WrapCase{"word_keeps_an_opening_bracket_with_what_follows", "ab(cdef", 30, {"ab", "(cd", "ef"}},
        WrapCase{"character_wider_than_the_line_stands_alone", "あい", 5, {"あ", "い"}},
        // Where no character may begin the next line, the line grows past the width instead.
        WrapCase{"full_stop_never_begins_a_line_even_when_nothing_fits", "あ。", 5, {"あ。"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Broken UTF-8 loses nothing: a lead byte followed by bytes that do not continue it, or a longer
// form of a space than needed, is not read as a space that a break would drop.
INSTANTIATE_TEST_SUITE_P(
    BrokenUtf8, Wrap,
    ::testing::Values(
        WrapCase{"lead_byte_without_its_continuation", std::string("ab\xe3\0\0", 5) + "cd", 20,
                 {"ab", std::string("\xe3\0", 2), std::string("\0c", 2), "d"}},
        // The measure here counts \xa0 as a continuation byte, of no width.
        WrapCase{"longer_form_of_a_space", "ab\xc0\xa0" "cd", 20, {"ab", "\xc0\xa0" "c", "d"}},
        WrapCase{"cut_at_the_end", "ab \xe6\x97", 20, {"ab", "\xe6\x97"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
