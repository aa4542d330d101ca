#pragma once
// The game's tables as the exporter writes them (or as a small test room brings its own).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace roomcheck {

struct FlagTest {
    int flag;
    bool set;
};

struct Condition {
    bool any = false;
    std::vector<FlagTest> tests;  // none: always holds
};

enum class Do { Set, Clear, Sound, View, Page, HideWaku };

struct Effect {
    Do what;
    int n;
};

struct Branch {
    Condition when;
    std::vector<Effect> then;
};

struct Rule {
    std::string component, op;
    std::vector<Effect> first;
    std::vector<Branch> branches;
};

struct Ending {
    std::string component, op;
};

struct Lock {
    std::string component;
    std::vector<std::pair<int, int>> ranges;  // per dial: first and last value
    std::vector<int> combination;
    bool hasExtra = false;
    FlagTest extra{};
    int setsFlag = -1;
    int view = 0;
    std::vector<int> contents;  // the taken flags of the items behind the lock
};

struct Sequence {
    std::string component, start, finalOp;
    int pendingFlag = 0, finalView = 0, beds = 0;
};

struct Slot {
    int item, held, selected, usedUp, taken, firstPage;
};

struct VisibilityRule {
    std::string field;  // the component's field naming the object
    int flag;           // ImageDel, ItemIcon: hidden once set; IconShowDel: shown while set...
    int unless = -1;    // ...and this one clear
};

struct Rect {
    float cx, cy, w, h;
};

struct Tables {
    std::vector<Rule> rules;
    std::vector<Ending> endings;
    std::vector<Lock> locks;
    std::vector<Sequence> sequences;
    int viewCount = 120;
    float viewSpacing = 2500;
    std::string roomPanel = "PanelRooms";
    std::vector<int> pagesPerItem;
    float pageSpacing = 2500, pageClosedX = -2500;
    std::string itemPanel = "PanelItems";
    std::vector<Slot> slots;
    std::vector<VisibilityRule> iconShowDel, itemIcon, imageDel;
    std::vector<Rect> banners;
    float canvasW = 1080, canvasH = 1920;
    std::map<int, std::string> flagNames;  // the game's names of its flags, where the tables bring them

    int pageCount() const;
    int itemOfPage(int k) const;  // 1..; 0 when out of range
    int pageWithinItem(int k) const;
    std::string flagText(int flag) const;  // "128 Box1Open", or "128" without a name
};

// Throws std::runtime_error naming the file and the entry at fault.
Tables readTables(const std::filesystem::path& file);

}  // namespace roomcheck
