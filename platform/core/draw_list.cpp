#include "platform/core/draw_list.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace engine {
namespace {

bool takesTaps(const SceneObject& o) {
    for (auto& c : o.components()) {
        if (auto* p = dynamic_cast<const Picture*>(c.get())) {
            if (p->takesTaps() && p->drawn()) return true;
        } else if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const Slider*>(c.get()) ||
                   dynamic_cast<const Dropdown*>(c.get())) {
            return true;
        }
    }
    return false;
}

template <class Fn>
void walk(const SceneObject& o, Rect clip, Fn& fn) {
    if (!o.activeSelf() || o.removing()) return;
    fn(o, clip);
    Rect inner = o.clipsChildren() ? clip.intersect(o.canvasRect()) : clip;
    for (auto& child : o.children()) walk(*child, inner, fn);
}

template <class Fn>
void walkWorld(const World& world, Fn fn) {
    for (auto& root : world.roots()) walk(*root, kCanvasRect, fn);
}

}  // namespace

void buildDrawList(const World& world, DrawList& out) {
    out.items.clear();
    walkWorld(world, [&](const SceneObject& o, const Rect& clip) {
        Rect rect = o.canvasRect();
        if (clip.intersect(rect).empty()) return;
        for (auto& c : o.components()) {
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
                item.fraction = s->max > s->min ? (s->value() - s->min) / (s->max - s->min) : 0;
            } else if (dynamic_cast<const Dropdown*>(c.get())) {
                item.kind = DrawItem::Kind::Dropdown;
            } else {
                continue;
            }
            out.items.push_back(std::move(item));
        }
    });
}

SceneObject* hitTest(const World& world, Vec2 p) {
    const SceneObject* top = nullptr;
    walkWorld(world, [&](const SceneObject& o, const Rect& clip) {
        if (takesTaps(o) && clip.intersect(o.canvasRect()).contains(p)) top = &o;
    });
    return const_cast<SceneObject*>(top);
}

bool visibleOnCanvas(const SceneObject& object) {
    Rect clip = kCanvasRect;
    for (const SceneObject* a = object.parent(); a; a = a->parent())
        if (a->clipsChildren()) clip = clip.intersect(a->canvasRect());
    Vec2 c = object.canvasPosition();
    return clip.contains(c);
}

RuntimePicture::RuntimePicture(int width, int height)
    : width_(width), height_(height), rgb_(static_cast<std::size_t>(width * height * 3), 0) {}

void RuntimePicture::setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::size_t i = static_cast<std::size_t>((y * width_ + x) * 3);
    rgb_[i] = r;
    rgb_[i + 1] = g;
    rgb_[i + 2] = b;
}

}  // namespace engine
