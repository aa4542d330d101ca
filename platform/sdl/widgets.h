#pragma once
// The parts of the controls that the window draws and handles itself, kept free of any drawing
// library: where a slider's track and knob lie, and the open list of a drop-down.
#include <vector>

#include "platform/core/builtin.h"
#include "platform/core/draw_list.h"
#include "platform/core/geometry.h"

namespace engine {

// A slider's track runs across its rectangle, inset by the knob's radius so that the knob stays
// inside at both ends. Canvas units.
struct SliderTrack {
    float left, right, y;
    float knobRadius;
    float thickness;
};
SliderTrack sliderTrack(const Rect& sliderRect);
// The fraction of the range (0..1) that a pointer at canvas x stands for.
float sliderFractionAt(const Rect& sliderRect, float x);

// The open list of a drop-down: one row per option, a few rows visible, scrolled by a drag or the
// wheel, an option picked by a tap (a press and release that did not scroll).
class DropdownPopup {
public:
    static constexpr int kMaxRows = 7;
    static constexpr int kMinRows = 3;
    static constexpr float kMinRowHeight = 80;
    // How far a press may move before it scrolls instead of picking.
    static constexpr float kDragSlop = 24;

    // Opens under the drop-down's rectangle, or over it when too few rows fit under it, with the
    // chosen option in view.
    void open(const Rect& anchor, int optionCount, int chosen);
    void close();
    bool isOpen() const { return open_; }

    const Rect& listRect() const { return list_; }
    float rowHeight() const { return rowHeight_; }
    int optionCount() const { return count_; }
    float scroll() const { return scroll_; }
    float maxScroll() const;
    // Positive amounts bring later options into view.
    void scrollBy(float amount);
    // The option under a canvas point, -1 when the point is not on a row.
    int rowAt(Vec2 p) const;
    Rect rowRect(int index) const;
    // The options at least partly in view, first to last.
    std::vector<int> visibleRows() const;

    enum class Outcome { None, Picked, Closed };
    // A press outside the list closes it (and goes no further).
    Outcome press(Vec2 p);
    void move(Vec2 p);
    // A release that ends a press which did not scroll picks the option under it and closes the list.
    Outcome release(Vec2 p, int& picked);

    // Whether what it shows changed since the last call.
    bool takeChanged();

private:
    void setScroll(float s);

    bool open_ = false;
    Rect list_;
    float rowHeight_ = kMinRowHeight;
    int count_ = 0;
    float scroll_ = 0;
    bool pressed_ = false, dragging_ = false;
    Vec2 pressPoint_;
    float pressScroll_ = 0;
    bool changed_ = false;
};

// The drop-down whose list is open, with the list.
struct OpenDropdown {
    Ref<Dropdown> dropdown;
    DropdownPopup popup;

    // Opens the list of `d`, whose object stands at `anchor` on the canvas.
    void open(Dropdown& d, const Rect& anchor);
    void close();
    bool isOpen() const { return popup.isOpen(); }
    // Closes the list when its drop-down is gone or hidden; true when it did.
    bool closeIfGone();
    // The list as draw items, its rows in the caption's font size.
    void appendItems(DrawList& list) const;
};

// The open list as draw items: its panel, the chosen row marked, each row's picture and text, and a
// scroll bar when not every option fits. All clipped to the list.
void appendPopupItems(const DropdownPopup& popup, const std::vector<Dropdown::Option>& options, int chosen,
                      int fontSize, DrawList& list);

}  // namespace engine
