/*
 * Routes pointer events to an open drop-down list or a slider being dragged. A press decides who
 * owns the gesture, and the moves and release after it go to that owner. Only a press can be
 * refused; the other kinds are reported as taken even when nothing here uses them.
 */
#include "platform/sdl/window_widgets.h"

#include "platform/core/scene_object.h"

namespace engine {

void WindowWidgets::dragTo(Vec2 p) {
    Slider* s = dragging.get();
    if (!s) return;
    // With min 0, max 10 and the pointer a quarter along the track, this gives 2.5.
    float v = s->min + sliderFractionAt(s->object().canvasRect(), p.x) * (s->max - s->min);
    if (v != s->value()) s->drag(v);
}

bool WindowWidgets::press(Vec2 at, SceneObject* hit) {
    if (dropdown.isOpen()) {
        if (dropdown.popup.press(at) == DropdownPopup::Outcome::Closed) dropdown.close();
        // Taken even when it closed the list, so the same press cannot reach a control underneath.
        return true;
    }
    if (!hit || hit->get<Button>()) return false;
    if (Slider* s = hit->get<Slider>()) {
        dragging = Ref<Slider>(s);
        dragTo(at);
        return true;
    }
    if (Dropdown* d = hit->get<Dropdown>()) {
        dropdown.open(*d, hit->canvasRect());
        return true;
    }
    return false;
}

void WindowWidgets::release(Vec2 at) {
    if (dragging) {
        dragTo(at);
        dragging = nullptr;
        return;
    }
    if (!dropdown.isOpen()) return;
    int picked = -1;
    if (dropdown.popup.release(at, picked) != DropdownPopup::Outcome::Picked) return;
    Dropdown* d = dropdown.dropdown.get();
    // Closed before the choice is made, so whatever choosing sets off finds no open list.
    dropdown.close();
    if (d) d->choose(picked);
}

bool WindowWidgets::pointer(const PointerEvent& ev, SceneObject* hit) {
    switch (ev.kind) {
        case PointerEvent::Kind::Down: return press(ev.canvas, hit);
        case PointerEvent::Kind::Move:
            if (dragging) dragTo(ev.canvas);
            else if (dropdown.isOpen()) dropdown.popup.move(ev.canvas);
            return true;
        case PointerEvent::Kind::Up: release(ev.canvas); return true;
        case PointerEvent::Kind::Wheel:
            // Positive scrolling goes towards later options, hence the minus: with rows 80 high, a
            // wheel of -1 scrolls by 80.
            if (dropdown.isOpen()) dropdown.popup.scrollBy(-ev.wheel * dropdown.popup.rowHeight());
            return true;
    }
    return true;
}

}  // namespace engine
