#include "platform/sdl/cross_fade.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

CrossFade::~CrossFade() { forget(); }

void CrossFade::forget() {
    if (current_) SDL_DestroyTexture(current_);
    if (last_) SDL_DestroyTexture(last_);
    current_ = last_ = nullptr;
    width_ = height_ = 0;
    haveLast_ = fading_ = false;
}

bool CrossFade::ensureTargets() {
    if (unsupported_) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (current_ && w == width_ && h == height_) return true;
    forget();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE) || w <= 0 || h <= 0) {
        unsupported_ = true;
        return false;
    }
    current_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    last_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!current_ || !last_) {
        forget();
        unsupported_ = true;
        return false;
    }
    width_ = w;
    height_ = h;
    return true;
}

void CrossFade::present(const std::function<void()>& draw, bool cut, double now) {
    if (!firstShown_) {
        // The first frame goes straight to the window, and only then into the texture a change
        // may blend from: the window shows it without waiting for the blend textures and the
        // renderer's first copy of one.
        draw();
        SDL_RenderPresent(renderer_);
        firstShown_ = std::chrono::system_clock::now();
        if (ensureTargets()) {
            SDL_SetRenderTarget(renderer_, last_);
            draw();
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderSetClipRect(renderer_, nullptr);
            haveLast_ = true;
        }
        return;
    }
    if (!ensureTargets()) {
        draw();
        SDL_RenderPresent(renderer_);
        return;
    }
    if (cut && haveLast_) {
        fading_ = true;
        start_ = now;
    }
    SDL_SetRenderTarget(renderer_, current_);
    draw();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(current_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, current_, nullptr, nullptr);
    double t = (now - start_) / kSeconds;
    if (fading_ && t < 1) {
        // The frame before the change fades out over the new one.
        SDL_SetTextureBlendMode(last_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(last_, static_cast<Uint8>(std::lround(255 * (1 - std::clamp(t, 0.0, 1.0)))));
        SDL_RenderCopy(renderer_, last_, nullptr, nullptr);
    } else {
        fading_ = false;
        // The frame just drawn becomes the one a later change fades out from.
        std::swap(current_, last_);
        haveLast_ = true;
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
