#pragma once
// Where the 1080 x 1920 canvas sits in a window of any size: scaled to fit whole, centred, with bars
// on the two sides or above and below. Output pixels have their origin at the top left, y down.
#include "platform/core/geometry.h"

namespace engine {

// A rectangle in output pixels, top left corner and size.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// Whole pixels for a clip rectangle: edges rounded to the nearest pixel, so that two rectangles
// that share an edge in canvas units share it in pixels too and neither shows a strip of the other.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

class Letterbox {
public:
    // The canvas fitted into an output of this many pixels.
    static Letterbox fit(Vec2 outputPixels);

    float scale() const { return scale_; }  // output pixels per canvas unit
    Vec2 output() const { return output_; }
    PixelRect canvasArea() const { return toPixels(kCanvasRect); }

    Vec2 toPixels(Vec2 canvasPoint) const;
    Vec2 toCanvas(Vec2 pixel) const;
    PixelRect toPixels(const Rect& canvasRect) const;
    PixelBox clipBox(const Rect& canvasRect) const;
    // Whether an output pixel falls on the canvas rather than on a bar.
    bool onCanvas(Vec2 pixel) const;

private:
    Vec2 output_{kCanvasWidth, kCanvasHeight};
    float scale_ = 1;
    float left_ = 0, top_ = 0;
};

// Window coordinates (points, as mouse events give them) to output pixels: on a high-density screen
// the drawable has more pixels than the window has points.
Vec2 windowToPixels(Vec2 windowPoint, Vec2 windowSize, Vec2 outputPixels);

}  // namespace engine
