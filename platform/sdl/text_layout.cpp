#include "platform/sdl/text_layout.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {
namespace {

// One code point of UTF-8 text: where it starts, how many bytes, its value.
struct CodePoint {
    std::size_t at, length;
    char32_t value;
};

constexpr char32_t kReplacement = 0xFFFD;

// Broken UTF-8 (a lead byte without its continuation bytes, a stray continuation byte, a longer
// form than needed) counts one byte at a time as a character of its own that is nothing special,
// so that it never reads as a space, which a break would drop, or swallows the bytes after it.
std::vector<CodePoint> decode(const std::string& s) {
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};  // below these, a longer form than needed
    std::vector<CodePoint> out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t v = n == 1 ? c : c & (0xFF >> (n + 1));
        bool whole = n > 0 && i + n <= s.size();
        for (std::size_t k = 1; whole && k < n; ++k) {
            auto next = static_cast<unsigned char>(s[i + k]);
            whole = (next & 0xC0) == 0x80;
            v = (v << 6) | (next & 0x3F);
        }
        if (!whole || v < kLeast[n]) {
            n = 1;
            v = kReplacement;
        }
        out.push_back(CodePoint{i, n, v});
        i += n;
    }
    return out;
}

struct Range {
    char32_t first, last;
};

// Japanese and Chinese text, written without spaces: a line may break before or after any of these
// (ideographs, kana, CJK punctuation, fullwidth forms). Hangul is not among them: Korean is written
// with spaces between words and breaks at them, like Latin.
constexpr std::array kBreaksAnywhere{
    Range{0x2E80, 0x2FFF},   // radicals
    Range{0x3000, 0x303F},   // CJK symbols and punctuation
    Range{0x3040, 0x30FF},   // hiragana, katakana
    Range{0x31C0, 0x31FF},   // strokes, small katakana
    Range{0x3200, 0x33FF},   // enclosed letters, compatibility forms
    Range{0x3400, 0x4DBF},   // ideographs, extension A
    Range{0x4E00, 0x9FFF},   // ideographs
    Range{0xF900, 0xFAFF},   // compatibility ideographs
    Range{0xFE30, 0xFE4F},   // vertical forms
    Range{0xFF00, 0xFFEF},   // fullwidth and halfwidth forms
    Range{0x20000, 0x3FFFF}  // ideographs, further extensions
};

// Marks that never begin a line (Japanese line-breaking rules, with their Latin counterparts):
// closing brackets and quotes, stops and commas, ! and ?, colons and middle dots, dashes that join,
// iteration marks, the long vowel mark, small kana, postfix units, ellipses.
constexpr char32_t kNoStart[] = {
    U')', U']', U'}', U'.', U',', U'!', U'?', U':', U';', U'%', U'°', U'»', U'’', U'”', U'‐', U'–', U'‼', U'⁇', U'⁈',
    U'⁉', U'′', U'″', U'℃', U'…', U'‥', U'、', U'。', U'〉', U'》', U'」', U'』', U'】', U'〕', U'〗', U'〙', U'〛',
    U'〜', U'〟', U'〻', U'々', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ゎ', U'ゕ', U'ゖ',
    U'ゝ', U'ゞ', U'゠', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'ヮ', U'ヵ', U'ヶ', U'・', U'ー',
    U'ヽ', U'ヾ', U'ㇰ', U'ㇱ', U'ㇲ', U'ㇳ', U'ㇴ', U'ㇵ', U'ㇶ', U'ㇷ', U'ㇸ', U'ㇹ', U'ㇺ', U'ㇻ', U'ㇼ', U'ㇽ', U'ㇾ',
    U'ㇿ', U'！', U'％', U'）', U'，', U'．', U'：', U'；', U'？', U'］', U'｝', U'｠', U'｡', U'｣', U'､', U'･', U'ｧ',
    U'ｨ', U'ｩ', U'ｪ', U'ｫ', U'ｬ', U'ｭ', U'ｮ', U'ｯ', U'ｰ', U'～'};

