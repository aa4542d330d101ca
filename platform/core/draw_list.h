#pragma once
// What a frame shows, backend-neutral: the draw list built from the active hierarchy, the overlay
// pass's items, and the hit test that a tap goes through.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/builtin.h"
#include "platform/core/geometry.h"

namespace engine {

class World;
class SceneObject;

struct DrawItem {
    enum class Kind { Picture, Label, Slider, Dropdown } kind = Kind::Picture;
    const SceneObject* object = nullptr;
    Rect rect;          // canvas units
    Rect clip;          // nothing outside it shows
    float rotation = 0; // degrees, counter-clockwise
    PictureId picture;
    Color tint;
    std::string text;
    int fontSize = 0;
    Align align = Align::Center;
    float fraction = 0;  // a slider's value within its range, 0..1
};

// A filled rectangle: the plain white picture under a tint.
DrawItem filledBox(Rect rect, Rect clip, Color tint);

struct DrawList {
    std::vector<DrawItem> items;
};

// Objects draw in hierarchy order, later siblings on top.
void buildDrawList(const World& world, DrawList& out);
// The topmost active object under the point that takes taps (a drawn picture, a button, a slider or
// a drop-down), or null.
SceneObject* hitTest(const World& world, Vec2 canvasPoint);
// Whether the centre of the object can be tapped at all: on the canvas and inside every clip.
bool visibleOnCanvas(const SceneObject& object);

// A small picture made at run time, 24-bit colour.
class RuntimePicture {
public:
    RuntimePicture(int width, int height);
    void setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    // Makes the pixels set so far the ones that are drawn.
    void apply() { ++version_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& rgb() const { return rgb_; }
    std::uint64_t version() const { return version_; }

private:
    int width_, height_;
    std::vector<std::uint8_t> rgb_;
    std::uint64_t version_ = 0;
};

// The overlay pass: pictures stretched over screen rectangles in pixels (origin top left).
struct OverlayItem {
    const RuntimePicture* picture;
    float x, y, w, h;
    Color tint;
};

class OverlayPainter {
public:
    explicit OverlayPainter(Vec2 screenPixels) : screen_(screenPixels) {}
    Vec2 screenPixels() const { return screen_; }
    void drawTexture(float x, float y, float w, float h, const RuntimePicture& picture, Color tint) {
        items_.push_back(OverlayItem{&picture, x, y, w, h, tint});
    }
    const std::vector<OverlayItem>& items() const { return items_; }

private:
    Vec2 screen_;
    std::vector<OverlayItem> items_;
};

}  // namespace engine
