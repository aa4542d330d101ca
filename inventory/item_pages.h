#pragma once
// The item panel holds the inspection pages side by side: page k shows when the panel stands at
// local (2500 * k, 0, 0), and nothing shows at the closed position (-2500, 0, 0). Pages run item by
// item; items 1 to 7 have three pages, items 8 and 9 four, item 10 five.
#include <array>
#include <string>

#include "platform/core/handle.h"

namespace game {

inline constexpr std::array<int, 10> kPagesPerItem{3, 3, 3, 3, 3, 3, 3, 4, 4, 5};
inline constexpr int kPageCount = [] {
    int n = 0;
    for (int pages : kPagesPerItem) n += pages;
    return n;
}();
inline constexpr float kPageSpacing = 2500;
inline constexpr float kItemPanelClosedX = -2500;

struct ItemPage {
    int item;  // 1..10
    int page;  // 1.. within the item
    int k;     // place on the panel
};

constexpr std::array<ItemPage, kPageCount> makeItemPages() {
    std::array<ItemPage, kPageCount> pages{};
    int k = 0;
    for (int item = 1; item <= 10; ++item)
        for (int page = 1; page <= kPagesPerItem[item - 1]; ++page, ++k) pages[k] = ItemPage{item, page, k};
    return pages;
}

// One row per page operation ITEM<n>_<m>, in panel order.
inline constexpr std::array<ItemPage, kPageCount> kItemPages = makeItemPages();

constexpr int pageIndex(int item, int page) {
    for (const ItemPage& p : kItemPages)
        if (p.item == item && p.page == page) return p.k;
    return -1;
}

static_assert(pageIndex(1, 1) == 0 && pageIndex(2, 1) == 3 && pageIndex(4, 1) == 9 && pageIndex(8, 4) == 24 &&
              pageIndex(9, 1) == 25 && pageIndex(10, 4) == 32 && pageIndex(10, 5) == 33);

constexpr float pagePanelX(int k) { return kPageSpacing * k; }

// "ITEM1_1" .. "ITEM10_5": no leading zero.
std::string pageOperationName(const ItemPage& page);

// Places the panel at once; y and z go back to 0.
void showItemPage(const engine::ObjRef& panelItems, int k);
void closeItemPanel(const engine::ObjRef& panelItems);

}  // namespace game
