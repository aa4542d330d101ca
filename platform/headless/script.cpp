#include "platform/headless/script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace engine {
namespace {

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

void need(bool ok, const ScriptLine& l, const std::string& why) {
    if (!ok) throw ScriptError(l.number, why);
}

void number(const ScriptLine& l, std::size_t i, const char* what) {
    double d;
    need(i < l.words.size() && parseNumber(l.words[i], d), l, std::string("expected ") + what);
}

void integer(const ScriptLine& l, std::size_t i, const char* what) {
    long long n;
    need(i < l.words.size() && parseInt(l.words[i], n), l, std::string("expected ") + what);
}

void zeroOrOne(const ScriptLine& l, std::size_t i) {
    need(i < l.words.size() && (l.words[i] == "0" || l.words[i] == "1"), l, "expected 0 or 1");
}

void count(const ScriptLine& l, std::size_t n) {
    need(l.words.size() == n, l, "expected " + std::to_string(n - 1) + " word(s) after \"" + l.words[0] + "\"");
}

void oneOf(const ScriptLine& l, std::size_t i, std::set<std::string> allowed, const char* what) {
    need(i < l.words.size() && allowed.count(l.words[i]), l, std::string("expected ") + what);
}

void checkExpect(const ScriptLine& l) {
    need(l.words.size() >= 2, l, "expect what?");
    const std::string& kind = l.words[1];
    auto textAfter = [&](std::size_t n) { need(l.words.size() > n, l, "expected a text"); };
    if (kind == "scene") count(l, 3);
    else if (kind == "component" || kind == "exists" || kind == "active" || kind == "drawn" || kind == "playing" ||
             kind == "quit" || kind == "fullscreen" || kind == "bound" || kind == "adshown") {
        std::size_t n = (kind == "quit" || kind == "fullscreen") ? 3 : 4;
        count(l, n);
        zeroOrOne(l, n - 1);
        if (kind == "adshown") oneOf(l, 2, {"opening", "return"}, "opening or return");
    } else if (kind == "flag" || kind == "consent") {
        count(l, 4);
        integer(l, 2, "a flag number");
        zeroOrOne(l, 3);
    } else if (kind == "flags") {
        need(l.words.size() >= 3, l, "expected flag numbers or none");
        if (!(l.words.size() == 3 && l.words[2] == "none"))
            for (std::size_t i = 2; i < l.words.size(); ++i) integer(l, i, "a flag number");
    } else if (kind == "pref") {
        count(l, 4);
        if (l.words[3] != "absent") integer(l, 3, "an integer or absent");
    } else if (kind == "view") {
        count(l, 3);
        integer(l, 2, "a view number");
    } else if (kind == "page") {
        count(l, 3);
        if (l.words[2] != "closed") integer(l, 2, "a page number or closed");
    } else if (kind == "x" || kind == "rotation" || kind == "slider" || kind == "volume") {
        count(l, 4);
        number(l, 3, "a number");
    } else if (kind == "pos") {
        count(l, 6);
        for (std::size_t i = 3; i < 6; ++i) number(l, i, "a number");
    } else if (kind == "shows") {
        count(l, 4);
    } else if (kind == "label") {
        textAfter(2);
        need(l.text.size() > l.words[0].size() + l.words[1].size() + l.words[2].size() + 2, l, "expected a text");
    } else if (kind == "fontsize") {
        count(l, 4);
        integer(l, 3, "a font size");
    } else if (kind == "sounds") {
        need(l.words.size() >= 3, l, "expected sound numbers or none");
        if (!(l.words.size() == 3 && l.words[2] == "none"))
            for (std::size_t i = 2; i < l.words.size(); ++i) integer(l, i, "a sound number");
    } else if (kind == "fade") {
        count(l, 3);
        if (l.words[2] != "none") number(l, 2, "an opacity or none");
    } else if (kind == "url") {
        count(l, 3);
    } else if (kind == "log") {
        textAfter(1);
    } else if (kind == "banner") {
        count(l, 4);
        oneOf(l, 2, {"top", "bottom"}, "top or bottom");
        oneOf(l, 3, {"none", "shown", "hidden", "destroyed"}, "none, shown, hidden or destroyed");
    } else if (kind == "bannershow") {
        count(l, 4);
        oneOf(l, 2, {"top", "bottom"}, "top or bottom");
        integer(l, 3, "a count");
    } else if (kind == "request") {
        count(l, 4);
        oneOf(l, 2, {"top", "bottom", "opening", "return"}, "top, bottom, opening or return");
        oneOf(l, 3, {"plain", "npa", "none"}, "plain, npa or none");
    } else if (kind == "video") {
        count(l, 3);
        oneOf(l, 2, {"maio", "video2", "none"}, "maio, video2 or none");
    } else {
        throw ScriptError(l.number, "unknown expectation \"" + kind + "\"");
    }
}

void checkCommand(const ScriptLine& l) {
    const std::string& c = l.words[0];
    if (c == "set") {
        need(l.words.size() >= 3, l, "set what?");
        const std::string& what = l.words[1];
        if (what == "dt") {
            count(l, 3);
            double d;
            need(parseNumber(l.words[2], d) && d > 0, l, "the frame time is a number of seconds above 0");
        } else if (what == "language") count(l, 3);
        else if (what == "model") need(l.text.size() > 10, l, "expected a model name");
        else if (what == "android") { count(l, 3); zeroOrOne(l, 2); }
        else if (what == "network") { count(l, 3); oneOf(l, 2, {"on", "off"}, "on or off"); }
        else if (what == "admob") { count(l, 3); oneOf(l, 2, {"fill", "nofill"}, "fill or nofill"); }
        else if (what == "maio" || what == "video2") { count(l, 3); oneOf(l, 2, {"ready", "none"}, "ready or none"); }
        else throw ScriptError(l.number, "unknown setting \"" + what + "\"");
    } else if (c == "pref") {
        count(l, 3);
        integer(l, 2, "an integer");
    } else if (c == "start" || c == "background" || c == "foreground" || c == "forget" || c == "dump") {
        count(l, 1);
    } else if (c == "frames") {
        count(l, 2);
        long long n;
        need(parseInt(l.words[1], n) && n >= 0, l, "expected a number of frames");
    } else if (c == "wait") {
        count(l, 2);
        double d;
        need(parseNumber(l.words[1], d) && d >= 0, l, "expected seconds");
    } else if (c == "call") {
        need(l.words.size() == 2 || l.words.size() == 3, l, "call TYPE.OP [ARG]");
        need(l.words[1].find('.') != std::string::npos, l, "call TYPE.OP [ARG]");
        if (l.words.size() == 3) number(l, 2, "a number");
    } else if (c == "tap") {
        count(l, 2);
    } else if (c == "click") {
        count(l, 3);
        number(l, 1, "x");
        number(l, 2, "y");
    } else if (c == "select") {
        count(l, 3);
        integer(l, 2, "an option index");
    } else if (c == "slide") {
        count(l, 3);
        number(l, 2, "a value");
    } else if (c == "key") {
        count(l, 2);
        oneOf(l, 1, {"back"}, "back");
    } else if (c == "ad") {
        count(l, 2);
        oneOf(l, 1, {"close"}, "close");
    } else if (c == "screenshot") {
        count(l, 2);
    } else if (c == "expect") {
        checkExpect(l);
    } else {
        throw ScriptError(l.number, "unknown command \"" + c + "\"");
    }
}

}  // namespace

std::string ScriptLine::restAfter(std::size_t n) const {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        while (pos < text.size() && text[pos] != ' ') ++pos;
    }
    // Exactly one separating space; what follows is kept as it stands.
    if (pos < text.size()) ++pos;
    return text.substr(pos);
}

bool parseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return errno == 0 && end == word.c_str() + word.size() && std::isfinite(out);
}

bool parseInt(const std::string& word, long long& out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(word.c_str(), &end, 10);
    return errno == 0 && end == word.c_str() + word.size();
}

std::vector<ScriptLine> parseScript(const std::string& text) {
    std::vector<ScriptLine> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.empty() || raw[0] == '#' || raw.find_first_not_of(" \t") == std::string::npos) continue;
        ScriptLine l{number, raw, splitWords(raw)};
        checkCommand(l);
        lines.push_back(std::move(l));
    }
    return lines;
}

}  // namespace engine
