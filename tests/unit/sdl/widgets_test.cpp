// The drop-down's open list (where it opens, scrolling, picking) and the slider's track.
#include <gtest/gtest.h>

#include "platform/sdl/widgets.h"

using engine::DropdownPopup;
using engine::Rect;
using engine::Vec2;

namespace {

// The consent screen's country list: 800 x 120 at (0, -100), 249 options.
const Rect kAnchor{0, -100, 800, 120};
// Far more rows than the list ever shows: 249 rows of 120 units make 29880 units to scroll
// through.
constexpr int kCountries = 249;

// y grows upwards, so "below" means smaller values. The anchor is centred on -100 with height 120,
// so its bottom is -160; from there to the canvas edge at -960 are 800 units, and 800 / 120 leaves
// room for 6 whole rows. A row takes its height from the drop-down itself.
TEST(DropdownPopup, OpensUnderTheDropdownWithAsManyRowsAsFit) {
    DropdownPopup p;
    p.open(kAnchor, kCountries, 0);
    ASSERT_TRUE(p.isOpen());
    const Rect& list = p.listRect();
    EXPECT_FLOAT_EQ(list.top(), kAnchor.bottom());
    EXPECT_GE(list.bottom(), -960) << "stays on the canvas";
    EXPECT_FLOAT_EQ(p.rowHeight(), 120);
    EXPECT_FLOAT_EQ(list.h, 6 * 120) << "800 units below it hold 6 rows";
    EXPECT_FLOAT_EQ(list.w, kAnchor.w);
}

// The anchor's bottom is at -850, so only 110 units are left above -960, room for a single row of
// 100. The list then stands on the anchor's top edge, -750, and its height is capped by kMaxRows,
// not by the 20 options.
TEST(DropdownPopup, OpensAboveWhenTooLittleRoomIsBelow) {
    DropdownPopup p;
    Rect low{0, -800, 600, 100};
    p.open(low, 20, 0);
    EXPECT_FLOAT_EQ(p.listRect().bottom(), low.top());
    EXPECT_FLOAT_EQ(p.listRect().h, DropdownPopup::kMaxRows * 100);
}

// Three rows need 360 units of the 800 below, so the list shrinks to its content and there is
// nothing to scroll.
TEST(DropdownPopup, ShortListsShowEveryOptionWithoutScrolling) {
    DropdownPopup p;
    p.open(kAnchor, 3, 2);
    EXPECT_FLOAT_EQ(p.listRect().h, 3 * 120);
    EXPECT_FLOAT_EQ(p.maxScroll(), 0);
    EXPECT_EQ(p.visibleRows(), (std::vector<int>{0, 1, 2}));
}

// The first and last options matter most here: centring them would scroll past an end. The row has
// to lie wholly inside the list, with 0.01 of slack for float rounding, and rowAt must undo the
// scroll that rowRect applied.
TEST(DropdownPopup, TheChosenOptionIsInViewWhenItOpens) {
    for (int chosen : {0, 56, 130, kCountries - 1}) {
        DropdownPopup p;
        p.open(kAnchor, kCountries, chosen);
        Rect row = p.rowRect(chosen);
        EXPECT_LE(row.top(), p.listRect().top() + 0.01f) << chosen;
        EXPECT_GE(row.bottom(), p.listRect().bottom() - 0.01f) << chosen;
        EXPECT_EQ(p.rowAt(Vec2{0, row.cy}), chosen);
    }
}

TEST(DropdownPopup, ScrollingStopsAtBothEnds) {
    DropdownPopup p;
    p.open(kAnchor, kCountries, 0);
    EXPECT_FLOAT_EQ(p.scroll(), 0);
    p.scrollBy(-500);
    EXPECT_FLOAT_EQ(p.scroll(), 0);
    p.scrollBy(1e6f);
    EXPECT_FLOAT_EQ(p.scroll(), p.maxScroll());
    // The whole content less the part in view: 29880 - 720 = 29160.
    EXPECT_FLOAT_EQ(p.maxScroll(), kCountries * 120.0f - 6 * 120);
    std::vector<int> rows = p.visibleRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), kCountries - 1);
    EXPECT_EQ(p.rowAt(Vec2{0, p.listRect().bottom() + 1}), kCountries - 1);
}

// The pick is made at the release, so the press by itself reports None. Row 2 spans -400 to -520
// and the finger moves only 4 by 5 units, too little to count as a drag.
TEST(DropdownPopup, ATapPicksTheRowUnderItAndCloses) {
    DropdownPopup p;
    p.open(kAnchor, kCountries, 0);
    Rect third = p.rowRect(2);
    Vec2 at{100, third.cy};
    EXPECT_EQ(p.press(at), DropdownPopup::Outcome::None);
    p.move(Vec2{104, third.cy + 5});  // a finger's tremble is no scroll
    int picked = -1;
    EXPECT_EQ(p.release(Vec2{104, third.cy + 5}, picked), DropdownPopup::Outcome::Picked);
    EXPECT_EQ(picked, 2);
    EXPECT_FALSE(p.isOpen());
}

