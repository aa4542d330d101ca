#pragma once
// The desktop's answers to what a phone would know, as plain rules: which addresses go to the
// browser, the language code from a system locale, whether the network counts as reachable.
#include <string>

namespace engine {

// Web addresses only (http or https, with something after the scheme), with no spaces or control
// characters.
bool browsableUrl(const std::string& address);
// "ja" from "ja", "ja_JP" or "JA-jp"; "en" for anything that is not a two-letter code (a
// three-letter code's first two letters would name another language).
std::string languageCode(const char* locale);
// The network counts as reachable unless the setting or the environment says "off" ("0", "false",
// "no" alike); the environment, when set, wins. Either may be null.
bool networkOn(const char* setting, const char* environment);

}  // namespace engine
