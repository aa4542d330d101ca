#include "platform/web/browser_checks.h"

namespace engine {

std::string modelFromUserAgent(const std::string& agent) {
    std::size_t android = agent.find("Android");
    if (android == std::string::npos) return {};
    // The model is the last field of the parenthesis that names Android ("...; en-us; SM-G900F").
    std::size_t end = agent.find(')', android);
    if (end == std::string::npos) return {};
    std::size_t start = agent.rfind(';', end);
    if (start == std::string::npos || start < android) return {};
    std::string model = agent.substr(start + 1, end - start - 1);
    if (std::size_t build = model.find(" Build/"); build != std::string::npos) model.erase(build);
    std::size_t first = model.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    model.erase(0, first);
    while (!model.empty() && model.back() == ' ') model.pop_back();
    // Reduced agents name no model, only "K".
    if (model.empty() || model == "K") return {};
    if (model.rfind("Pixel", 0) == 0) model = "Google " + model;
    return model;
}

}  // namespace engine
