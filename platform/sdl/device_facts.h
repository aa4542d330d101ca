#pragma once
// What a host other than the desktop (a browser) tells the window of the device it runs on. An empty
// part leaves SDL's own answer.
#include <functional>
#include <optional>
#include <string>

namespace engine {

struct DeviceFacts {
    std::optional<bool> android;
    std::string model;
    std::function<bool()> online;  // asked each time: a phone goes offline and back
    // Whether a scene's files are here yet: a page fetches the later scenes' after the game started.
    std::function<bool(const std::string& scene)> sceneArrived;
};

}  // namespace engine
