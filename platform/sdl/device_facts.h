#pragma once
// What a host other than the desktop (a browser) tells the window of the device it runs on. An empty
// part leaves SDL's own answer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A picture the host decoded (PictureHost).
struct HostPicture {
    int ticket = 0;
    int width = 0, height = 0;  // 0 x 0: the host could not decode it
    bool alpha = false;         // some pixel of the file is not opaque
    bool solid = false;         // every pixel of the file is `colour`
    std::uint32_t colour = 0;   // the first pixel, ARGB
};

// Pictures decoded by the host away from the game's thread (a page's worker, with the browser's own
// decoder). Empty: the game decodes every picture itself.
struct PictureHost {
    // Hands over a PNG or JPEG file the game has looked over, to be decoded with each block of
    // `shrink` pixels a side made one pixel, as the game's own decoder does; false when it is not taken.
    std::function<bool(int ticket, std::string_view bytes, int shrink)> start;
    // The next picture finished, if any.
    std::function<std::optional<HostPicture>()> next;
    // The finished picture's pixels (width x height, ARGB, row after row) copied to `to`, which
    // holds them all; null lets the picture go unread.
    std::function<void(int ticket, void* to)> take;
    explicit operator bool() const { return start && next && take; }
};

struct DeviceFacts {
    std::optional<bool> android;
    std::string model;
    std::function<bool()> online;  // asked each time: a phone goes offline and back
    // Whether a scene's files are here yet: a page fetches the later scenes' after the game started.
    std::function<bool(const std::string& scene)> sceneArrived;
    PictureHost pictures;
};

}  // namespace engine
