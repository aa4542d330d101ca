#pragma once
// One row per word of the script language: the words that name it, the shape of the words after
// them (checked for the whole script before anything runs), and the harness's function that runs it.
#include <string>
#include <vector>

#include "platform/headless/harness.h"
#include "platform/headless/script.h"

namespace engine {

struct ScriptWord {
    enum class Kind {
        Setting,      // runs before `start` too, without starting the game
        Command,      // starts the game first when it has not started
        Expectation,  // counted in "N passed, M failed"
    };
    const char* command;
    const char* sub;  // the second word of `set` and `expect`; empty for the others
    // The words that follow, one code each:
    //   W a word        OP TYPE.OP        T the rest of the line, not empty (last)
    //   B 0 or 1        I an integer of 32 bits        C a count or index, 0 to 2^31-1
    //   F frames, 0 to 1,000,000          N a number within +-1e9
    //   D a frame time, 0.001 to 10 s     S seconds of game time, 0 to 3600
    //   a|b one of these (codes or literal words)       X+|none one or more X, or "none" (last)
    //   [X] an optional last word
    const char* args;
    Kind kind;
    Harness::Outcome (Harness::*run)(const ScriptLine&);
};

// The row of a line's words; null when the words name nothing.
const ScriptWord* findWord(const std::vector<std::string>& words);
// Throws ScriptError when the words after the command do not fit the row's shape.
void checkWords(const ScriptWord& row, const ScriptLine& line);

}  // namespace engine
