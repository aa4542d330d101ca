#include "scenes/views.h"

#include "platform/core/scene_object.h"

namespace game {

void showView(const engine::ObjRef& panelRooms, int view) {
    if (panelRooms) panelRooms->setLocalPosition(engine::Vec3{viewPanelX(view), 0, 0});
}

}  // namespace game
