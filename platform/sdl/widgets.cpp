/*
 * Works out a slider's geometry and runs a dropdown's popup list, from placing it to turning it
 * into draw items. y grows upwards while scroll counts down from the first row, so the row methods
 * subtract one and add the other. Input goes through press, move and release in that order, and a
 * pick is settled only on release. DropdownPopup knows just a row count and a scroll; OpenDropdown
 * ties it to the Dropdown whose options are drawn, and closes it when the two no longer match.
 */
#include "platform/sdl/widgets.h"

#include "platform/core/scene_object.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// The ends are inset by the radius so that a knob at either end stays inside the rect. At 400 by
// 60 the radius is min(27, 50) = 27; at 80 by 60 the width limits it to 10.
SliderTrack sliderTrack(const Rect& r) {
    float radius = std::max(1.0f, std::min(r.h * 0.45f, r.w / 8));
    return SliderTrack{r.left() + radius, r.right() - radius, r.cy, radius, std::max(6.0f, r.h * 0.2f)};
}

float sliderFractionAt(const Rect& r, float x) {
    SliderTrack t = sliderTrack(r);
    // A rect at most 2 wide leaves no track, since the radius is at least 1; this avoids dividing
    // by zero.
    if (t.right <= t.left) return 0;
    return std::clamp((x - t.left) / (t.right - t.left), 0.0f, 1.0f);
}

void DropdownPopup::open(const Rect& anchor, int optionCount, int chosen) {
    if (optionCount <= 0) return;
    count_ = optionCount;
    rowHeight_ = std::max(anchor.h, kMinRowHeight);
    // Whole rows only; a negative space counts as none.
    auto fitting = [&](float space) { return std::clamp(static_cast<int>(space / rowHeight_), 0, kMaxRows); };
    int wanted = std::min(count_, kMaxRows);
    int below = fitting(anchor.bottom() - kCanvasRect.bottom());
    int above = fitting(kCanvasRect.top() - anchor.top());
    // Below is preferred even when the list must be shortened there, as long as kMinRows rows (or
    // all, if fewer) fit; otherwise the roomier side wins.
    bool under = below >= std::min(wanted, kMinRows) || below >= above;
    int rows = std::max(1, std::min(wanted, under ? below : above));
    float h = rows * rowHeight_;
    float cy = under ? anchor.bottom() - h / 2 : anchor.top() + h / 2;
    list_ = Rect{anchor.cx, cy, anchor.w, h};
    open_ = true;
    pressed_ = dragging_ = false;
    scroll_ = 0;
    // Centres the chosen row, as far as the ends allow. With rows of 50, a list 200 high and row 5
    // chosen: 250 - 75 = 175. Needs count_, rowHeight_ and list_ set, as the clamp uses them.
    setScroll(std::clamp(chosen, 0, count_ - 1) * rowHeight_ - (h - rowHeight_) / 2);
    changed_ = true;
}

void DropdownPopup::close() {
    if (!open_) return;
    open_ = false;
    pressed_ = dragging_ = false;
    changed_ = true;
}

float DropdownPopup::maxScroll() const { return std::max(0.0f, count_ * rowHeight_ - list_.h); }

void DropdownPopup::setScroll(float s) {
    s = std::clamp(s, 0.0f, maxScroll());
    if (s == scroll_) return;
    scroll_ = s;
    changed_ = true;
}

void DropdownPopup::scrollBy(float amount) {
    if (open_) setScroll(scroll_ + amount);
}

Rect DropdownPopup::rowRect(int index) const {
    float top = list_.top() - index * rowHeight_ + scroll_;
    return Rect{list_.cx, top - rowHeight_ / 2, list_.w, rowHeight_};
}

// With rows of 50 and a scroll of 120, a point 40 below the top gives 160 / 50, so row 3.
int DropdownPopup::rowAt(Vec2 p) const {
    if (!open_ || !list_.contains(p)) return -1;
    int index = static_cast<int>(std::floor((list_.top() - p.y + scroll_) / rowHeight_));
    return index >= 0 && index < count_ ? index : -1;
}

std::vector<int> DropdownPopup::visibleRows() const {
    std::vector<int> rows;
    if (!open_) return rows;
    int first = static_cast<int>(std::floor(scroll_ / rowHeight_));
    // Rows partly in view count, but one that only touches the lower edge does not: a scroll of
    // 100 over 200 with rows of 50 ends at row 5.
    int last = static_cast<int>(std::ceil((scroll_ + list_.h) / rowHeight_)) - 1;
    for (int i = std::max(0, first); i <= std::min(last, count_ - 1); ++i) rows.push_back(i);
    return rows;
}

DropdownPopup::Outcome DropdownPopup::press(Vec2 p) {
    if (!open_) return Outcome::None;
    if (!list_.contains(p)) {
        close();
        return Outcome::Closed;
    }
    pressed_ = true;
    dragging_ = false;
    pressPoint_ = p;
    pressScroll_ = scroll_;
    return Outcome::None;
}

