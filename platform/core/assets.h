#pragma once
// Names of cooked assets as scene files and components refer to them.
#include <array>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

struct PictureId {
    std::string name;  // empty: no picture
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const PictureId&, const PictureId&) = default;
};

// Asset names come from scene files: a bare name, never a path.
inline bool plainAssetName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// The cooked sounds' file ending; the build cooks them in the same format (ESCAPE_CLIP_FORMAT).
inline constexpr const char* kClipExtension = "." ESCAPE_CLIP_FORMAT;

// Cooked pictures: PNG where they have transparent parts, JPEG where they are opaque all over.
inline constexpr std::array<const char*, 2> kPictureExtensions{".png", ".jpg"};

// The cooked file of a picture in `dir`; empty when there is none.
inline std::filesystem::path pictureFile(const std::filesystem::path& dir, const std::string& name) {
    std::error_code ec;
    for (const char* ext : kPictureExtensions)
        if (std::filesystem::path p = dir / (name + ext); std::filesystem::is_regular_file(p, ec)) return p;
    return {};
}

struct ClipId {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const ClipId&, const ClipId&) = default;
};

}  // namespace engine
