/*
 * Overlap of two centre-and-size rectangles, worked out on their edges; disjoint or merely
 * touching ones give zero size.
 */
#include "platform/core/geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::intersect(const Rect& o) const {
    float l = std::max(left(), o.left()), r = std::min(right(), o.right());
    float b = std::max(bottom(), o.bottom()), t = std::min(top(), o.top());
    if (r <= l || t <= b) return Rect{(l + r) / 2, (b + t) / 2, 0, 0};
    return Rect{(l + r) / 2, (b + t) / 2, r - l, t - b};
}

}  // namespace engine
