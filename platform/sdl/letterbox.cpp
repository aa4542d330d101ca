/*
 * Maps points between canvas units, with the origin at the centre and y up, and output pixels. fit
 * works out one scale and the two bar offsets, which the conversions, the clip box and the hit
 * test all read. An output without area gets scale 0, which toCanvas and onCanvas check first.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::fit(Vec2 output) {
    Letterbox box;
    box.output_ = output;
    if (output.x <= 0 || output.y <= 0) {
        box.scale_ = 0;
        return box;
    }
    // The smaller ratio keeps the whole canvas visible: an output of 1920 x 1080 gives min(1.78,
    // 0.5625), so the canvas is 607.5 pixels wide with left_ at 656.25 and top_ at 0.
    box.scale_ = std::min(output.x / kCanvasWidth, output.y / kCanvasHeight);
    box.left_ = (output.x - kCanvasWidth * box.scale_) / 2;
    box.top_ = (output.y - kCanvasHeight * box.scale_) / 2;
    return box;
}

Vec2 Letterbox::toPixels(Vec2 p) const {
    return Vec2{left_ + (p.x + kCanvasWidth / 2) * scale_, top_ + (kCanvasHeight / 2 - p.y) * scale_};
}

Vec2 Letterbox::toCanvas(Vec2 pixel) const {
    if (scale_ <= 0) return Vec2{};
    return Vec2{(pixel.x - left_) / scale_ - kCanvasWidth / 2, kCanvasHeight / 2 - (pixel.y - top_) / scale_};
}

PixelRect Letterbox::toPixels(const Rect& r) const {
    Vec2 topLeft = toPixels(Vec2{r.left(), r.top()});
    return PixelRect{topLeft.x, topLeft.y, r.w * scale_, r.h * scale_};
}

PixelBox Letterbox::clipBox(const Rect& r) const {
    Rect inside = r.intersect(kCanvasRect);
    if (inside.empty()) return PixelBox{};
    Vec2 a = toPixels(Vec2{inside.left(), inside.top()});
    Vec2 b = toPixels(Vec2{inside.right(), inside.bottom()});
    // Size comes from the rounded edges: 10.4 to 20.6 gives 10 to 21, so 11 wide, where rounding
    // 10.2 would give 10.
    int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
    int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
    return PixelBox{x0, y0, x1 - x0, y1 - y0};
}

bool Letterbox::onCanvas(Vec2 pixel) const {
    if (scale_ <= 0) return false;
    // Half a pixel of slack: the first and last rows of a window the canvas fills are on it, whatever
    // the rounding of the scale.
    PixelRect a = canvasArea();
    return pixel.x >= a.x - 0.5f && pixel.x <= a.x + a.w + 0.5f && pixel.y >= a.y - 0.5f && pixel.y <= a.y + a.h + 0.5f;
}

Vec2 windowToPixels(Vec2 point, Vec2 window, Vec2 output) {
    if (window.x <= 0 || window.y <= 0) return point;
    return Vec2{point.x * output.x / window.x, point.y * output.y / window.y};
}

}  // namespace engine
