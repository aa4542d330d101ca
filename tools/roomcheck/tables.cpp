#include "tools/roomcheck/tables.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace roomcheck {
namespace {

using nlohmann::json;

Do effectKind(const std::string& s) {
    if (s == "set") return Do::Set;
    if (s == "clear") return Do::Clear;
    if (s == "sound") return Do::Sound;
    if (s == "view") return Do::View;
    if (s == "page") return Do::Page;
    if (s == "hideWaku") return Do::HideWaku;
    throw std::runtime_error("unknown effect \"" + s + "\"");
}

Effect effect(const json& j) { return Effect{effectKind(j.at("do").get<std::string>()), j.at("n").get<int>()}; }

FlagTest test(const json& j) { return FlagTest{j.at("flag").get<int>(), j.at("set").get<bool>()}; }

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

Tables parse(const json& j) {
    Tables t;
    for (const json& r : j.value("rules", json::array())) {
        Rule rule{r.value("component", "Moves"), r.at("op").get<std::string>(), {}, {}};
        if (r.contains("first")) rule.first.push_back(effect(r.at("first")));
        for (const json& b : r.at("branches")) {
            Branch branch;
            if (b.contains("when")) {
                branch.when.any = b.at("when").value("any", false);
                for (const json& tj : b.at("when").at("tests")) branch.when.tests.push_back(test(tj));
            }
            for (const json& e : b.value("then", json::array())) branch.then.push_back(effect(e));
            rule.branches.push_back(std::move(branch));
        }
        t.rules.push_back(std::move(rule));
    }
    for (const json& e : j.value("endings", json::array()))
        t.endings.push_back({e.value("component", "Moves"), e.at("op").get<std::string>()});
    for (const json& l : j.value("locks", json::array())) {
        Lock lock;
        lock.component = l.at("component").get<std::string>();
        for (const json& r : l.at("ranges")) lock.ranges.emplace_back(r.at(0).get<int>(), r.at(1).get<int>());
        lock.combination = l.at("combination").get<std::vector<int>>();
        if (lock.combination.size() != lock.ranges.size())
            throw std::runtime_error("lock " + lock.component + ": the combination and the dials differ in count");
        if (l.contains("extra")) {
            lock.hasExtra = true;
            lock.extra = test(l.at("extra"));
        }
        lock.setsFlag = l.value("setsFlag", -1);
        lock.view = l.at("view").get<int>();
        lock.contents = l.value("contents", std::vector<int>{});
        for (int f : lock.contents)
            if (f < 0 || f > 255) throw std::runtime_error("lock " + lock.component + ": contents flag " + std::to_string(f) + " is not 0..255");
        t.locks.push_back(std::move(lock));
    }
    for (const json& s : j.value("sequences", json::array()))
        t.sequences.push_back({s.at("component").get<std::string>(), s.value("start", "Anime1"),
                               s.value("finalOp", ""), s.at("pendingFlag").get<int>(), s.at("finalView").get<int>(),
                               s.at("beds").get<int>()});
    if (j.contains("views")) {
        const json& v = j.at("views");
        t.viewCount = v.value("count", 120);
        t.viewSpacing = v.value("spacing", 2500.0f);
        t.roomPanel = v.value("panel", "PanelRooms");
    }
    if (j.contains("pages")) {
        const json& p = j.at("pages");
        t.pagesPerItem = p.at("perItem").get<std::vector<int>>();
        t.pageSpacing = p.value("spacing", 2500.0f);
        t.pageClosedX = p.value("closedX", -2500.0f);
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
    const json names = j.value("flagNames", json::object());
    for (const auto& [number, name] : names.items()) {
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

int Tables::itemOfPage(int k) const {
    for (std::size_t i = 0; i < pagesPerItem.size(); ++i) {
        if (k < pagesPerItem[i]) return static_cast<int>(i) + 1;
        k -= pagesPerItem[i];
    }
    return 0;
}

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
    if (!in) throw std::runtime_error(file.string() + ": cannot read the tables");
    try {
        return parse(json::parse(in));
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

}  // namespace roomcheck
