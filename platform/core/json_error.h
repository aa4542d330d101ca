#pragma once
// Errors of the JSON library in a scene file, told the way the loaders tell their own: the file, the
// object, and the reason cut like any input.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The library's message repeats input (the token it stopped at): shown cut and escaped.
std::string jsonReason(const nlohmann::json::exception& e);

// The name of the innermost object that had given its "name" before parsing `text` stopped, or
// empty. The text is parsed a second time to find it: for the error path only.
std::string objectWhereParseStops(const std::string& text);

}  // namespace engine
