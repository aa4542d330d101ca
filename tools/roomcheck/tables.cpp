/*
 * Reads the game's tables from JSON into a Tables value and answers small questions about its
 * pages and flag names. readTables opens the file and parse hands each section to its own
 * converter. Rules, locks and sequences are built as the game's own types and put to the game's
 * own validity checks, so numbers those refuse stop the read. Errors travel up as exceptions, and
 * readTables puts the file's name in front.
 */
#include "tools/roomcheck/tables.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace roomcheck {
namespace {

using nlohmann::json;
namespace rules = game::rules;

// A damaged table must not make the checker ask for memory without end.
constexpr int kMaxBeds = 64;

// An unknown word throws, so a misspelt effect cannot pass as no effect.
rules::Do effectKind(const std::string& s) {
    if (s == "set") return rules::Do::Set;
    if (s == "clear") return rules::Do::Clear;
    if (s == "sound") return rules::Do::Sound;
    if (s == "view") return rules::Do::View;
    if (s == "page") return rules::Do::Page;
    if (s == "hideWaku") return rules::Do::HideWaku;
    throw std::runtime_error("unknown effect \"" + s + "\"");
}

rules::Effect effect(const json& j) { return {effectKind(j.at("do").get<std::string>()), j.at("n").get<int>()}; }

rules::Test test(const json& j) {
    int flag = j.at("flag").get<int>();
    return j.at("set").get<bool>() ? rules::on(flag) : rules::off(flag);
}

// Must run before a list is copied into the game's fixed arrays, as the loops there go by the
// list's own size. A list of exactly the limit passes.
void tooMany(const std::string& what, const json& list, std::size_t most) {
    if (list.size() > most)
        throw std::runtime_error(what + ": " + std::to_string(list.size()) + " where the game holds " + std::to_string(most));
}

// Slots past the listed tests and effects keep their defaults. A branch without "when" gets no
// tests and serves as the otherwise branch.
rules::Branch branch(const std::string& name, const json& b) {
    rules::Branch out;
    if (b.contains("when")) {
        out.when.anyOf = b.at("when").value("any", false);
        const json& tests = b.at("when").at("tests");
        tooMany("rule " + name + ": tests of a branch", tests, rules::kMaxTests);
        for (std::size_t i = 0; i < tests.size(); ++i) out.when.tests[i] = test(tests.at(i));
    }
    const json then = b.value("then", json::array());
    tooMany("rule " + name + ": effects of a branch", then, rules::kMaxEffects);
    for (std::size_t i = 0; i < then.size(); ++i) out.then[i] = effect(then.at(i));
    return out;
}

// A list whose branches all test something does nothing when none holds, as the game's rule does
// with an empty otherwise branch after them.
Rule rule(const json& r) {
    Rule out{r.value("component", "Moves"), r.at("op").get<std::string>(), {}};
    if (r.contains("first")) out.body.first = effect(r.at("first"));
    const json& branches = r.at("branches");
    tooMany("rule " + out.op + ": branches", branches, rules::kMaxBranches);
    for (std::size_t i = 0; i < branches.size(); ++i) out.body.branches[i] = branch(out.op, branches.at(i));
    // The checks get a copy that carries the name. It ends with this function, so no view of
    // out.op leaves with the result.
    rules::Rule named = out.body;
    named.op = out.op;
    // Asked before the general check, so this case gets a message with its branch count.
    if (rules::branchCount(named) == 0)
        throw std::runtime_error("rule " + out.op + ": " + std::to_string(branches.size()) +
                                 " branches that each test something leave no room for the otherwise branch");
    if (!rules::validRule(named))
        throw std::runtime_error("rule " + out.op + ": a number out of the game's ranges, or a branch after the otherwise branch");
    return out;
}

Lock lock(const json& l) {
    Lock out;
    out.component = l.at("component").get<std::string>();
    game::LockDesign& d = out.design;
    const json& ranges = l.at("ranges");
    const json& combination = l.at("combination");
    tooMany("lock " + out.component + ": dials", ranges, game::kMaxDials);
    if (combination.size() != ranges.size())
        throw std::runtime_error("lock " + out.component + ": the combination and the dials differ in count");
    d.dials = static_cast<int>(ranges.size());
    int pictures = 0;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        d.ranges[i] = {ranges.at(i).at(0).get<int>(), ranges.at(i).at(1).get<int>()};
        d.combination[i] = combination.at(i).get<int>();
        // The default is one more than the highest last picture of the dials: ranges 0..3 and 2..9
        // give max(4, 10) = 10. A "pictures" entry overrides it.
        pictures = std::max(pictures, d.ranges[i].last + 1);
    }
    d.pictures = l.value("pictures", pictures);
    if (l.contains("extra")) {
        const json& extra = l.at("extra");
        d.extra = extra.at("set").get<bool>() ? game::Extra::FlagSet : game::Extra::FlagClear;
        d.extraFlag = extra.at("flag").get<int>();
    }
    d.setsFlag = l.value("setsFlag", -1);
    d.view = l.at("view").get<int>();
    if (!game::validLock(d))
        throw std::runtime_error("lock " + out.component + ": its dials, combination or view lie out of the game's ranges");
    out.contents = l.value("contents", std::vector<int>{});
    // The contents are not part of the design, so validLock has not seen them and their range is
    // checked here.
    for (int f : out.contents)
        if (f < 0 || f > 255) throw std::runtime_error("lock " + out.component + ": contents flag " + std::to_string(f) + " is not 0..255");
    return out;
}

