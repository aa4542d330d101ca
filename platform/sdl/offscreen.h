#pragma once
// Drawing a frame without a window: the window's own drawing code on SDL's software renderer into a
// picture of the canvas's size, 1080 x 1920. Needs no display.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/draw_list.h"
#include "platform/core/screenshot.h"

namespace engine {

class World;

class OffscreenCanvas {
public:
    explicit OffscreenCanvas(const std::filesystem::path& assets);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // False with a reason when no picture could be made to draw into.
    bool ready(std::string& error) const;
    // Draws the world's current frame (scene, what the platform draws over it, the overlay pass).
    void draw(const World& world, const OverlayPainter& overlay);
    // The last drawing as the bytes of a PNG file.
    bool encodePng(std::string& png, std::string& error) const;
    // The colour of one pixel of the last drawing, 0xRRGGBB.
    std::uint32_t pixel(int x, int y) const;
    std::size_t textureBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The harness's `screenshot FILE`: the last frame as a PNG of 1080 x 1920.
ScreenshotFn makeScreenshotFn(const std::filesystem::path& assets);

}  // namespace engine
