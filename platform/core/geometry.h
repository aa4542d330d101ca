#pragma once
// Layout units on the portrait canvas: 1080 x 1920, origin at its centre, x right, y up.

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// A rectangle by its centre and size, in canvas units.
struct Rect {
    float cx = 0, cy = 0, w = 0, h = 0;
    float left() const { return cx - w / 2; }
    float right() const { return cx + w / 2; }
    float bottom() const { return cy - h / 2; }
    float top() const { return cy + h / 2; }
    bool contains(Vec2 p) const { return p.x >= left() && p.x <= right() && p.y >= bottom() && p.y <= top(); }
    Rect intersect(const Rect& o) const;
    bool empty() const { return w <= 0 || h <= 0; }
};

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;
inline constexpr Rect kCanvasRect{0, 0, kCanvasWidth, kCanvasHeight};

}  // namespace engine
