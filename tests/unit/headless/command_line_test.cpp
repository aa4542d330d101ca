// Command lines: each option once, every value given and non-empty; numbers are whole words in range.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/headless/command_line.h"

namespace {

// Checks the headless command line reader through tables. Each row of kLines becomes an argv that
// is read against kOptions, and its error text is compared whole; another line that reads well is
// asked for its flag, its value and a fallback. The rows of kNumbers go through both number
// readers, so one word shows where the whole and the decimal range part.
constexpr engine::OptionSpec kOptions[] = {{"--trace", false}, {"--prefs", true}, {"--seed", true}};

struct Line {
    std::vector<const char*> args;
    const char* error;  // "" when the line reads
};

const Line kLines[] = {
    {{}, ""},
    {{"--prefs", "dir", "--trace"}, ""},
    {{"--prefs", "--trace"}, ""},  // a value is taken as it stands
    {{"--prefs", ""}, "--prefs needs a value, not an empty one"},
    {{"--prefs"}, "--prefs needs a value"},
    {{"--prefs", "a", "--prefs", "b"}, "--prefs is given twice"},
    {{"--trace", "--trace"}, "--trace is given twice"},
    {{"--prefs", "a", "--color"}, "unknown argument \"--color\""},
    {{"dir"}, "unknown argument \"dir\""},
};

TEST(CommandLine, RefusesEmptyValuesRepeatsAndUnknownArguments) {
    for (const Line& c : kLines) {
        // The reader does not report argv[0], so a program name has to come first; without it the
        // row's own first argument would be skipped.
        std::vector<const char*> argv{"program"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const engine::CommandLine line(static_cast<int>(argv.size()), argv.data(), kOptions);
        // The first argument only labels a failure. The empty row has none, and reading args[0]
        // there would go out of bounds.
        EXPECT_EQ(line.error(), c.error) << (c.args.empty() ? "" : c.args[0]);
    }
}

TEST(CommandLine, GivesTheValuesAndTheFallback) {
    const char* argv[] = {"program", "--seed", "7", "--trace"};
    const engine::CommandLine line(4, argv, kOptions);
    EXPECT_TRUE(line.has("--trace"));
    EXPECT_FALSE(line.has("--prefs"));
    EXPECT_EQ(line.value("--seed"), "7");
    EXPECT_EQ(line.value("--prefs", "home"), "home");
}

// nullopt means the reader refuses the word. "0" lies below the whole range yet begins the decimal
// one, and 4294967296 is one past the whole limit.
struct Number {
    const char* word;
    std::optional<unsigned long long> whole;  // from 1 to 4294967295
    std::optional<double> decimal;            // from 0 to 1
};

const Number kNumbers[] = {
    {"1", 1, 1.0},
    {"0", std::nullopt, 0.0},
    {"4294967295", 4294967295ull, std::nullopt},
    {"4294967296", std::nullopt, std::nullopt},
    {"99999999999999999999", std::nullopt, std::nullopt},
    {"0.25", std::nullopt, 0.25},
    {"abc", std::nullopt, std::nullopt},
    {"many", std::nullopt, std::nullopt},
    {"1e9", std::nullopt, std::nullopt},
    {"12abc", std::nullopt, std::nullopt},
    {"-1", std::nullopt, std::nullopt},
    {"+1", std::nullopt, std::nullopt},
    {" 1", std::nullopt, std::nullopt},
    {"0x1", std::nullopt, std::nullopt},
    {"1.2.3", std::nullopt, std::nullopt},
    {"inf", std::nullopt, std::nullopt},
    {"", std::nullopt, std::nullopt},
};

TEST(CommandLine, NumbersAreWholeWordsInRange) {
    for (const Number& c : kNumbers) {
        EXPECT_EQ(engine::wholeNumber(c.word, 1, 4294967295ull), c.whole) << c.word;
        EXPECT_EQ(engine::decimalNumber(c.word, 0, 1), c.decimal) << c.word;
    }
}

}  // namespace
