#pragma once
// Play scripts: one command a line, checked whole before anything runs.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct ScriptLine {
    int number = 0;
    std::string text;                // the line as written
    std::vector<std::string> words;  // split on single spaces
    // The rest of the line after the first `n` words and their single separating spaces.
    std::string restAfter(std::size_t n) const;
};

struct ScriptError : std::runtime_error {
    int line;
    ScriptError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
};

// The largest script read: hundreds of times any written or recorded one, small enough to check whole.
inline constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

// Reads a script file (a regular file of at most kMaxScriptBytes) into `text`; the reason when not.
std::optional<std::string> readScriptFile(const std::filesystem::path& file, std::string& text);

// Throws ScriptError for the first malformed line.
std::vector<ScriptLine> parseScript(const std::string& text);

bool parseNumber(const std::string& word, double& out);
bool parseInt(const std::string& word, long long& out);

}  // namespace engine
