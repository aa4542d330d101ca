#pragma once
// Input repeated in an error line is cut to a length a terminal or a log can take, and its control
// characters are escaped: a huge word or a binary file cannot flood or garble the line.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// How many characters of input an error line shows before it cuts; a path, which is worth seeing
// whole, is given more.
inline constexpr std::size_t kShownChars = 80;
inline constexpr std::size_t kShownPathChars = 1024;

// `text` between double quotes, as printable() shows it; a cut text ends `"..." (N bytes)`.
std::string quote(std::string_view text);

// `text` with backslashes, double quotes and control characters escaped (\n, \t, \r, \xNN, \uNNNN)
// and bytes that are not UTF-8 shown as \xNN; past `maxChars` characters it stops with
// "... (N bytes)". For messages that hold input already (a library's own).
std::string printable(std::string_view text, std::size_t maxChars = kShownChars);

// A path that input gave (a command line's, an include's), unquoted, up to kShownPathChars.
std::string printablePath(const std::filesystem::path& path);

}  // namespace engine