// Marks that never end a line: opening brackets and quotes stay with what follows them.
constexpr char32_t kNoEnd[] = {U'(', U'[', U'{', U'«', U'‘', U'“', U'〈', U'《', U'「', U'『', U'【', U'〔',
                               U'〖', U'〘', U'〚', U'〝', U'（', U'［', U'｛', U'｟', U'｢'};

template <std::size_t N>
bool among(const char32_t (&set)[N], char32_t c) {
    return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

bool breaksAnywhere(char32_t c) {
    return std::any_of(kBreaksAnywhere.begin(), kBreaksAnywhere.end(),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

bool space(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Whether a line may break between two neighbours (before `next`).
bool mayBreakBetween(char32_t before, char32_t next) {
    if (space(next) || among(kNoStart, next) || among(kNoEnd, before)) return false;
    return space(before) || breaksAnywhere(before) || breaksAnywhere(next);
}

// The text from one break opportunity to the next: a word with the spaces after it, or one
// Japanese character with the marks that stay with it.
struct Segment {
    std::size_t first, end, bareEnd;  // code points [first, end); [first, bareEnd) without trailing spaces
};

std::vector<Segment> segments(const std::vector<CodePoint>& cps) {
    std::vector<Segment> out;
    std::size_t first = 0;
    for (std::size_t i = 1; i <= cps.size(); ++i) {
        if (i < cps.size() && !mayBreakBetween(cps[i - 1].value, cps[i].value)) continue;
        std::size_t bare = i;
        while (bare > first && space(cps[bare - 1].value)) --bare;
        out.push_back(Segment{first, i, bare});
        first = i;
    }
    return out;
}

void wrapParagraph(const std::string& paragraph, float maxWidth, const MeasureText& measure,
                   std::vector<std::string>& lines) {
    std::vector<CodePoint> cps = decode(paragraph);
    auto byteAt = [&](std::size_t k) { return k < cps.size() ? cps[k].at : paragraph.size(); };
    auto text = [&](std::size_t from, std::size_t to) { return paragraph.substr(byteAt(from), byteAt(to) - byteAt(from)); };
    // Whether a line may begin at code point k of a word: not before a mark that never begins one,
    // nor after one that never ends one.
    auto mayBeginAt = [&](std::size_t k) { return !among(kNoStart, cps[k].value) && !among(kNoEnd, cps[k - 1].value); };

    // The line being filled, as code points [start, end) and without its trailing spaces [start, bare).
    std::size_t start = 0, end = 0, bare = 0;
    auto flush = [&] {
        lines.push_back(text(start, bare));
        start = end = bare = 0;
    };
    for (const Segment& s : segments(cps)) {
        if (bare > start && measure(text(start, s.bareEnd)) > maxWidth) flush();
        if (end == start) start = s.first;
        // A word wider than a whole line: as many of its characters on each line as fit, moving a
        // mark that must not begin a line over with the character before it. Only where no
        // character may begin a line does a line grow past the width.
        std::size_t from = start;
        while (from + 1 < s.bareEnd && measure(text(from, s.bareEnd)) > maxWidth) {
            std::size_t cut = from + 1;
            while (cut + 1 < s.bareEnd && measure(text(from, cut + 1)) <= maxWidth) ++cut;
            std::size_t legal = cut;
            while (legal > from + 1 && !mayBeginAt(legal)) --legal;
            if (!mayBeginAt(legal)) {
                legal = cut;
                while (legal < s.bareEnd && !mayBeginAt(legal)) ++legal;
            }
            if (legal == s.bareEnd) break;
            start = from;
            bare = end = legal;
            flush();
            from = legal;
        }
        start = from;
        end = s.end;
        bare = s.bareEnd;
    }
    if (end > start) flush();
}

}  // namespace

std::vector<std::string> wrapLines(const std::string& text, float maxWidth, const MeasureText& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        std::size_t before = lines.size();
        wrapParagraph(paragraph, maxWidth, measure, lines);
        if (lines.size() == before) lines.emplace_back();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
