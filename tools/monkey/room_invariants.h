#pragma once
// What must hold after every frame of the game, whatever the player did: checked by the monkey.
#include <string>
#include <vector>

namespace monkey {

// The broken rules of the frame just run (empty when all hold). Outside the room only the
// selection flags are checked.
std::vector<std::string> brokenRules();

// Whether an error line is one the game is meant to write (a missing service's "...is nothing").
bool expectedErrorLine(const std::string& line);

}  // namespace monkey
