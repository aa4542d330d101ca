/*
 * Sorts SDL events into the requests of one turn. Mouse positions are first scaled from window
 * units to output pixels and finger positions from fractions of the output, then both pass through
 * the letterbox to the canvas. Most requests only pile up within a turn, while the background word
 * is overwritten by later events. The hidden state and the leading finger outlast the turn, so a
 * touch may span several.
 */
#include "platform/sdl/window_events.h"

namespace engine {

Vec2 WindowEvents::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

// Mouse events count in window units, which differ from pixels on a high-density display: a window
// 540 wide may have an output 1080 wide.
Vec2 WindowEvents::fromWindow(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return windowToPixels(Vec2{static_cast<float>(x), static_cast<float>(y)},
                          Vec2{static_cast<float>(w), static_cast<float>(h)}, outputSize());
}

void WindowEvents::pointerAt(PointerEvent::Kind kind, Vec2 pixel, TurnEvents& turn) const {
    Letterbox box = Letterbox::fit(outputSize());
    // Only a press is refused on the bars. Moves and releases pass from there too, so a drag that
    // began on the canvas can still end outside it.
    if (kind == PointerEvent::Kind::Down && !box.onCanvas(pixel)) return;
    turn.pointer.push_back(PointerEvent{kind, box.toCanvas(pixel)});
}

void WindowEvents::show(bool shown, TurnEvents& turn) {
    hidden_ = !shown;
    // Hiding and showing within one turn leaves false here, yet the redraw asked for stays.
    turn.toBackground = !shown;
    if (shown) turn.redraw = true;
}

void WindowEvents::windowEvent(const SDL_WindowEvent& e, TurnEvents& turn) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE: turn.quit = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: show(false, turn); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: show(true, turn); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: turn.redraw = true; break;
        default: break;
    }
}

void WindowEvents::finger(const SDL_Event& e, TurnEvents& turn) {
    // SDL can also report the mouse as a touch; taking that copy would count a click twice.
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
    if (e.type == SDL_FINGERDOWN) {
        // A second finger is ignored while the first is down, and its later moves and lift fail
        // the id comparison below. With no leader, the empty optional differs from every id, so
        // stray events drop out as well.
        if (finger_) return;
        finger_ = e.tfinger.fingerId;
    } else if (finger_ != e.tfinger.fingerId) {
        return;
    }
    Vec2 size = outputSize();
    // Finger coordinates run from 0 to 1: 0.5 on an output 1080 wide is pixel 540.
    Vec2 pixel{e.tfinger.x * size.x, e.tfinger.y * size.y};
    PointerEvent::Kind kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                              : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                       : PointerEvent::Kind::Move;
    if (e.type == SDL_FINGERUP) finger_.reset();
    pointerAt(kind, pixel, turn);
}

void WindowEvents::take(const SDL_Event& e, TurnEvents& turn) {
    switch (e.type) {
        case SDL_QUIT: turn.quit = true; break;
        case SDL_APP_WILLENTERBACKGROUND: show(false, turn); break;
        case SDL_APP_DIDENTERFOREGROUND: show(true, turn); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            turn.texturesLost = true;
            turn.redraw = true;
            break;
        case SDL_WINDOWEVENT: windowEvent(e.window, turn); break;
        case SDL_KEYDOWN:
            // Without this, holding F11 would flip the mode again and again.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) turn.backKey = true;
            // Flipped rather than set, so two presses in one turn cancel out.
            if (e.key.keysym.sym == SDLK_F11) turn.toggleFullScreen = !turn.toggleFullScreen;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; their copies as mouse events are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointerAt(e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                      fromWindow(e.button.x, e.button.y), turn);
            break;
        case SDL_MOUSEMOTION:
            // Motion without the left button held is dropped, so hovering yields no moves.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
            pointerAt(PointerEvent::Kind::Move, fromWindow(e.motion.x, e.motion.y), turn);
            break;
        case SDL_MOUSEWHEEL: {
            float y = e.wheel.preciseY;
            // A flipped direction means SDL's sign is reversed; negating it gives both settings
            // the same meaning.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            turn.pointer.push_back(PointerEvent{PointerEvent::Kind::Wheel, Vec2{}, y});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: finger(e, turn); break;
        default: break;
    }
}

}  // namespace engine
