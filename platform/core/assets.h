#pragma once
// Names of cooked assets as scene files and components refer to them.
#include <string>

namespace engine {

struct PictureId {
    std::string name;  // empty: no picture
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const PictureId&, const PictureId&) = default;
};

// The cooked sounds' file ending; the build cooks them in the same format (ESCAPE_CLIP_FORMAT).
inline constexpr const char* kClipExtension = "." ESCAPE_CLIP_FORMAT;

struct ClipId {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const ClipId&, const ClipId&) = default;
};

}  // namespace engine
