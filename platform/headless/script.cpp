/*
 * Turns the text of a play script into lines whose shape has been checked. parseScript numbers and
 * splits the lines, checkCommand finds the row for a line's words, and checkWords holds the words
 * after the command against the row's codes, with fitsCode judging one word at a time. The first
 * mismatch throws a ScriptError carrying the line number, so a returned list holds only lines that
 * passed.
 */
#include "platform/headless/script.h"

#include "platform/core/quote.h"
#include "platform/core/regular_file.h"
#include "platform/headless/script_word.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {
namespace {

// Runs of spaces give no empty words. A tab does not separate; it stays part of its word.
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

// Every number a script gives lands in the game's 32-bit floats and integers or in frame counts:
// each kind has a range that nothing downstream can overflow, divide by zero or run forever on.
struct NumberKind {
    char code;
    bool integer;
    double low, high;
    const char* what;
};

constexpr NumberKind kNumberKinds[] = {
    {'I', true, -2147483648.0, 2147483647.0, "an integer from -2147483648 to 2147483647"},
    {'C', true, 0, 2147483647.0, "a count from 0 to 2147483647"},
    {'F', true, 0, 1000000, "a number of frames from 0 to 1000000"},
    {'N', false, -1e9, 1e9, "a number from -1e9 to 1e9"},
    {'D', false, 0.001, 10, "a frame time from 0.001 to 10 seconds"},
    {'S', false, 0, 3600, "seconds from 0 to 3600"},
};

// Null for letters that are not numbers, such as W or B, which fitsCode then handles itself.
const NumberKind* numberKind(const std::string& code) {
    if (code.size() != 1) return nullptr;
    for (const NumberKind& k : kNumberKinds)
        if (k.code == code[0]) return &k;
    return nullptr;
}

bool fits(const NumberKind& k, const std::string& word) {
    if (k.integer) {
        long long n;
        return parseInt(word, n) && n >= k.low && n <= k.high;
    }
    double d;
    return parseNumber(word, d) && d >= k.low && d <= k.high;
}

// Keeps empty parts, unlike splitWords: even an empty text gives one empty part, which is why
// checkWords tests for empty `args` before splitting.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == sep) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// Whether one word fits one code; `what` says what was expected.
bool fitsCode(const std::string& code, const std::string& word, std::string& what) {
    if (const NumberKind* k = numberKind(code)) {
        what = k->what;
        return fits(*k, word);
    }
    if (code == "W") {
        what = "a word";
        return true;
    }
    if (code == "B") {
        what = "0 or 1";
        return word == "0" || word == "1";
    }
    if (code == "OP") {
        what = "TYPE.OP";
        auto dot = word.find('.');
        // Both sides of the first dot need at least one character: "A.b" fits, ".b" and "A." do
        // not.
        return dot != std::string::npos && dot > 0 && dot + 1 < word.size();
    }
    // A code without a bar that reached this point is a literal word and must match exactly.
    std::vector<std::string> alternatives = split(code, '|');
    if (alternatives.size() == 1) {
        what = code;
        return word == code;
    }
    std::vector<std::string> said;
    bool ok = false;
    // The loop goes on after a match, since `what` has to name every alternative: three of them
    // read as "x, y or z", and "B|none" as "0 or 1 or none".
    for (const std::string& a : alternatives) {
        std::string w;
        if (fitsCode(a, word, w)) ok = true;
        said.push_back(w);
    }
    what.clear();
    for (std::size_t i = 0; i < said.size(); ++i)
        what += (i == 0 ? "" : i + 1 == said.size() ? " or " : ", ") + said[i];
    return ok;
}

}  // namespace

