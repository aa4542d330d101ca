#pragma once
// Files a play script writes (screenshots): only inside one output folder, whole or not at all.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The file that `name` (relative, no "..") names inside `root`, with its folders made inside
// `root`; false with a reason when the name would lead outside it.
bool outputPath(const std::filesystem::path& root, const std::string& name, std::filesystem::path& file,
                std::string& error);

// Writes `bytes` to a temporary file beside `file`, flushes it to disk and renames it over `file`:
// readers see the old file or the whole new one. False with a reason, leaving nothing behind.
bool writeWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace engine
