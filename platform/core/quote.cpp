/*
 * Makes input fit for a message by escaping and cutting it. One loop takes the text a UTF-8
 * sequence at a time and writes a byte that starts no valid sequence as hex. The public functions
 * differ only in the limit and the quote put around the result.
 */
#include "platform/core/quote.h"

#include <cstdint>
#include <cstdio>
#include <iterator>

namespace engine {
namespace {

// The length of the UTF-8 sequence at the start of `s` and its code point; 0 when it is not one.
std::size_t utf8Sequence(std::string_view s, std::uint32_t& cp) {
    // `s` must not be empty; the loop in shown() sees to that.
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // The lead byte's marker bits, the bits it keeps, and the least code point of that length.
    struct Lead {
        unsigned char mask, marker, bits;
        std::uint32_t min;
    };
    constexpr Lead kLeads[] = {{0xE0, 0xC0, 0x1F, 0x80}, {0xF0, 0xE0, 0x0F, 0x800}, {0xF8, 0xF0, 0x07, 0x10000}};
    std::size_t n = 0;
    std::uint32_t min = 0;
    for (std::size_t i = 0; i < std::size(kLeads) && n == 0; ++i) {
        if ((b0 & kLeads[i].mask) != kLeads[i].marker) continue;
        // The table starts with the two-byte lead, so row 0 means length 2.
        n = i + 2;
        cp = b0 & kLeads[i].bits;
        min = kLeads[i].min;
    }
    if (n == 0) return 0;
    if (s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each further byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and numbers past Unicode are not text.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

void appendEscaped(std::string& out, const char* format, unsigned value) {
    char buf[12];
    std::snprintf(buf, sizeof buf, format, value);
    out += buf;
}

std::string shown(std::string_view text, std::size_t maxChars, const char* quote) {
    std::string out = quote;
    std::size_t chars = 0, at = 0;
    while (at < text.size() && chars < maxChars) {
        std::uint32_t cp = 0;
        const std::size_t n = utf8Sequence(text.substr(at), cp);
        if (n == 0) {
            // Without the cast a byte such as 0xFF could be sign-extended and print as ffffffff.
            // Only one byte is skipped, so a valid sequence right after it is still read.
            appendEscaped(out, "\\x%02x", static_cast<unsigned char>(text[at]));
            ++at;
        } else {
            if (cp == '\\' || cp == '"') out += {'\\', static_cast<char>(cp)};
            else if (cp == '\n') out += "\\n";
            else if (cp == '\t') out += "\\t";
            else if (cp == '\r') out += "\\r";
            else if (cp < 0x20 || cp == 0x7F) appendEscaped(out, "\\x%02x", cp);
            else if (cp >= 0x80 && cp < 0xA0) appendEscaped(out, "\\u%04x", cp);
            else out.append(text.substr(at, n));
            at += n;
        }
        // An escape counts as one character, so the output can be longer than the limit: 80 bytes
        // of 0x01 print as 320 characters.
        ++chars;
    }
    out += quote;
    // Only a text the limit stopped gets the mark, and the number is the size of the whole text,
    // not of the part left out.
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace

std::string quote(std::string_view text) { return shown(text, kShownChars, "\""); }

std::string printable(std::string_view text, std::size_t maxChars) { return shown(text, maxChars, ""); }

std::string printablePath(const std::filesystem::path& path) { return printable(path.native(), kShownPathChars); }

}  // namespace engine
