#include <string>

#include "locks/dial_lock.h"
#include "platform/core/registry.h"
#include "scenes/views.h"

namespace game {
namespace {

template <class T>
void registerLock(engine::Registry& r, const char* name) {
    engine::TypeBuilder<T> t(r, name);
    // The fields live in the shared base, so they are reached through the derived type.
    t.fieldAt("PanelRooms", [](T& c) -> engine::ObjRef& { return c.PanelRooms; });
    t.fieldAt("boxButton", [](T& c) -> std::vector<engine::ObjRef>& { return c.boxButton; });
    t.fieldAt("boxPicture", [](T& c) -> std::vector<engine::PictureId>& { return c.boxPicture; });
    for (int i = 1; i <= T::kDesign.dials; ++i) t.opFn("PushBotton" + std::to_string(i), [i](T& c) { c.PushBotton(i); });
    t.op("AnswerButton", &T::AnswerButton);
    t.privateOp(stageOperation(T::kDesign.view), &T::showSuccessView);
}

}  // namespace

void registerLockTypes(engine::Registry& r) {
    registerLock<Kolbox1Answer>(r, "Kolbox1Answer");
    registerLock<Kolbox2Answer>(r, "Kolbox2Answer");
    registerLock<Kolbox3Answer>(r, "Kolbox3Answer");
    registerLock<Kolbox4Answer>(r, "Kolbox4Answer");
    registerLock<Kolbox5Answer>(r, "Kolbox5Answer");
}

}  // namespace game