// The tables give a sequence's beds; its timetable hides them one by one, then ends it.
Sequence sequence(const json& s) {
    Sequence out{s.at("component").get<std::string>(), s.value("start", "Anime1"), s.value("finalOp", ""),
                 s.at("pendingFlag").get<int>(),       s.at("finalView").get<int>(),   s.at("beds").get<int>(),
                 {}};
    if (out.beds < 0 || out.beds > kMaxBeds)
        throw std::runtime_error("sequence " + out.component + ": " + std::to_string(out.beds) + " beds");
    // Three beds give steps at 1, 2 and 3 for beds 1, 2 and 3, then the ending step at 4 with bed
    // 0. No beds leave only the ending step, at 1.
    for (int b = 1; b <= out.beds; ++b) out.steps.push_back({"", static_cast<float>(b), b});
    out.steps.push_back({"", static_cast<float>(out.beds + 1), 0});
    // design() views out.steps, so it is asked only after the last push_back, which could move
    // them.
    if (!game::validSequence(out.design()))
        throw std::runtime_error("sequence " + out.component + ": its final view lies out of the game's range");
    return out;
}

// An entry takes one of two forms. With "hides" it lists several names under one flag and becomes
// one rule per name, without an "unless"; otherwise it gives a single name under fieldKey. The
// caller passes flagKey because the tables call their flag by different words.
std::vector<VisibilityRule> visibility(const json& j, const char* flagKey, const char* fieldKey) {
    std::vector<VisibilityRule> out;
    for (const json& r : j) {
        if (r.contains("hides")) {
            for (const json& name : r.at("hides")) out.push_back({name.get<std::string>(), r.at(flagKey).get<int>()});
            continue;
        }
        VisibilityRule v{r.at(fieldKey).get<std::string>(), r.at(flagKey).get<int>()};
        if (r.contains("unless")) v.unless = r.at("unless").get<int>();
        out.push_back(v);
    }
    return out;
}

