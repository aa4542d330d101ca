/*
 * Asks the page through small pieces of JavaScript and turns the answers into C++ values, with a
 * fixed answer where the page defines no hook.
 */
#include "platform/web/browser_checks.h"

#include <emscripten.h>

namespace engine {
namespace {

std::string userAgent() {
    // Emscripten owns this buffer and reuses it on the next such call, hence the copy.
    const char* text = emscripten_run_script_string("navigator.userAgent || ''");
    return text ? std::string(text) : std::string();
}

}  // namespace

bool browserIsAndroid() { return userAgent().find("Android") != std::string::npos; }

std::string browserDeviceModel() {
    std::string model = modelFromUserAgent(userAgent());
    return model.empty() ? "Browser" : model;
}

// Only an explicit false means offline; an undefined value counts as online.
bool browserOnline() { return EM_ASM_INT({ return navigator.onLine === false ? 0 : 1; }) != 0; }

bool browserSceneArrived(const std::string& scene) {
    return EM_ASM_INT({ return Module.escapeSceneArrived ? Module.escapeSceneArrived(UTF8ToString($0)) : 1; },
                      scene.c_str()) != 0;
}

bool browserFileArriving(const std::string& file) {
    // Without the hook nothing is on its way.
    return EM_ASM_INT({ return Module.escapeFileArriving ? Module.escapeFileArriving(UTF8ToString($0)) : 0; },
                      file.c_str()) != 0;
}

}  // namespace engine
