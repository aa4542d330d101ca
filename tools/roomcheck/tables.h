#pragma once
// The game's tables as the exporter writes them (or as a small test room brings its own).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "inventory/item_pages.h"
#include "locks/dial_lock.h"
#include "room/kol_anime.h"
#include "room/rule.h"
#include "scenes/views.h"

namespace roomcheck {

// A rule of the room script as the game runs it. Its name stands beside it: the game's rule only
// views a name, and a view would not survive copies of the tables.
struct Rule {
    std::string component, op;
    game::rules::Rule body;  // `body.op` stays empty
};

struct Ending {
    std::string component, op;
};

struct Lock {
    std::string component;
    game::LockDesign design{};
    std::vector<int> contents;  // the taken flags of the items behind the lock
};

struct Sequence {
    std::string component, start, finalOp;
    int pendingFlag = 0, finalView = 0, beds = 0;
    std::vector<game::SequenceStep> steps;  // one per bed, then the one that ends it
    // The sequence as the game runs it; it views this entry's steps.
    game::SequenceDesign design() const { return {pendingFlag, finalView, beds, steps}; }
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
    int viewCount = game::kViewCount;
    float viewSpacing = game::kViewSpacing;
    std::string roomPanel = "PanelRooms";
    std::vector<int> pagesPerItem;
    float pageSpacing = game::kPageSpacing, pageClosedX = game::kItemPanelClosedX;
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