TEST(DropdownPopup, ADragScrollsWithTheFingerAndPicksNothing) {
    DropdownPopup p;
    p.open(kAnchor, kCountries, 0);
    // The list's bottom is at -880, so the finger starts at -820, inside the last row shown.
    Vec2 start{0, p.listRect().bottom() + 60};
    p.press(start);
    p.move(Vec2{0, start.y + 300});  // upwards: later rows come into view
    EXPECT_FLOAT_EQ(p.scroll(), 300);
    int picked = -1;
    // The release point counts as one more move: it lies 60 units past the last one, which brings
    // the scroll from 300 to 360, exactly three rows. Row 3 is therefore at the top afterwards.
    EXPECT_EQ(p.release(Vec2{0, start.y + 360}, picked), DropdownPopup::Outcome::None);
    EXPECT_EQ(picked, -1);
    EXPECT_TRUE(p.isOpen());
    EXPECT_FLOAT_EQ(p.scroll(), 360);
    // After the drag the same rows answer to where they now are.
    int row = p.rowAt(Vec2{0, p.listRect().top() - 1});
    EXPECT_EQ(row, 3);
}

// The list closes at the press already, so the release of the same finger must find nothing left
// to pick and leave the output argument as it was.
TEST(DropdownPopup, APressOutsideTheListClosesItWithoutPicking) {
    DropdownPopup p;
    p.open(kAnchor, kCountries, 5);
    EXPECT_EQ(p.press(Vec2{0, 700}), DropdownPopup::Outcome::Closed);
    EXPECT_FALSE(p.isOpen());
    int picked = -1;
    EXPECT_EQ(p.release(Vec2{0, 700}, picked), DropdownPopup::Outcome::None);
    EXPECT_EQ(picked, -1);
}

TEST(DropdownPopup, AReleaseWithoutItsPressPicksNothing) {
    DropdownPopup p;
    p.open(kAnchor, kCountries, 0);
    int picked = -1;
    EXPECT_EQ(p.release(Vec2{0, p.rowRect(1).cy}, picked), DropdownPopup::Outcome::None);
    EXPECT_TRUE(p.isOpen());
}

// The point would fall into the first row if a list had opened under the anchor, so -1 shows that
// a closed list answers for no row.
TEST(DropdownPopup, NothingOpensWithoutOptions) {
    DropdownPopup p;
    p.open(kAnchor, 0, 0);
    EXPECT_FALSE(p.isOpen());
    EXPECT_EQ(p.rowAt(Vec2{0, -200}), -1);
}

TEST(DropdownPopup, ItsItemsStayInsideTheList) {
    DropdownPopup p;
    p.open(kAnchor, kCountries, 100);
    std::vector<engine::Dropdown::Option> options(kCountries, engine::Dropdown::Option{"Country", {"flag_de"}});
    engine::DrawList list;
    engine::appendPopupItems(p, options, 100, 44, list);
    ASSERT_GT(list.items.size(), 2u);
    int labels = 0;
    // Item 0 is left out of the clip check; the items after it must be clipped to the list, so
    // that partly scrolled rows cannot draw beyond it. One label per visible row also shows that
    // the other options add no labels.
    for (std::size_t i = 1; i < list.items.size(); ++i) {
        const engine::DrawItem& item = list.items[i];
        EXPECT_GE(item.clip.left(), p.listRect().left() - 0.01f);
        EXPECT_LE(item.clip.right(), p.listRect().right() + 0.01f);
        EXPECT_GE(item.clip.bottom(), p.listRect().bottom() - 0.01f);
        EXPECT_LE(item.clip.top(), p.listRect().top() + 0.01f);
        if (item.kind == engine::DrawItem::Kind::Label) ++labels;
    }
    EXPECT_EQ(labels, static_cast<int>(p.visibleRows().size()));
}

// The track is inset from the slider's edges at -350 and 350. Fractions are measured along the
// track, so its middle at x 0 gives 0.5, and positions beyond either end are clamped to 0 or 1.
TEST(SliderTrack, EndsOfTheTrackAreTheEndsOfTheRange) {
    Rect slider{0, 40, 700, 80};
    engine::SliderTrack t = engine::sliderTrack(slider);
    EXPECT_GT(t.left, slider.left());
    EXPECT_LT(t.right, slider.right());
    EXPECT_FLOAT_EQ(engine::sliderFractionAt(slider, t.left), 0);
    EXPECT_FLOAT_EQ(engine::sliderFractionAt(slider, t.right), 1);
    EXPECT_FLOAT_EQ(engine::sliderFractionAt(slider, 0), 0.5f);
    EXPECT_FLOAT_EQ(engine::sliderFractionAt(slider, -1000), 0) << "dragged past the end";
    EXPECT_FLOAT_EQ(engine::sliderFractionAt(slider, 1000), 1);
}

}  // namespace
