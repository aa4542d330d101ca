/*
 * Names the operation for a view, as STAGE007 for view 7, and moves the room panel to it.
 */
#include "scenes/views.h"

#include <cstdio>

#include "platform/core/platform.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace game {

std::string stageOperation(int view) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "STAGE%03d", view);
    return buf;
}

void showView(const engine::ObjRef& panelRooms, int view) {
    if (!panelRooms) return;
    // No cut is reported when the panel already stands there, as at -5000 for view 3.
    if (panelRooms->localPosition().x != viewPanelX(view)) panelRooms->world().platform().pictureCut();
    panelRooms->setLocalPosition(engine::Vec3{viewPanelX(view), 0, 0});
}

}  // namespace game