// An absent section leaves its list empty or keeps the defaults Tables starts with. Inside a
// section, what is read with at() must be there, so "pages" cannot come without "perItem".
Tables parse(const json& j) {
    Tables t;
    for (const json& r : j.value("rules", json::array())) t.rules.push_back(rule(r));
    for (const json& e : j.value("endings", json::array()))
        t.endings.push_back({e.value("component", "Moves"), e.at("op").get<std::string>()});
    for (const json& l : j.value("locks", json::array())) t.locks.push_back(lock(l));
    for (const json& s : j.value("sequences", json::array())) t.sequences.push_back(sequence(s));
    if (j.contains("views")) {
        const json& v = j.at("views");
        t.viewCount = v.value("count", t.viewCount);
        t.viewSpacing = v.value("spacing", t.viewSpacing);
        t.roomPanel = v.value("panel", "PanelRooms");
    }
    if (j.contains("pages")) {
        const json& p = j.at("pages");
        t.pagesPerItem = p.at("perItem").get<std::vector<int>>();
        t.pageSpacing = p.value("spacing", t.pageSpacing);
        t.pageClosedX = p.value("closedX", t.pageClosedX);
        t.itemPanel = p.value("panel", "PanelItems");
    }
    for (const json& s : j.value("slots", json::array()))
        t.slots.push_back({s.at("item").get<int>(), s.at("held").get<int>(), s.at("selected").get<int>(),
                           s.at("usedUp").get<int>(), s.at("taken").get<int>(), s.at("firstPage").get<int>()});
    t.iconShowDel = visibility(j.value("iconShowDel", json::array()), "shownWhile", "field");
    t.itemIcon = visibility(j.value("itemIcon", json::array()), "hiddenOnce", "field");
    t.imageDel = visibility(j.value("imageDel", json::array()), "flag", "field");
    for (const json& b : j.value("banners", json::array()))
        t.banners.push_back({b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()});
    if (j.contains("canvas")) {
        t.canvasW = j.at("canvas").at(0).get<float>();
        t.canvasH = j.at("canvas").at(1).get<float>();
    }
    // Kept in a variable because items() only refers to the object; called on a temporary, it
    // could leave the loop reading a destroyed value.
    const json names = j.value("flagNames", json::object());
    for (const auto& [number, name] : names.items()) {
        // One to three digits are let through, so std::stoi can neither fail nor overflow. "007"
        // and "7" mean the same flag, and the one read later stays.
        if (number.empty() || number.size() > 3 || number.find_first_not_of("0123456789") != std::string::npos)
            throw std::runtime_error("flagNames: \"" + number + "\" is no flag number");
        t.flagNames[std::stoi(number)] = name.get<std::string>();
    }
    return t;
}

}  // namespace

int Tables::pageCount() const {
    int n = 0;
    for (int p : pagesPerItem) n += p;
    return n;
}

// k counts from 0 over all items' pages in a row, and each item passed takes its pages off k. With
// 2 and 3 pages, k = 3 becomes 1 at the second item, so the answer is 2; k = 5 runs off the end
// and gives 0.
int Tables::itemOfPage(int k) const {
    for (std::size_t i = 0; i < pagesPerItem.size(); ++i) {
        if (k < pagesPerItem[i]) return static_cast<int>(i) + 1;
        k -= pagesPerItem[i];
    }
    return 0;
}

// The same walk, but it returns the place inside the item, from 1: with 2 and 3 pages, k = 3 is
// the second item's page 2.
int Tables::pageWithinItem(int k) const {
    for (int p : pagesPerItem) {
        if (k < p) return k + 1;
        k -= p;
    }
    return 0;
}

std::string Tables::flagText(int flag) const {
    auto it = flagNames.find(flag);
    return std::to_string(flag) + (it == flagNames.end() ? "" : " " + it->second);
}

Tables readTables(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Thrown outside the try below, which would put the file's name in front a second time.
    if (!in) throw std::runtime_error(file.string() + ": cannot read the tables");
    try {
        return parse(json::parse(in));
    } catch (const std::exception& e) {
        // Parse errors, missing keys and the checks above all arrive here and leave as one type,
        // std::runtime_error.
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

}  // namespace roomcheck
