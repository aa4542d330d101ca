/*
 * Checks a font's table directory against the file's size without reading the tables themselves.
 * fontFileFault reads the head of the file and its size and passes both to fontFault, which finds
 * the directory, then tests where each listed table ends. An empty answer means no fault was
 * found, which includes fonts it cannot judge.
 */
#include "platform/sdl/font_file.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

constexpr std::size_t kDirectoryHeader = 12, kTableRecord = 16;

// The caller makes sure that `at` + `count` lies inside `bytes`; `count` is at most 4, or the
// value would overflow.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// TrueType, OpenType with CFF outlines, and Apple's TrueType.
bool knownOutlines(std::string_view tag) {
    // The length is given because the tag contains null bytes, which would end a plain literal
    // early.
    return tag == std::string_view("\0\1\0\0", 4) || tag == "OTTO" || tag == "true";
}

}  // namespace

std::string fontFault(std::string_view head, std::uint64_t fileSize) {
    if (head.size() < kDirectoryHeader) return "it is cut short";
    // A collection lists where each font's directory begins; the game opens its first font.
    std::uint64_t directory = 0;
    if (head.substr(0, 4) == "ttcf") {
        if (head.size() < 16) return "it is cut short";
        directory = bigEndian(head, 12, 4);
    }
    // What lies past the head is not looked at: a cut there still shows when it cuts the directory.
    auto beyond = [&](std::uint64_t end) { return end > fileSize ? "it is cut short" : ""; };
    // A directory at 100000 is past a 65536-byte head: in a 200000-byte file that is no fault, in
    // a 70000-byte file it is a cut.
    if (directory + kDirectoryHeader > head.size()) return beyond(directory + kDirectoryHeader);
    const auto at = static_cast<std::size_t>(directory);
    if (!knownOutlines(head.substr(at, 4))) return "";
    const std::size_t tables = bigEndian(head, at + 4, 2);
    const std::size_t records = at + kDirectoryHeader;
    // Ten tables in a directory at 0 need 12 + 10 * 16 = 172 bytes.
    if (records + tables * kTableRecord > head.size()) return beyond(records + tables * kTableRecord);
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = records + i * kTableRecord;
        // Added in 64 bits, so a large offset plus length cannot wrap round to a small end that
        // would pass.
        const std::uint64_t end = std::uint64_t{bigEndian(head, record + 8, 4)} + bigEndian(head, record + 12, 4);
        if (end > fileSize)
            return "it is cut short: its table '" + std::string(head.substr(record, 4)) + "' ends at byte " +
                   std::to_string(end) + " of " + std::to_string(fileSize);
    }
    return "";
}

std::string fontFileFault(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    // Tested before `size` is used, which holds no real size after an error.
    if (ec || !in) return "it cannot be read";
    std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(size, kFontHeadBytes)), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return fontFault(head, size);
}

}  // namespace engine
