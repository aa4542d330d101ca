/*
 * Walks an Ogg file page by page and names the first thing that breaks it as a single stream. Each
 * page's length comes from its own segment table, which gives both the span to checksum and the
 * start of the next page. Serial number, sequence number and the first and last flags then tie the
 * pages together.
 */
#include "platform/sdl/ogg_pages.h"

#include <array>

namespace engine {
namespace {

constexpr std::size_t kPageHeader = 27;
constexpr std::size_t kChecksumAt = 22;
constexpr unsigned char kFirstPage = 0x02, kLastPage = 0x04;

// Each entry is what a top byte leaves after eight shifts: for 1 the bit reaches the top after
// seven, and the eighth gives 0x04C11DB7.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        table[i] = crc;
    }
    return table;
}();

std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    // Starts from the highest byte, so 01 02 00 00 reads as 0x0201, or 513.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

}  // namespace

std::uint32_t oggPageChecksum(std::string_view page) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const bool field = i >= kChecksumAt && i < kChecksumAt + 4;
        const auto byte = static_cast<unsigned char>(field ? 0 : page[i]);
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

std::string oggStreamFault(std::string_view bytes) {
    if (bytes.size() < 4 || bytes.substr(0, 4) != "OggS") return "not an Ogg file";
    std::uint32_t serial = 0, sequence = 0;
    for (std::size_t at = 0; at < bytes.size(); ++sequence) {
        const std::string where = "page " + std::to_string(sequence);
        // `at` is below the size here, so the subtraction cannot wrap.
        if (bytes.size() - at < kPageHeader) return "it is cut short in " + where;
        std::string_view header = bytes.substr(at, kPageHeader);
        if (header.substr(0, 4) != "OggS" || header[4] != 0) return where + " is damaged";
        const std::size_t segments = static_cast<unsigned char>(header[26]);
        if (bytes.size() - at < kPageHeader + segments) return "it is cut short in " + where;
        std::size_t size = kPageHeader + segments;
        // With two segments of 255 and 10 bytes the page is 27 + 2 + 265 = 294 bytes.
        for (std::size_t i = 0; i < segments; ++i) size += static_cast<unsigned char>(bytes[at + kPageHeader + i]);
        if (bytes.size() - at < size) return "it is cut short in " + where;
        std::string_view page = bytes.substr(at, size);
        // Needs the whole page in hand, hence the size check before it.
        if (oggPageChecksum(page) != littleEndian32(page, kChecksumAt)) return where + " is damaged";
        const auto flags = static_cast<unsigned char>(page[5]);
        if (sequence == 0) {
            serial = littleEndian32(page, 14);
            if (!(flags & kFirstPage)) return where + " is damaged";
        } else if (littleEndian32(page, 14) != serial || (flags & kFirstPage)) {
            return "it holds more than one stream";
        }
        // Pages count from 0, so the first must carry 0.
        if (littleEndian32(page, 18) != sequence) return "a page is missing before " + where;
        at += size;
        if (flags & kLastPage) return at == bytes.size() ? std::string() : "more follows the end of its stream";
    }
    // The bytes ended on a page boundary with no last-page flag seen. At least one page was read,
    // so `sequence` is 1 or more; after three pages this names page 2.
    return "it is cut short after page " + std::to_string(sequence - 1);
}

}  // namespace engine
