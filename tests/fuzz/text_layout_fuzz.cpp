// Fuzzed label text (any bytes, broken UTF-8 too) and line widths through the line breaking: it
// ends, gives at least one line a paragraph, and the lines in order hold all of the text but the
// spaces and line ends a break takes out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/text_layout.h"
#include "tests/fuzz/fuzz_support.h"

using fuzz_support::require;

namespace {

// Widths that differ from character to character, from the bytes that begin one.
float measure(const std::string& s) {
    float w = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) w += static_cast<float>(4 + c % 13);
    return w;
}

// The text without what a break may take out: spaces, tabs, ideographic spaces and line ends. Read
// byte by byte this is what the line breaking reads them as: none of them can be part of another
// character, as broken UTF-8 never swallows the bytes after it.
std::string withoutBreaks(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s.substr(i, 3) == "\xE3\x80\x80") i += 3;
        else if (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n') ++i;
        else out += s[i++];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return -1;
    // The first two bytes: the width, from a little below nothing to a few thousand units.
    const float width = static_cast<float>(data[0] | data[1] << 8) / 16 - 8;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::vector<std::string> lines = engine::wrapLines(text, width, measure);

    std::size_t paragraphs = 1;
    for (char c : text) paragraphs += c == '\n';
    require(lines.size() >= paragraphs, "every paragraph gives a line");
    std::string kept;
    for (const std::string& line : lines) kept += withoutBreaks(line);
    require(kept == withoutBreaks(text), "the lines keep all of the text but the breaks, in order");
    return 0;
}
