/*
 * Sorts program arguments into options by a table of specs, and reads words as range-checked
 * numbers. The constructor stops at the first fault and keeps its text in error_, while options
 * taken before it stay in given_, so callers look at error() before using value(). The number
 * readers answer nothing for a word they cannot use in full.
 */
#include "platform/headless/command_line.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/quote.h"

namespace engine {

CommandLine::CommandLine(int argc, const char* const* argv, std::span<const OptionSpec> options) {
    for (int i = 1; i < argc && error_.empty(); ++i) {
        const std::string name = argv[i];
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& o : options)
            if (name == o.name) spec = &o;
        if (!spec) {
            error_ = "unknown argument " + quote(name);
        } else if (given_.count(name)) {
            error_ = name + " is given twice";
        } else if (!spec->takesValue) {
            // Enters an empty string, so has() is true and value() answers that, not its fallback.
            given_[name];
        } else if (i + 1 >= argc) {
            error_ = name + " needs a value";
        } else if (*argv[i + 1] == '\0') {
            error_ = name + " needs a value, not an empty one";
        } else {
            // Steps past the value, which is taken even when it looks like an option.
            given_[name] = argv[++i];
        }
    }
}

std::string CommandLine::value(const std::string& name, const std::string& fallback) const {
    auto it = given_.find(name);
    return it == given_.end() ? fallback : it->second;
}

std::optional<unsigned long long> wholeNumber(const std::string& word, unsigned long long low,
                                              unsigned long long high) {
    unsigned long long n = 0;
    const char* end = word.data() + word.size();
    const auto [at, ec] = std::from_chars(word.data(), end, n);
    // from_chars stops at the first non-digit, so 12a leaves at short of end.
    if (word.empty() || ec != std::errc() || at != end || n < low || n > high) return std::nullopt;
    return n;
}

std::optional<double> decimalNumber(const std::string& word, double low, double high) {
    // Digits, one point and a leading minus only: strtod alone would also take spaces, "inf" and hex.
    if (word.empty() || word.find_first_not_of("0123456789.-") != std::string::npos) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double d = std::strtod(word.c_str(), &end);
    // 1-2 passes the character test, but strtod stops after the 1.
    if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(d) || d < low || d > high)
        return std::nullopt;
    return d;
}

}  // namespace engine
