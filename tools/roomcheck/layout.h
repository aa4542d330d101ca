#pragma once
// The layout rules for phone screens: big enough controls and text, no overlapping or buried
// controls, the inventory clear of the banners, and readable text.
#include <string>
#include <vector>

#include "tools/roomcheck/room_model.h"

namespace roomcheck {

struct LayoutFinding {
    std::string rule;   // "control size", "font size", "overlap", "covered", "banner", "contrast"
    std::string where;  // "view 5", "page 3 (item 2, page 1)", or the window's name
    std::string message;
};

struct LayoutReport {
    std::vector<LayoutFinding> findings;
    int controls = 0, labels = 0, contrastUnknown = 0;
};

inline constexpr float kMinControlSide = 120;
inline constexpr int kMinFontSize = 40;
inline constexpr double kMinContrast = 4.5;

LayoutReport checkLayout(const RoomModel& model);

// WCAG 2 contrast ratio of two opaque colours given as sRGB components 0..1.
double contrastRatio(const float a[3], const float b[3]);

}  // namespace roomcheck
