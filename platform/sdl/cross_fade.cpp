#include "platform/sdl/cross_fade.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

PixelSize targetSizeFor(PixelSize have, PixelSize need) {
    if (have.w <= 0 || have.h <= 0) return need;
    if (need.w <= have.w && need.h <= have.h) return have;
    auto grown = [](int now, int wanted) {
        return wanted <= now ? now : (wanted + kTargetStep - 1) / kTargetStep * kTargetStep;
    };
    return PixelSize{grown(have.w, need.w), grown(have.h, need.h)};
}

CrossFade::~CrossFade() { forget(); }

void CrossFade::forget() {
    if (current_) SDL_DestroyTexture(current_);
    if (last_) SDL_DestroyTexture(last_);
    current_ = last_ = nullptr;
    size_ = {};
    haveLast_ = fading_ = false;
}

bool CrossFade::ensureTargets() {
    if (unsupported_) return false;
    PixelSize need;
    SDL_GetRendererOutputSize(renderer_, &need.w, &need.h);
    PixelSize size = targetSizeFor(size_, need);
    if (current_ && size == size_) {
        // The frame kept was drawn for another output: there is nothing to blend from.
        if (need != output_) haveLast_ = fading_ = false;
        output_ = need;
        return true;
    }
    // Grown: the frame kept to blend from would not fit the new output anyway.
    forget();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE) || need.w <= 0 ||
        need.h <= 0) {
        unsupported_ = true;
        return false;
    }
    current_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
    last_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
    if (!current_ || !last_) {
        forget();
        unsupported_ = true;
        return false;
    }
    ++made_;
    size_ = size;
    output_ = need;
    return true;
}

// Draws into the part of a texture the current output uses.
void CrossFade::drawInto(SDL_Texture* target, const std::function<void()>& draw) {
    SDL_SetRenderTarget(renderer_, target);
    SDL_Rect part{0, 0, output_.w, output_.h};
    SDL_RenderSetViewport(renderer_, &part);
    draw();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// That part of a texture, to the whole window.
void CrossFade::copyFrame(SDL_Texture* frame) {
    SDL_Rect part{0, 0, output_.w, output_.h};
    SDL_RenderCopy(renderer_, frame, &part, nullptr);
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
            drawInto(last_, draw);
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
    drawInto(current_, draw);
    SDL_SetTextureBlendMode(current_, SDL_BLENDMODE_NONE);
    copyFrame(current_);
    double t = (now - start_) / kSeconds;
    if (fading_ && t < 1) {
        // The frame before the change fades out over the new one.
        SDL_SetTextureBlendMode(last_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(last_, static_cast<Uint8>(std::lround(255 * (1 - std::clamp(t, 0.0, 1.0)))));
        copyFrame(last_);
    } else {
        fading_ = false;
        // The frame just drawn becomes the one a later change fades out from.
        std::swap(current_, last_);
        haveLast_ = true;
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
