#pragma once
// What the window adds to a frame's picture so that a tap and its answer read as motion: a ring
// where a finger pressed, and an item's icon flying into its slot when it comes into the hands.
// Nothing here changes the game's state, and the harness draws none of it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/draw_list.h"
#include "platform/core/geometry.h"
#include "platform/core/handle.h"

namespace engine {

class Motion {
public:
    static constexpr double kRingSeconds = 0.35;
    static constexpr double kFlightSeconds = 0.45;
    static constexpr float kRingSize = 170;
    // The ring grows from this share of its size to that one, easing out, as it fades.
    static constexpr float kRingGrowFrom = 0.7f;
    static constexpr float kRingGrowTo = 1.2f;
    static constexpr float kFlightStartSize = 300;
    inline static const std::string kRingPicture = "fx_tap_ring";

    // Where the host draws the rings itself (a web page, over the canvas), it is told of each press
    // instead, and the frame's list holds no ring.
    using RingHost = std::function<void(Vec2 canvasPoint)>;
    void showRingsWith(RingHost host) { ringHost_ = std::move(host); }

    void press(Vec2 canvasPoint, double now);
    // Objects that just came into the player's hands: each flies from the middle of the room's view
    // to where it is drawn.
    void arrive(std::vector<Ref<SceneObject>> objects, double now);
    // Adds the rings and the flying copies over the frame's list, and forgets what has ended.
    void addTo(DrawList& list, double now);
    bool running(double now) const;

private:
    struct Ring {
        Vec2 at;
        double since;
    };
    struct Flight {
        Ref<SceneObject> object;
        double since;
    };
    RingHost ringHost_;
    std::vector<Ring> rings_;
    std::vector<Flight> flights_;
};

}  // namespace engine
