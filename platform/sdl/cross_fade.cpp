/*
 * Shows each frame straight on the window and, after a cut, lays the previous picture over it with
 * falling opacity. That picture is redrawn into one reusable target texture, either ahead of time
 * by prepare or at the cut by startFade. Both rely on the frame counter and the last output size
 * to tell whether the texture and the redrawn frame still match what was shown.
 */
#include "platform/sdl/cross_fade.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Each side grows on its own and never shrinks: from 800x600, a need of 900x500 gives 1024x600,
// since 900 rounds up to four steps of 256.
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
    if (shown_) SDL_DestroyTexture(shown_);
    shown_ = nullptr;
    size_ = {};
    fading_ = false;
    held_ = 0;
}

// present raises shownFrames_, so a picture drawn ahead goes stale by itself once another frame is
// shown.
bool CrossFade::holdsShown() const { return shown_ && held_ != 0 && held_ == shownFrames_; }

PixelSize CrossFade::outputSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(renderer_, &size.w, &size.h);
    return size;
}

bool CrossFade::ensureTarget(PixelSize output) {
    if (unsupported_) return false;
    PixelSize size = targetSizeFor(size_, output);
    if (shown_ && size == size_) return true;
    // This also empties size_ and ends a running fade, which is why the new size was worked out
    // first.
    forget();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE) || output.w <= 0 ||
        output.h <= 0) {
        unsupported_ = true;
        return false;
    }
    shown_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
    if (!shown_) {
        unsupported_ = true;
        return false;
    }
    SDL_SetTextureBlendMode(shown_, SDL_BLENDMODE_BLEND);
    ++made_;
    size_ = size;
    return true;
}

void CrossFade::prepare(const std::function<void()>& drawShown) {
    if (unsupported_ || !firstShown_ || holdsShown()) return;
    // The frame shown was drawn for the output it had; at another size no change blends from it.
    PixelSize output = outputSize();
    if (output != output_ || !ensureTarget(output)) return;
    drawInto(drawShown, output);
    held_ = shownFrames_;
}

void CrossFade::drawInto(const std::function<void()>& drawShown, PixelSize output) {
    SDL_SetRenderTarget(renderer_, shown_);
    SDL_Rect part{0, 0, output.w, output.h};
    SDL_RenderSetViewport(renderer_, &part);
    drawShown();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// The frame shown before the change, drawn now unless it was drawn ahead.
void CrossFade::startFade(const std::function<void()>& drawShown, PixelSize output, double now) {
    PartTimer timed(costs_, TurnCosts::Part::BlendStart);
    if (!holdsShown()) {
        if (!ensureTarget(output)) return;
        drawInto(drawShown, output);
    }
    fading_ = true;
    start_ = now;
}

void CrossFade::present(const std::function<void()>& draw, const std::function<void()>& drawShown, bool cut,
                        double now) {
    PixelSize output = outputSize();
    // A frame kept from another output size would not cover this one.
    if (output != output_) fading_ = false;
    // Must run before output_ is overwritten and before draw, as it switches the render target
    // away and back.
    if (cut && firstShown_ && output == output_) startFade(drawShown, output, now);
    output_ = output;
    draw();
    double t = (now - start_) / kSeconds;
    // A quarter of the way through, at 0.05 s, alpha is 255 * 0.75, rounded to 191. The clamp
    // keeps it within a byte if now lies before start_.
    if (fading_ && t < 1) {
        // The frame before the change fades out over the new one.
        SDL_SetTextureAlphaMod(shown_, static_cast<Uint8>(std::lround(255 * (1 - std::clamp(t, 0.0, 1.0)))));
        // The texture may be larger than the output, so only the corner drawn into is copied.
        SDL_Rect part{0, 0, output.w, output.h};
        SDL_RenderCopy(renderer_, shown_, &part, nullptr);
    } else {
        fading_ = false;
    }
    {
        PartTimer timed(costs_, TurnCosts::Part::Present);
        SDL_RenderPresent(renderer_);
    }
    ++shownFrames_;
    if (!firstShown_) firstShown_ = std::chrono::system_clock::now();
}

}  // namespace engine
