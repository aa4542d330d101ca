// The play-script reader on any text: it accepts the script or names the malformed line, and every
// line it accepts belongs to a word of the table and fits its shape when checked again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/script.h"
#include "platform/headless/script_word.h"
#include "tests/fuzz/fuzz_support.h"

using fuzz_support::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::ScriptLine> lines;
    try {
        lines = engine::parseScript(text);
    } catch (const engine::ScriptError& e) {
        require(e.line >= 1, "a malformed line has a number");
        return 0;
    }
    for (const engine::ScriptLine& line : lines) {
        const engine::ScriptWord* row = engine::findWord(line.words);
        require(row != nullptr, "an accepted line names a word of the table");
        engine::checkWords(*row, line);
        for (std::size_t n = 0; n <= line.words.size(); ++n) (void)line.restAfter(n);
    }
    return 0;
}
