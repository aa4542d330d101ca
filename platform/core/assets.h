#pragma once
// Names of cooked assets as scene files and components refer to them.
#include <string>

namespace engine {

struct PictureId {
    std::string name;  // empty: no picture
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const PictureId&, const PictureId&) = default;
};

struct ClipId {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const ClipId&, const ClipId&) = default;
};

}  // namespace engine
