// The blend textures outlive changes of the window's size: the sizing rule alone, then the blend on
// a window of SDL's dummy display resized the way a dragged edge does.
#include "platform/sdl/cross_fade.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::CrossFade;
using engine::PixelSize;
using engine::targetSizeFor;

TEST(CrossFadeTargets, GrowOnlyAndInSteps) {
    const struct {
        PixelSize have, need, size;
        const char* what;
    } cases[] = {
        {{0, 0}, {540, 960}, {540, 960}, "the first targets are the output's size"},
        {{540, 960}, {540, 960}, {540, 960}, "the same size keeps them"},
        {{540, 960}, {300, 500}, {540, 960}, "a smaller window uses part of them"},
        {{540, 960}, {541, 960}, {768, 960}, "a wider one grows the width to the next step"},
        {{768, 960}, {700, 1000}, {768, 1024}, "a taller one grows the height alone"},
        {{768, 1024}, {1100, 1100}, {1280, 1280}, "both at once"},
        {{1280, 1280}, {1, 1}, {1280, 1280}, "a tiny window keeps them too"},
    };
    for (const auto& c : cases) EXPECT_EQ(targetSizeFor(c.have, c.need), c.size) << c.what;
}

class CrossFadeWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL's dummy display: a window of memory, and no graphics driver to load.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("fade", 0, 0, 540, 960, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    void resize(int w, int h) {
        SDL_SetWindowSize(window, w, h);
        SDL_PumpEvents();
    }
    // A black frame with one colour in the bottom right corner of what the drawing covers, found the
    // way the painter finds it.
    void present(CrossFade& fade, Uint8 red) {
        fade.present(
            [&] {
                SDL_Rect area{};
                SDL_RenderGetViewport(renderer, &area);
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderClear(renderer);
                SDL_SetRenderDrawColor(renderer, red, 0, 0, 255);
                SDL_Rect corner{area.w - 4, area.h - 4, 4, 4};
                SDL_RenderFillRect(renderer, &corner);
            },
            false, 0);
    }
    Uint32 bottomRight() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        Uint32 pixel = 0;
        SDL_Rect at{w - 1, h - 1, 1, 1};
        SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        return pixel & 0xFFFFFF;
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(CrossFadeWindow, ResizesReuseTheTargetsAndFillTheWindow) {
    CrossFade fade(renderer);
    present(fade, 200);
    present(fade, 200);
    ASSERT_EQ(fade.targetSize(), (PixelSize{540, 960}));
    // Dragging smaller and back, as an edge does, pixel by pixel.
    for (int step = 0; step < 100; ++step) {
        resize(540 - step, 960 - step);
        present(fade, static_cast<Uint8>(100 + step));
        ASSERT_EQ(bottomRight(), static_cast<Uint32>(100 + step) << 16) << "the frame reaches the window's corner";
    }
    resize(540, 960);
    present(fade, 50);
    EXPECT_EQ(fade.targetsMade(), 1);
    EXPECT_EQ(bottomRight(), 50u << 16);
    // Larger than ever: grown once, in a step.
    resize(560, 980);
    present(fade, 60);
    resize(570, 990);
    present(fade, 70);
    EXPECT_EQ(fade.targetsMade(), 2);
    EXPECT_EQ(fade.targetSize(), (PixelSize{768, 1024}));
    EXPECT_EQ(bottomRight(), 70u << 16);
}

}  // namespace
