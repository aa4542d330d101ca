// The look over a font file before it is opened: the cooked font is whole, and cut anywhere, even
// where the font library would still open it (past the tables it reads first), it is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/sdl/font_file.h"
#include "tests/support/file_bytes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using test_files::bytesOf;

// The font as the check reads a file of `size` bytes: its head and its size.
std::string faultWhenCutTo(const std::string& font, std::size_t size) {
    return fontFault(std::string_view(font).substr(0, std::min(size, kFontHeadBytes)), size);
}

TEST(FontFile, TheCookedFontIsWholeAndEveryCutShows) {
    const fs::path file = fs::path(ESCAPE_ASSET_DIR) / "fonts" / "game.otf";
    const std::string font = bytesOf(file);
    ASSERT_GT(font.size(), 100000u);
    EXPECT_EQ(fontFileFault(file), "");
    for (std::size_t size : {std::size_t{0}, std::size_t{8}, std::size_t{100}, std::size_t{20000}, font.size() / 2,
                             font.size() - 8000, font.size() - 1}) {
        EXPECT_NE(faultWhenCutTo(font, size).find("cut short"), std::string::npos) << size;
    }
    EXPECT_NE(faultWhenCutTo(font, font.size() - 1).find("ends at byte " + std::to_string(font.size())), std::string::npos);
}

// The system's CJK collection, one of the fallbacks: its first font's tables lie at the far end
// of the file, so a cut anywhere shows.
TEST(FontFile, ACollectionsFirstFontIsLookedOver) {
    const fs::path file = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) GTEST_SKIP() << file << " is not installed";
    EXPECT_EQ(fontFileFault(file), "");
    std::ifstream in(file, std::ios::binary);
    std::string head(kFontHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    const std::uint64_t size = fs::file_size(file);
    EXPECT_EQ(fontFault(head, size), "");
    // Tables end on four-byte boundaries: four bytes fewer cut the last one.
    EXPECT_NE(fontFault(head, size - 4).find("cut short"), std::string::npos);
    EXPECT_NE(fontFault(head.substr(0, 14), 14).find("cut short"), std::string::npos);
}

TEST(FontFile, WhatIsNoKnownFontIsLeftToTheFontLibrary) {
    EXPECT_EQ(fontFault("this is not a font file at all", 30), "");
    const fs::path dir = fs::temp_directory_path() / "escape-font-file-test";
    fs::create_directories(dir);
    EXPECT_EQ(fontFileFault(dir / "missing.otf"), "it cannot be read");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
