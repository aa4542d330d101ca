#pragma once
// A font file looked over before the font library opens it: every table its directory lists lies
// inside the file. The font library opens a cut font as long as the tables it needs first are
// there, and the text then lacks what was lost; a cut shows here.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Why the font is not whole, from `head` (the file's first bytes, as many as there are up to
// kFontHeadBytes) and the file's size; empty when it is, or when the head is of a kind or shape
// this does not know (the font library then has its say).
inline constexpr std::size_t kFontHeadBytes = 64 * 1024;
std::string fontFault(std::string_view head, std::uint64_t fileSize);
std::string fontFileFault(const std::filesystem::path& file);

}  // namespace engine
