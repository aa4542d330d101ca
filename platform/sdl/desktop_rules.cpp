/*
 * Stateless string checks that lowercase what they compare, so letter case never matters.
 */
#include "platform/sdl/desktop_rules.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool saysOff(const char* value) {
    std::string v = lower(value);
    return v == "off" || v == "0" || v == "false" || v == "no";
}

}  // namespace

bool browsableUrl(const std::string& address) {
    std::string start = lower(address.substr(0, 8));
    std::size_t prefix = start.rfind("https://", 0) == 0 ? 8 : start.rfind("http://", 0) == 0 ? 7 : 0;
    if (prefix == 0 || address.size() == prefix) return false;
    return std::none_of(address.begin(), address.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

std::string languageCode(const char* locale) {
    if (!locale || !std::isalpha(static_cast<unsigned char>(locale[0])) ||
        !std::isalpha(static_cast<unsigned char>(locale[1])))
        return "en";
    // Read only after two letters, so at worst this is the terminating null; "jpn" gives "en".
    if (std::isalpha(static_cast<unsigned char>(locale[2]))) return "en";
    return lower(std::string(locale, 2));
}

bool networkOn(const char* setting, const char* environment) {
    // An empty environment value counts as unset and leaves the choice to the setting, while any
    // other that is not an off word overrides a setting of "off".
    if (environment && *environment) return !saysOff(environment);
    return !(setting && saysOff(setting));
}

}  // namespace engine
