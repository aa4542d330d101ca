/*
 * Keeps tap rings and icon flights as start times and turns them into extra draw items at the end
 * of a frame's list. Pressing and arriving only record an entry; position, size and fade are
 * worked out from the elapsed time at each drawing, so no step advances between frames. Every call
 * therefore needs the same clock, in seconds.
 */
#include "platform/sdl/motion.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace engine {
namespace {

// Where a flight starts: the middle of the room's view.
constexpr Vec2 kFlightStart{0, 100};

// Quadratic: fast at first, slow at the end, so 0.5 gives 0.75. Times outside 0 to 1 are held at
// the ends.
float easeOut(double t) {
    float u = static_cast<float>(std::clamp(t, 0.0, 1.0));
    return 1 - (1 - u) * (1 - u);
}

float mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void Motion::press(Vec2 canvasPoint, double now) {
    if (ringHost_) ringHost_(canvasPoint);
    else rings_.push_back(Ring{canvasPoint, now});
}

void Motion::arrive(std::vector<Ref<SceneObject>> objects, double now) {
    for (Ref<SceneObject>& o : objects) flights_.push_back(Flight{std::move(o), now});
}

bool Motion::running(double now) const {
    for (const Ring& r : rings_)
        if (now - r.since < kRingSeconds) return true;
    for (const Flight& f : flights_)
        if (now - f.since < kFlightSeconds && f.object) return true;
    return false;
}

void Motion::addTo(DrawList& list, double now) {
    std::erase_if(rings_, [&](const Ring& r) { return now - r.since >= kRingSeconds; });
    std::erase_if(flights_, [&](const Flight& f) { return now - f.since >= kFlightSeconds || !f.object; });
    // The flying copy is the icon as the frame draws it, moved and scaled on its way to that place.
    std::size_t drawn = list.items.size();
    // Only the first `drawn` items are searched, so a copy added for one flight is never taken for
    // another's target.
    for (const Flight& f : flights_) {
        const SceneObject* target = f.object.get();
        for (std::size_t i = 0; i < drawn; ++i) {
            const DrawItem& item = list.items[i];
            if (item.object != target || item.kind != DrawItem::Kind::Picture) continue;
            float t = easeOut((now - f.since) / kFlightSeconds);
            DrawItem copy = item;
            copy.clip = kCanvasRect;
            // Halfway in time t is 0.75, so an icon 100 wide is drawn at 300 + (100 - 300) * 0.75
            // = 150.
            copy.rect = Rect{mix(kFlightStart.x, item.rect.cx, t), mix(kFlightStart.y, item.rect.cy, t),
                             mix(kFlightStartSize, item.rect.w, t), mix(kFlightStartSize, item.rect.h, t)};
            list.items.push_back(copy);
            // push_back may have moved the items, which leaves `item` dangling; the loop must end
            // here.
            break;
        }
    }
    for (const Ring& r : rings_) {
        double t = (now - r.since) / kRingSeconds;
        DrawItem ring;
        ring.kind = DrawItem::Kind::Picture;
        ring.picture = PictureId{kRingPicture};
        float size = kRingSize * mix(kRingGrowFrom, kRingGrowTo, easeOut(t));
        ring.rect = Rect{r.at.x, r.at.y, size, size};
        ring.clip = kCanvasRect;
        ring.tint = Color{1, 1, 1, static_cast<float>(1 - t)};
        list.items.push_back(ring);
    }
}

}  // namespace engine
