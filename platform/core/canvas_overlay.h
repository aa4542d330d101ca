#pragma once
// Things a platform shows over the game's canvas that are not part of any scene, such as the
// desktop's stand-in ads: drawn after the scene and before the overlay pass, and offered every tap
// before the scene's hit test.
#include "platform/core/component.h"
#include "platform/core/draw_list.h"

namespace engine {

class CanvasOverlay {
public:
    virtual ~CanvasOverlay() = default;
    // Appends draw items in canvas units.
    virtual void appendDrawItems(DrawList& list) = 0;
    // True when the tap was taken and must not reach the scene.
    virtual bool tap(Vec2 canvasPoint) = 0;
    // Called once per frame with the game's clock; true when something it draws changed.
    virtual bool tick(double timeSinceStart) = 0;
    // Seconds of game time until tick has work again (kNoDueWork for none; 0 for the next frame).
    virtual double secondsUntilWork(double timeSinceStart) const = 0;
};

}  // namespace engine
