/*
 * Draws frames into a surface in memory through a software renderer, and reads the result back as
 * a PNG or as single pixels. The constructor builds surface, renderer and painter in that order,
 * each resting on the one before. A painter exists only when all of that worked, so it serves as
 * the sign of readiness throughout.
 */
#include "platform/sdl/offscreen.h"

#include <SDL.h>

#include <iostream>

#include "platform/sdl/canvas_painter.h"
#include "platform/sdl/picture_file.h"

namespace engine {

struct OffscreenCanvas::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<CanvasPainter> painter;
    std::string error;
    DrawList list;

    ~Impl() {
        // The painter goes first because it works on the renderer, and the renderer before the
        // surface it draws into.
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenCanvas::OffscreenCanvas(const std::filesystem::path& assets) : impl_(std::make_unique<Impl>()) {
    // SDL reads this hint when a texture is created, so it has to be set before the painter makes
    // one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    // Also catches a failed surface, since the renderer then stays null.
    if (!impl_->renderer) {
        impl_->error = std::string("no picture to draw into: ") + SDL_GetError();
        return;
    }
    // A drawing goes on without what cannot be drawn; the reason goes to the error stream.
    impl_->painter = std::make_unique<CanvasPainter>(impl_->renderer, assets, [](const std::string& line) {
        std::cerr << "escape-room: screenshot: " << line << std::endl;
    });
}

OffscreenCanvas::~OffscreenCanvas() = default;

bool OffscreenCanvas::ready(std::string& error) const {
    if (impl_->painter) return true;
    error = impl_->error;
    return false;
}

void OffscreenCanvas::draw(const World& world, const OverlayPainter& overlay) {
    if (!impl_->painter) return;
    buildFrameList(world, nullptr, impl_->list);
    impl_->painter->draw(impl_->list, overlay);
    // SDL queues drawing commands; without the flush the surface could still lack them when its
    // pixels are read directly.
    SDL_RenderFlush(impl_->renderer);
}

bool OffscreenCanvas::encodePng(std::string& png, std::string& error) const {
    if (!impl_->painter) {
        error = impl_->error;
        return false;
    }
    std::string why;
    // Qualified because the member of the same name hides the free function here.
    if (!engine::encodePng(*impl_->surface, png, why)) {
        error = "cannot make the PNG: " + why;
        return false;
    }
    return true;
}

std::uint32_t OffscreenCanvas::pixel(int x, int y) const {
    SDL_Surface* s = impl_->surface;
    // Outside the picture the answer is 0, the same as for a black pixel.
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    // The pitch counts bytes, not pixels, so the row is found on a byte pointer before the cast.
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
    return argb & 0xFFFFFF;
}

std::size_t OffscreenCanvas::textureBytes() const {
    return impl_->painter ? impl_->painter->pictureBytes() + impl_->painter->textBytes() : 0;
}

ScreenshotFn makeScreenshotFn(const std::filesystem::path& assets) {
    // Made at the first screenshot and kept: its textures serve the next ones.
    auto canvas = std::make_shared<std::unique_ptr<OffscreenCanvas>>();
    return [canvas, assets](World& world, const OverlayPainter& overlay, std::string& png, std::string& error) {
        // A canvas that failed is kept too, so later calls report its stored error instead of
        // trying again.
        if (!*canvas) *canvas = std::make_unique<OffscreenCanvas>(assets);
        if (!(*canvas)->ready(error)) return false;
        (*canvas)->draw(world, overlay);
        return (*canvas)->encodePng(png, error);
    };
}

}  // namespace engine

