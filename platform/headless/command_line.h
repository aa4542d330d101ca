#pragma once
// The command line of the game and of the tools that drive it: each option at most once, and every
// value given and non-empty. A repeated option or an empty value is refused, never settled silently:
// an empty folder would fall back to the player's own saves.
#include <map>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct OptionSpec {
    const char* name;  // "--prefs"
    bool takesValue;
};

class CommandLine {
public:
    CommandLine(int argc, const char* const* argv, std::span<const OptionSpec> options);

    // What was wrong with the command line (the first fault), or empty when it reads.
    const std::string& error() const { return error_; }
    bool has(const std::string& name) const { return given_.count(name) != 0; }
    // The option's value, or `fallback` when it was not given.
    std::string value(const std::string& name, const std::string& fallback = "") const;

private:
    std::map<std::string, std::string> given_;
    std::string error_;
};

// A whole number written as plain digits (no sign, no spaces, no exponent) from `low` to `high`.
std::optional<unsigned long long> wholeNumber(const std::string& word, unsigned long long low, unsigned long long high);
// A decimal number without exponent (digits, a point, a leading minus) from `low` to `high`.
std::optional<double> decimalNumber(const std::string& word, double low, double high);

}  // namespace engine
