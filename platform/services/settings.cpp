/*
 * Reads one flat JSON object of texts into a map and looks values up by key, with faults thrown as
 * std::runtime_error.
 */
#include "platform/services/settings.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/json_error.h"
#include "platform/core/quote.h"

namespace engine {

Settings Settings::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the settings file");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        // The parser's own exception does not name the file, so it is rethrown with the path in
        // front.
        throw std::runtime_error(file.string() + ": not valid JSON: " + jsonReason(e));
    }
    if (!j.is_object()) throw std::runtime_error(file.string() + ": the settings are one JSON object");
    Settings s;
    for (auto& [key, value] : j.items()) {
        // Numbers and booleans are refused, not converted: "7" in quotes loads, a bare 7 throws.
        if (!value.is_string()) throw std::runtime_error(file.string() + ": setting " + quote(key) + " is not a text");
        s.values_[key] = value.get<std::string>();
    }
    return s;
}

// The reference points into the map, so a later set of the same key changes what it reads.
const std::string& Settings::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) throw std::runtime_error("no setting " + quote(key));
    return it->second;
}

}  // namespace engine
