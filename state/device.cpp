/*
 * Passes the platform's network state on to a notice and a progress flag, and opens outside pages
 * by looking up their addresses in the settings.
 */
#include "state/device.h"

#include "platform/core/platform.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/services/settings.h"
#include "state/flag_manager.h"
#include "state/flags.h"

namespace game {

bool followNetwork(const engine::ObjRef& notice) {
    bool reachable = engine::World::current().platform().networkReachable();
    if (notice) notice->setActive(!reachable);
    // Written on every call, with or without a notice; NowNetwork blinks by this flag.
    setFlag(flags::NoNetwork, !reachable);
    return reachable;
}

void openSetting(const char* key) {
    engine::World& w = engine::World::current();
    w.platform().openUrl(w.settings().get(key));
}

void openPrivacyPolicy() {
    bool japanese = engine::World::current().platform().systemLanguage() == "ja";
    openSetting(japanese ? "privacy_ja" : "privacy_en");
}

}  // namespace game
