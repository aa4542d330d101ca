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
};

}  // namespace engine
