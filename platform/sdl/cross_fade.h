#pragma once
// A short blend from the last picture to the new one when the view or item page changes at once.
// The window draws each frame into a texture of its own; when the picture changed as a whole, the
// frame before the change is kept and faded out over the new one. The two textures outlive changes
// of the window's size: a window drawn smaller uses part of them, and only a window larger than
// they are grows them, with room to spare (below the renderer every texture made anew can keep
// memory for good, and dragging a window's edge makes hundreds of sizes).
#include <chrono>
#include <functional>
#include <optional>

#include <SDL.h>

namespace engine {

struct PixelSize {
    int w = 0, h = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The blend textures' size for an output of `need` pixels, when they are `have` now (empty: none
// yet): unchanged while the output fits, exactly the output's at first, otherwise grown in steps of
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

    // Draws one frame through `draw` and shows it; `cut`: the picture changed as a whole since the
    // last frame shown. Draws straight to the window where the renderer has no target textures, and
    // the very first frame.
    void present(const std::function<void()>& draw, bool cut, double now);
    bool running(double now) const { return fading_ && now - start_ < kSeconds; }
    // When the first frame was handed to the window.
    std::optional<std::chrono::system_clock::time_point> firstShown() const { return firstShown_; }
    // The renderer lost its textures: the next frame starts afresh.
    void forget();
    // The size of the blend textures (empty while there are none), and how many pairs were made.
    PixelSize targetSize() const { return size_; }
    int targetsMade() const { return made_; }

private:
    bool ensureTargets();
    void drawInto(SDL_Texture* target, const std::function<void()>& draw);
    void copyFrame(SDL_Texture* frame);

    SDL_Renderer* renderer_;
    SDL_Texture* current_ = nullptr;  // the frame being drawn
    SDL_Texture* last_ = nullptr;     // the frame shown before it
    PixelSize size_;    // of both textures
    PixelSize output_;  // of the window's output, the part of the textures a frame uses
    int made_ = 0;
    bool haveLast_ = false;
    bool fading_ = false;
    bool unsupported_ = false;
    double start_ = 0;
    std::optional<std::chrono::system_clock::time_point> firstShown_;
};

}  // namespace engine
