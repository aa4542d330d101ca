/*
 * Shortens the JSON library's messages and finds which named object a failed parse was in. A parse
 * callback keeps a stack of the open containers; what is left on it when the parser throws is
 * searched from the inside out.
 */
#include "platform/core/json_error.h"

#include <vector>

#include "platform/core/quote.h"

namespace engine {

std::string jsonReason(const nlohmann::json::exception& e) { return printable(e.what(), 3 * kShownChars); }

std::string objectWhereParseStops(const std::string& text) {
    using Event = nlohmann::json::parse_event_t;
    // The lists and objects open at this point of the parse; the depth the library gives is theirs.
    struct Open {
        bool isObject;
        bool nameNext;
        std::string name;
    };
    std::vector<Open> open;
    auto track = [&open](int depth, Event event, nlohmann::json& parsed) {
        // A key or value directly inside the outermost container comes with depth 1, when one
        // entry is on the stack.
        const bool here = !open.empty() && depth == static_cast<int>(open.size());
        if (event == Event::object_start || event == Event::array_start) {
            open.push_back(Open{event == Event::object_start, false, ""});
        } else if (event == Event::object_end || event == Event::array_end) {
            if (!open.empty()) open.pop_back();
        } else if (event == Event::key && here) {
            // Set afresh at every key, so a "name" holding a list or an object does not mark the
            // next key's value as the name.
            open.back().nameNext = parsed == "name";
        } else if (event == Event::value && here && open.back().isObject && open.back().nameNext) {
            if (parsed.is_string()) open.back().name = parsed.get<std::string>();
            open.back().nameNext = false;
        }
        return true;
    };
    try {
        const nlohmann::json parsed = nlohmann::json::parse(text, track);
    } catch (const nlohmann::json::exception&) {
    }
    // An unnamed inner container falls back to the one around it.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (!it->name.empty()) return it->name;
    return "";
}

}  // namespace engine
