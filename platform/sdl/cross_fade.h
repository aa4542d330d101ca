#pragma once
// A short blend from the last picture to the new one when the view or item page changes at once.
// Frames are drawn straight to the window. At a change the frame shown before it is drawn once more,
// into a texture of its own, and faded out over the new frames drawn under it: one full drawing a
// frame, two while a blend runs. While the window waits for input that drawing is made ahead, so
// that a change coming after the wait finds the frame before already in the texture. The texture outlives changes of the window's size: a window drawn
// smaller uses part of it, and only a window larger than it is grows it, with room to spare (below
// the renderer every texture made anew can keep memory for good, and dragging a window's edge makes
// hundreds of sizes).
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include <SDL.h>

#include "platform/sdl/turn_costs.h"

namespace engine {

struct PixelSize {
    int w = 0, h = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The blend texture's size for an output of `need` pixels, when it is `have` now (empty: none yet):
// unchanged while the output fits, exactly the output's at first, otherwise grown in steps of
// kTargetStep pixels a side.
inline constexpr int kTargetStep = 256;
PixelSize targetSizeFor(PixelSize have, PixelSize need);

class CrossFade {
public:
    static constexpr double kSeconds = 0.2;

    explicit CrossFade(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~CrossFade();
    CrossFade(const CrossFade&) = delete;
    CrossFade& operator=(const CrossFade&) = delete;

    // Draws one frame through `draw` and shows it. `cut`: the picture changed as a whole since the
    // last frame shown; `drawShown` then draws that last frame again, to blend from. Nothing blends
    // before a first frame was shown, after a change of the output's size, or where the renderer
    // has no target textures.
    void present(const std::function<void()>& draw, const std::function<void()>& drawShown, bool cut, double now);
    bool running(double now) const { return fading_ && now - start_ < kSeconds; }
    // While the window waits for input after a first frame: the blend texture for the output is
    // made, and the frame last shown drawn into it through `drawShown`, once for each frame shown.
    // A change in the next frame shown then blends from it without drawing it again.
    void prepare(const std::function<void()>& drawShown);
    // When the first frame was handed to the window.
    std::optional<std::chrono::system_clock::time_point> firstShown() const { return firstShown_; }
    // The renderer lost its textures: the next frame starts afresh.
    void forget();
    // The size of the blend texture (empty while there is none), and how many were made.
    PixelSize targetSize() const { return size_; }
    int targetsMade() const { return made_; }
    // Whether the texture holds the frame last shown, drawn ahead.
    bool holdsShown() const;
    // Where its costs go, turn by turn (none: not timed).
    void measureInto(TurnCosts* costs) { costs_ = costs; }

private:
    PixelSize outputSize() const;
    bool ensureTarget(PixelSize output);
    // The frame last shown into the part of the texture the output uses.
    void drawInto(const std::function<void()>& drawShown, PixelSize output);
    void startFade(const std::function<void()>& drawShown, PixelSize output, double now);

    SDL_Renderer* renderer_;
    SDL_Texture* shown_ = nullptr;  // the frame before the change, while it fades out
    PixelSize size_;                // of the texture
    PixelSize output_;              // of the window's output when the last frame was shown
    int made_ = 0;
    std::uint64_t shownFrames_ = 0;  // frames shown so far
    std::uint64_t held_ = 0;         // the frame shown (counted from 1) the texture holds; 0: none
    bool fading_ = false;
    bool unsupported_ = false;
    double start_ = 0;
    std::optional<std::chrono::system_clock::time_point> firstShown_;
    TurnCosts* costs_ = nullptr;
};

}  // namespace engine
