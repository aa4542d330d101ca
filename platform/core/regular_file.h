#pragma once
// Reading a whole file that input names (a play script, a guide, the preference file): only a
// regular file is read, and only up to a bound. A pipe would block the open, a device may never end
// and a folder reads as nothing; none of them is taken for an empty file.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct FileProblem {
    enum class Kind { NotRegular, TooLarge, Unreadable };
    Kind kind;
    // What the file is ("a pipe") for NotRegular; the system's reason for Unreadable.
    std::string detail;
    // "not a regular file (a pipe)", "larger than N bytes", "cannot be read (reason)".
    std::string describe(std::size_t maxBytes) const;
};

// Reads the file into `text`, or says why not. Never blocks on a pipe, also one swapped in after the
// look, and stops reading a file that grows past `maxBytes` while it is read.
std::optional<FileProblem> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& text);

}  // namespace engine
