#pragma once
// The window's own pointer widgets: an open drop-down list and a slider's drag. The scene's
// controls see a pointer event only when these did not take it.
#include "platform/core/builtin.h"
#include "platform/core/handle.h"
#include "platform/core/world.h"
#include "platform/sdl/widgets.h"

namespace engine {

struct WindowWidgets : PointerWidgets {
    OpenDropdown dropdown;
    Ref<Slider> dragging;

    bool pointer(const PointerEvent& ev, SceneObject* hit) override;

private:
    bool press(Vec2 at, SceneObject* hit);
    void release(Vec2 at);
    void dragTo(Vec2 p);
};

}  // namespace engine