// Walks the codes and the line's words side by side, with `at` as the index of the next unread
// word. The row must be the one for this line, because words[1] is read without a check when the
// row has a second word.
void checkWords(const ScriptWord& row, const ScriptLine& l) {
    const std::size_t first = *row.sub ? 2 : 1;
    const std::vector<std::string> codes = *row.args ? split(row.args, ' ') : std::vector<std::string>{};
    std::size_t at = first;
    const std::string named = *row.sub ? l.words[0] + " " + l.words[1] : l.words[0];
    for (std::size_t i = 0; i < codes.size(); ++i) {
        std::string code = codes[i];
        std::string what;
        // A text takes the rest of the line, so codes after it would not be looked at.
        if (code == "T") {
            need(!l.restAfter(at).empty(), l, "expected a text after \"" + named + "\"");
            return;
        }
        // An optional word may be absent, which ends the check with success; when present it is
        // checked like the bare code within the brackets.
        if (code.size() > 2 && code.front() == '[' && code.back() == ']') {
            if (at == l.words.size()) return;
            code = code.substr(1, code.size() - 2);
        }
        // "I+|none" splits into "I" and "none". The single word counts only when it stands alone:
        // "none" and "3 4" pass, "3 none" fails at its second word.
        if (auto plus = code.find("+|"); plus != std::string::npos) {
            // One or more of a kind, or the single word after the bar.
            const std::string each = code.substr(0, plus), alone = code.substr(plus + 2);
            need(at < l.words.size(), l, "expected " + alone + " or a list after \"" + named + "\"");
            if (l.words.size() == at + 1 && l.words[at] == alone) return;
            for (; at < l.words.size(); ++at) {
                const bool ok = fitsCode(each, l.words[at], what);
                need(ok, l, "expected " + what + " or " + alone + ", not " + quote(l.words[at]));
            }
            return;
        }
        need(at < l.words.size(), l,
             "expected " + std::to_string(codes.size()) + " word(s) after \"" + named + "\"");
        const bool ok = fitsCode(code, l.words[at], what);
        need(ok, l, "expected " + what + ", not " + quote(l.words[at]));
        ++at;
    }
    // Words left over after the last code are an error as well.
    need(at == l.words.size(), l,
         "expected " + std::to_string(codes.size()) + " word(s) after \"" + named + "\"");
}

namespace {

void checkCommand(const ScriptLine& l) {
    if (const ScriptWord* row = findWord(l.words)) {
        checkWords(*row, l);
        return;
    }
    // No row matched, so what follows only picks the most helpful message.
    const std::string& c = l.words[0];
    if (c == "set" || c == "expect") {
        need(l.words.size() >= 2, l, c + " what?");
        throw ScriptError(l.number,
                          std::string(c == "set" ? "unknown setting " : "unknown expectation ") + quote(l.words[1]));
    }
    throw ScriptError(l.number, "unknown command " + quote(c));
}

}  // namespace

// Leading spaces before each counted word are skipped, but just one space after the last. For "say
// hi" and n = 1 the result is " hi"; when the line has no more than `n` words it is empty.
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
    // strtod sets errno on an error but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The end check refuses trailing characters as in "5x", and isfinite refuses "inf" and "nan",
    // which strtod accepts.
    return errno == 0 && end == word.c_str() + word.size() && std::isfinite(out);
}

bool parseInt(const std::string& word, long long& out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(word.c_str(), &end, 10);
    // strtoll clamps a number that is too large and sets errno, so the clamped value is not taken
    // for the real one.
    return errno == 0 && end == word.c_str() + word.size();
}

std::optional<std::string> readScriptFile(const std::filesystem::path& file, std::string& text) {
    if (std::optional<FileProblem> problem = readRegularFile(file, kMaxScriptBytes, text))
        return problem->describe(kMaxScriptBytes);
    return std::nullopt;
}

std::vector<ScriptLine> parseScript(const std::string& text) {
    std::vector<ScriptLine> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Skipped lines are counted too, so that an error names the line an editor shows.
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // A '#' starts a comment only in the first column.
        if (raw.empty() || raw[0] == '#' || raw.find_first_not_of(" \t") == std::string::npos) continue;
        ScriptLine l{number, raw, splitWords(raw)};
        checkCommand(l);
        lines.push_back(std::move(l));
    }
    return lines;
}

}  // namespace engine
