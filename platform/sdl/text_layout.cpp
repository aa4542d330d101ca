#include "platform/sdl/text_layout.h"

#include <cstdint>

namespace engine {
namespace {

// One code point of UTF-8 text: where it starts, how many bytes, its value.
struct CodePoint {
    std::size_t at, length;
    char32_t value;
};

std::vector<CodePoint> decode(const std::string& s) {
    std::vector<CodePoint> out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + n > s.size()) n = s.size() - i;
        char32_t v = n == 1 ? c : c & (0xFF >> (n + 1));
        for (std::size_t k = 1; k < n; ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(CodePoint{i, n, v});
        i += n;
    }
    return out;
}

// Ideographs and kana: a line may end after any of them.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Marks that must not begin a line.
bool closing(char32_t c) {
    switch (c) {
        case U'、': case U'。': case U'，': case U'．': case U'！': case U'？': case U'）': case U'」':
        case U'』': case U'】': case U'ー': case U'…': case U'ゃ': case U'ゅ': case U'ょ': case U'っ':
        case U'ャ': case U'ュ': case U'ョ': case U'ッ': case U'!': case U'?': case U',': case U'.':
        case U')': case U':': case U';':
            return true;
        default:
            return false;
    }
}

bool space(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// A piece that stays whole on a line unless it alone is too wide: a word with the spaces after it,
// or one ideograph with the closing marks after it.
struct Piece {
    std::string text;   // with trailing spaces
    std::string bare;   // without them, for the end of a line
};

std::vector<Piece> pieces(const std::string& paragraph) {
    std::vector<CodePoint> cps = decode(paragraph);
    std::vector<Piece> out;
    std::size_t i = 0;
    while (i < cps.size()) {
        std::size_t start = i;
        if (breaksAnywhere(cps[i].value)) {
            ++i;
        } else {
            while (i < cps.size() && !space(cps[i].value) && !breaksAnywhere(cps[i].value)) ++i;
        }
        while (i < cps.size() && closing(cps[i].value)) ++i;
        std::size_t bareEnd = i;
        while (i < cps.size() && space(cps[i].value)) ++i;
        auto byteAt = [&](std::size_t k) { return k < cps.size() ? cps[k].at : paragraph.size(); };
        out.push_back(Piece{paragraph.substr(byteAt(start), byteAt(i) - byteAt(start)),
                            paragraph.substr(byteAt(start), byteAt(bareEnd) - byteAt(start))});
    }
    return out;
}

void wrapParagraph(const std::string& paragraph, float maxWidth, const MeasureText& measure,
                   std::vector<std::string>& lines) {
    std::string line, bareLine;
    auto flush = [&] {
        lines.push_back(bareLine);
        line.clear();
        bareLine.clear();
    };
    for (const Piece& piece : pieces(paragraph)) {
        if (!line.empty() && measure(line + piece.bare) > maxWidth) flush();
        if (line.empty() && measure(piece.bare) > maxWidth) {
            // Too wide for any line: as many characters on each line as fit.
            for (const CodePoint& cp : decode(piece.text)) {
                std::string ch = piece.text.substr(cp.at, cp.length);
                if (!line.empty() && !space(cp.value) && measure(line + ch) > maxWidth) flush();
                line += ch;
                if (!space(cp.value)) bareLine = line;
            }
            continue;
        }
        line += piece.text;
        bareLine = line.substr(0, line.size() - (piece.text.size() - piece.bare.size()));
    }
    if (!line.empty()) flush();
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
