#pragma once
// What SDL's events mean to the window: the player's pointer in canvas units, the back key, and what
// the window itself has to do (end, go to the background and back, draw again, make its textures
// anew). One finger leads at a time; presses on the bars beside the canvas touch nothing.
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/core/world.h"
#include "platform/sdl/letterbox.h"

namespace engine {

// What the events of one turn asked for.
struct TurnEvents {
    std::vector<PointerEvent> pointer;
    bool backKey = false;
    bool quit = false;
    bool redraw = false;
    bool texturesLost = false;
    bool toggleFullScreen = false;
    std::optional<bool> toBackground;  // the latest word
};

class WindowEvents {
public:
    WindowEvents(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

    void take(const SDL_Event& e, TurnEvents& turn);
    // Minimised, hidden, or in the background: nothing is drawn.
    bool hidden() const { return hidden_; }

private:
    void windowEvent(const SDL_WindowEvent& e, TurnEvents& turn);
    void finger(const SDL_Event& e, TurnEvents& turn);
    void show(bool shown, TurnEvents& turn);
    Vec2 outputSize() const;
    Vec2 fromWindow(int x, int y) const;
    void pointerAt(PointerEvent::Kind kind, Vec2 pixel, TurnEvents& turn) const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::optional<SDL_FingerID> finger_;
    bool hidden_ = false;
};

}  // namespace engine
