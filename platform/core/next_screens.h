#pragma once
// What a game knows of the screens one tap away from the one shown: the canvas regions that a tap
// on something shown would bring onto the screen (a view a hot spot opens, an item's page). The
// window decodes the pictures drawn there before those that are merely near; the engine itself
// knows nothing of the game's rules. A component of the scene offers it.
#include <vector>

#include "platform/core/geometry.h"

namespace engine {

class NextScreens {
public:
    virtual ~NextScreens() = default;
    // Adds the regions, best first, as the canvas stands now.
    virtual void nextScreens(std::vector<Rect>& regions) const = 0;
};

}  // namespace engine