void DropdownPopup::move(Vec2 p) {
    if (!open_ || !pressed_) return;
    float dy = p.y - pressPoint_.y;
    // Once past the slop it stays a drag, even if the finger comes back, so that release picks
    // nothing.
    if (std::abs(dy) > kDragSlop) dragging_ = true;
    // Content follows the finger: moving it up brings later rows into view.
    if (dragging_) setScroll(pressScroll_ + dy);
}

DropdownPopup::Outcome DropdownPopup::release(Vec2 p, int& picked) {
    if (!open_ || !pressed_) return Outcome::None;
    // The last stretch of movement may itself turn the tap into a drag.
    move(p);
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        return Outcome::None;
    }
    int row = rowAt(p);
    if (row < 0) return Outcome::None;
    // Written only when the outcome is Picked.
    picked = row;
    close();
    return Outcome::Picked;
}

bool DropdownPopup::takeChanged() { return std::exchange(changed_, false); }

namespace {

constexpr Color kPanel{0.98f, 0.98f, 0.97f, 1};
constexpr Color kBorder{0.17f, 0.23f, 0.29f, 1};
constexpr Color kChosen{0.80f, 0.88f, 0.96f, 1};
constexpr Color kDivider{0.85f, 0.86f, 0.88f, 1};
constexpr Color kBar{0.45f, 0.50f, 0.56f, 0.8f};
constexpr Color kText{0.12f, 0.14f, 0.17f, 1};

}  // namespace

// Items are appended back to front: border, panel, rows, then the bar.
void appendPopupItems(const DropdownPopup& popup, const std::vector<Dropdown::Option>& options, int chosen,
                      int fontSize, DrawList& list) {
    if (!popup.isOpen()) return;
    const Rect& area = popup.listRect();
    Rect clip = area.intersect(kCanvasRect);
    constexpr float kEdge = 4;
    list.items.push_back(filledBox(Rect{area.cx, area.cy, area.w + 2 * kEdge, area.h + 2 * kEdge},
                             Rect{area.cx, area.cy, area.w + 2 * kEdge, area.h + 2 * kEdge}.intersect(kCanvasRect),
                             kBorder));
    list.items.push_back(filledBox(area, clip, kPanel));
    bool bar = popup.maxScroll() > 0;
    float barWidth = bar ? 14 : 0;
    float h = popup.rowHeight();
    for (int i : popup.visibleRows()) {
        // The options may have become fewer than the popup was opened with.
        if (i >= static_cast<int>(options.size())) break;
        Rect row = popup.rowRect(i);
        if (i == chosen) list.items.push_back(filledBox(Rect{row.cx, row.cy, row.w, row.h}, clip, kChosen));
        list.items.push_back(filledBox(Rect{row.cx, row.bottom() + 1, row.w, 2}, clip, kDivider));
        float x = row.left() + 20;
        const Dropdown::Option& option = options[static_cast<std::size_t>(i)];
        if (option.picture) {
            // Option pictures are flags, 4 : 3.
            float ph = h * 0.66f, pw = ph * 4 / 3;
            DrawItem picture = filledBox(Rect{x + pw / 2, row.cy, pw, ph}, clip, Color{});
            picture.picture = option.picture;
            list.items.push_back(picture);
            x += pw + 20;
        }
        DrawItem text;
        text.kind = DrawItem::Kind::Label;
        float right = row.right() - 16 - barWidth;
        text.rect = Rect{(x + right) / 2, row.cy, std::max(1.0f, right - x), h};
        text.clip = clip;
        text.text = option.text;
        text.fontSize = fontSize;
        text.tint = kText;
        text.align = Align::Left;
        list.items.push_back(text);
    }
    if (bar) {
        float content = popup.optionCount() * h;
        // The thumb's share of the list is the list's share of the content: 200 high over 500
        // gives 80. A scroll of 175 out of 300 then puts it 120 * 175 / 300 = 70 below the top.
        float thumb = std::max(40.0f, area.h * area.h / content);
        float travel = area.h - thumb;
        float top = area.top() - travel * (popup.scroll() / popup.maxScroll());
        list.items.push_back(filledBox(Rect{area.right() - barWidth / 2 - 4, top - thumb / 2, barWidth, thumb}, clip, kBar));
    }
}

void OpenDropdown::open(Dropdown& d, const Rect& anchor) {
    dropdown = Ref<Dropdown>(&d);
    popup.open(anchor, static_cast<int>(d.options().size()), d.value());
}

void OpenDropdown::close() {
    popup.close();
    dropdown = nullptr;
}

// True only when this call closed the popup. A changed option count also closes it, since its rows
// and scroll range were fixed on opening.
bool OpenDropdown::closeIfGone() {
    if (!popup.isOpen()) return false;
    Dropdown* d = dropdown.get();
    if (d && d->object().activeInHierarchy() && !d->object().removing() &&
        static_cast<int>(d->options().size()) == popup.optionCount())
        return false;
    close();
    return true;
}

void OpenDropdown::appendItems(DrawList& list) const {
    Dropdown* d = dropdown.get();
    if (!d || !popup.isOpen()) return;
    int fontSize = d->caption ? d->caption->fontSize() : 40;
    appendPopupItems(popup, d->options(), d->value(), fontSize, list);
}

}  // namespace engine
