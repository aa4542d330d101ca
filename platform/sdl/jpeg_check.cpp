#include "platform/sdl/jpeg_check.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr unsigned char kMark = 0xFF;
constexpr unsigned char kEndOfImage = 0xD9, kStartOfScan = 0xDA, kHuffmanTables = 0xC4;
constexpr unsigned char kBaseline = 0xC0, kExtended = 0xC1, kProgressive = 0xC2;
constexpr int kMaxCodes = 256;

bool restart(unsigned char m) { return m >= 0xD0 && m <= 0xD7; }

struct Walk {
    std::string_view bytes;
    std::size_t at;
    // Which Huffman tables are defined: DC (class 0) and AC (class 1), four of each.
    std::array<std::array<bool, 4>, 2> defined{};
    bool frame = false, progressive = false;

    unsigned byte(std::size_t i) const { return static_cast<unsigned char>(bytes[i]); }
    std::size_t length(std::size_t i) const { return byte(i) << 8 | byte(i + 1); }
    std::string where() const { return "at byte " + std::to_string(at); }

    // The tables of one DHT segment [from, end).
    std::string tables(std::size_t from, std::size_t end) {
        while (from < end) {
            if (end - from < 17) return "a Huffman table is cut short " + where();
            const unsigned kind = byte(from) >> 4, slot = byte(from) & 15;
            if (kind > 1 || slot > 3) return "a Huffman table has no valid slot " + where();
            int codes = 0;
            for (std::size_t i = 1; i <= 16; ++i) codes += static_cast<int>(byte(from + i));
            if (codes > kMaxCodes) return "a Huffman table claims " + std::to_string(codes) + " codes " + where();
            from += 17 + static_cast<std::size_t>(codes);
            if (from > end) return "a Huffman table is cut short " + where();
            defined[kind][slot] = true;
        }
        return "";
    }

    // A scan's header [from, end): every table its components decode with must be defined.
    std::string scan(std::size_t from, std::size_t end) {
        if (!frame) return "a scan comes before the frame " + where();
        if (end - from < 1) return "a scan header is cut short " + where();
        const std::size_t components = byte(from);
        if (end - from != 1 + 2 * components + 3) return "a scan header has the wrong length " + where();
        const std::size_t rest = from + 1 + 2 * components;
        const unsigned first = byte(rest), refinement = byte(rest + 2) >> 4;
        for (std::size_t i = 0; i < components; ++i) {
            const unsigned dc = byte(from + 2 + 2 * i) >> 4, ac = byte(from + 2 + 2 * i) & 15;
            if (dc > 3 || ac > 3) return "a scan names no valid Huffman table " + where();
            // A progressive scan decodes either the DC terms (with no table when it refines them)
            // or AC terms; any other decodes both.
            const bool needsDc = progressive ? first == 0 && refinement == 0 : true;
            const bool needsAc = progressive ? first > 0 : true;
            if ((needsDc && !defined[0][dc]) || (needsAc && !defined[1][ac]))
                return "a scan uses a Huffman table that is not defined " + where();
        }
        return "";
    }

    // Past a scan's coded data: to the first marker that is not a restart (0xFF 0x00 is a coded 0xFF).
    void skipCodedData() {
        while (at + 1 < bytes.size()) {
            if (byte(at) != kMark) {
                ++at;
                continue;
            }
            std::size_t next = at + 1;
            while (next < bytes.size() && byte(next) == kMark) ++next;
            if (next < bytes.size() && byte(next) != 0 && !restart(static_cast<unsigned char>(byte(next)))) {
                at = next - 1;
                return;
            }
            at = next + 1;
        }
        at = bytes.size();
    }

    std::string run() {
        while (true) {
            if (at >= bytes.size()) return "it is cut short";
            if (byte(at) != kMark) return "a marker is missing " + where();
            std::size_t m = at + 1;
            while (m < bytes.size() && byte(m) == kMark) ++m;  // fill bytes
            if (m >= bytes.size()) return "it is cut short";
            const auto marker = static_cast<unsigned char>(byte(m));
            at = m;
            if (marker == kEndOfImage) return "";
            if (marker == 0 || restart(marker) || marker == 0x01 || marker == 0xD8) return "a stray marker " + where();
            if (bytes.size() - m < 3) return "it is cut short";
            const std::size_t size = length(m + 1);
            if (size < 2 || bytes.size() - (m + 1) < size) return "a segment is cut short " + where();
            const std::size_t from = m + 3, end = m + 1 + size;
            std::string fault;
            if (marker == kHuffmanTables) {
                fault = tables(from, end);
            } else if (marker == kBaseline || marker == kExtended || marker == kProgressive) {
                if (frame) fault = "a second frame " + where();
                frame = true;
                progressive = marker == kProgressive;
            } else if (marker == kStartOfScan) {
                fault = scan(from, end);
            }
            if (!fault.empty()) return fault;
            at = end;
            if (marker == kStartOfScan) skipCodedData();
        }
    }
};

// Where the first segment begins after the start-of-image marker, which fill bytes may precede as
// they may any marker (the decoder takes such a file for a JPEG); 0 when there is none.
std::size_t afterStart(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) == kMark) ++at;
    return at > 0 && at < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xD8 ? at + 1 : 0;
}

}  // namespace

bool looksLikeJpeg(std::string_view bytes) { return afterStart(bytes) > 0; }

std::string jpegFault(std::string_view bytes) {
    const std::size_t start = afterStart(bytes);
    if (start == 0) return "not a JPEG file";
    return Walk{bytes, start}.run();
}

}  // namespace engine
