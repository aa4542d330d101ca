/*
 * Walks the scene tree for two purposes that must agree: listing what to draw, from back to front,
 * and finding what a tap hits, from front to back. Both add each object's local position to its
 * parent's and narrow the clip at objects that clip their children. Both also skip a subtree early
 * by its bounds, so those bounds have to cover everything below the object. A change to order,
 * clipping or hiding in one walk needs the same change in the other.
 */
#include "platform/core/draw_list.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace engine {

DrawItem filledBox(Rect rect, Rect clip, Color tint) {
    DrawItem item;
    item.rect = rect;
    item.clip = clip;
    item.picture = PictureId{"plain_white"};
    item.tint = tint;
    return item;
}

namespace {

bool takesTaps(const SceneObject& o) {
    for (auto& c : o.components()) {
        if (auto* p = dynamic_cast<const Picture*>(c.get())) {
            // A picture that fails this does not end the search: a button on the same object still
            // makes it take taps.
            if (p->takesTaps() && p->drawn()) return true;
        } else if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const Slider*>(c.get()) ||
                   dynamic_cast<const Dropdown*>(c.get())) {
            return true;
        }
    }
    return false;
}

// The rectangle of everything below `o`, on the canvas, with `o` standing at `at`.
Rect reachOf(const SceneObject& o, Vec2 at) {
    // The bounds are relative to `o`: an offset of (10, -5) with `o` at (100, 50) gives (110, 45).
    Rect b = o.subtreeBounds();
    return Rect{at.x + b.cx, at.y + b.cy, b.w, b.h};
}

// The active hierarchy in drawing order with each object's canvas rectangle and clip; a subtree
// that cannot show inside its clip is skipped whole. A marked object hides what is below it.
template <class Fn>
void walkShown(const SceneObject& o, Vec2 origin, const Rect& clip, Fn& fn) {
    if (!o.activeSelf() || o.markedSelf()) return;
    Vec3 local = o.localPosition();
    Vec2 at{origin.x + local.x, origin.y + local.y};
    if (clip.intersect(reachOf(o, at)).empty()) return;
    Rect rect{at.x, at.y, o.size().x, o.size().y};
    // The object goes before its children, so they are drawn over it.
    fn(o, rect, clip);
    Rect inner = clip;
    if (o.clipsChildren()) {
        // The narrowed clip holds for the children only; the object itself was passed on with the
        // outer one.
        inner = clip.intersect(rect);
        if (inner.empty()) return;
    }
    for (auto& child : o.children()) walkShown(*child, at, inner, fn);
}

// The topmost object under `p` that takes taps, searched from the top down: later siblings and
// children lie over what comes before them.
const SceneObject* topmostAt(const SceneObject& o, Vec2 origin, const Rect& clip, Vec2 p) {
    if (!o.activeSelf() || o.markedSelf()) return nullptr;
    Vec3 local = o.localPosition();
    Vec2 at{origin.x + local.x, origin.y + local.y};
    if (!reachOf(o, at).contains(p)) return nullptr;
    Rect rect{at.x, at.y, o.size().x, o.size().y};
    Rect inner = o.clipsChildren() ? clip.intersect(rect) : clip;
    if (!inner.empty() && inner.contains(p)) {
        const auto& children = o.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (const SceneObject* hit = topmostAt(**it, at, inner, p)) return hit;
    }
    // Reached when no child was hit. An object that takes no taps gives null, so the search goes
    // on to whatever lies beneath it.
    return clip.contains(p) && rect.contains(p) && takesTaps(o) ? &o : nullptr;
}

}  // namespace

void buildDrawList(const World& world, DrawList& out) {
    out.items.clear();
    auto add = [&](const SceneObject& o, const Rect& rect, const Rect& clip) {
        // Only this object's own items are dropped; its children may reach into the clip and are
        // still walked.
        if (clip.intersect(rect).empty()) return;
        for (auto& c : o.components()) {
            // Each drawable component gets its own item, in component order, so a picture followed
            // by a label puts the text on top.
            DrawItem item;
            item.object = &o;
            item.rect = rect;
            item.clip = clip;
            item.rotation = o.rotationZ();
            if (auto* p = dynamic_cast<const Picture*>(c.get())) {
                if (!p->drawn() || !p->picture()) continue;
                item.picture = p->picture();
                item.tint = p->tint();
            } else if (auto* l = dynamic_cast<const Label*>(c.get())) {
                if (l->text().empty()) continue;
                item.kind = DrawItem::Kind::Label;
                item.text = l->text();
                item.fontSize = l->fontSize();
                item.tint = l->color();
                item.align = l->align();
            } else if (auto* s = dynamic_cast<const Slider*>(c.get())) {
                item.kind = DrawItem::Kind::Slider;
                // A value of 4 between 0 and 10 gives 0.4; an empty range gives 0 instead of
                // dividing by zero.
                item.fraction = s->max > s->min ? (s->value() - s->min) / (s->max - s->min) : 0;
            } else if (dynamic_cast<const Dropdown*>(c.get())) {
                item.kind = DrawItem::Kind::Dropdown;
            } else {
                continue;
            }
            out.items.push_back(std::move(item));
        }
    };
    for (auto& root : world.roots()) walkShown(*root, Vec2{}, kCanvasRect, add);
}

SceneObject* hitTest(const World& world, Vec2 p) {
    if (!kCanvasRect.contains(p)) return nullptr;
    const auto& roots = world.roots();
    // Later roots are drawn over earlier ones, so they are asked first.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (const SceneObject* hit = topmostAt(**it, Vec2{}, kCanvasRect, p)) return const_cast<SceneObject*>(hit);
    return nullptr;
}

bool visibleOnCanvas(const SceneObject& object) {
    Rect clip = kCanvasRect;
    // Starts at the parent, because an object's own clipping affects only its children. Just the
    // object's position is tested, so one that shows partly but has its position outside the clip
    // counts as not visible.
    for (const SceneObject* a = object.parent(); a; a = a->parent())
        if (a->clipsChildren()) clip = clip.intersect(a->canvasRect());
    Vec2 c = object.canvasPosition();
    return clip.contains(c);
}

RuntimePicture::RuntimePicture(int width, int height)
    : width_(width), height_(height), rgb_(static_cast<std::size_t>(width * height * 3), 0) {}

void RuntimePicture::setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Without the check on x, a pixel past the right edge would land in the next row.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Three bytes a pixel, row by row: with a width of 4, pixel (1, 2) starts at (2 * 4 + 1) * 3 =
    // 27.
    std::size_t i = static_cast<std::size_t>((y * width_ + x) * 3);
    rgb_[i] = r;
    rgb_[i + 1] = g;
    rgb_[i + 2] = b;
}

}  // namespace engine
