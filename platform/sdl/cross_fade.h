#pragma once
// A short blend from the last picture to the new one when the view or item page changes at once.
// The window draws each frame into a texture of its own; when the picture changed as a whole, the
// frame before the change is kept and faded out over the new one.
#include <chrono>
#include <functional>
#include <optional>

#include <SDL.h>

namespace engine {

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

private:
    bool ensureTargets();

    SDL_Renderer* renderer_;
    SDL_Texture* current_ = nullptr;  // the frame being drawn
    SDL_Texture* last_ = nullptr;     // the frame shown before it
    int width_ = 0, height_ = 0;
    bool haveLast_ = false;
    bool fading_ = false;
    bool unsupported_ = false;
    double start_ = 0;
    std::optional<std::chrono::system_clock::time_point> firstShown_;
};

}  // namespace engine
