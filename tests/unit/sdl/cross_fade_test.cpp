// The blend from the frame before a change to the new one, on a window of SDL's dummy display: its
// pixels through a fade, what interrupts one, and a texture that outlives changes of the window's
// size the way a dragged edge makes them.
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
        {{0, 0}, {540, 960}, {540, 960}, "the first texture is the output's size"},
        {{540, 960}, {540, 960}, {540, 960}, "the same size keeps it"},
        {{540, 960}, {300, 500}, {540, 960}, "a smaller window uses part of it"},
        {{540, 960}, {541, 960}, {768, 960}, "a wider one grows the width to the next step"},
        {{768, 960}, {700, 1000}, {768, 1024}, "a taller one grows the height alone"},
        {{768, 1024}, {1100, 1100}, {1280, 1280}, "both at once"},
        {{1280, 1280}, {1, 1}, {1280, 1280}, "a tiny window keeps it too"},
    };
    for (const auto& c : cases) EXPECT_EQ(targetSizeFor(c.have, c.need), c.size) << c.what;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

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
    // A frame of one colour over what the drawing covers, with a marker of `corner` in its bottom
    // right corner, found the way the painter finds it.
    void paint(Rgb fill, Uint8 corner) {
        SDL_Rect area{};
        SDL_RenderGetViewport(renderer, &area);
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(fill.r), static_cast<Uint8>(fill.g),
                               static_cast<Uint8>(fill.b), 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, corner, 0, 0, 255);
        SDL_Rect mark{area.w - 4, area.h - 4, 4, 4};
        SDL_RenderFillRect(renderer, &mark);
    }
    // Shows `now` (the frame before being `before`): a cut blends from `before`.
    void present(CrossFade& fade, Rgb before, Rgb now, bool cut, double at, Uint8 corner = 0) {
        fade.present([&] { paint(now, corner); },
                     [&] {
                         ++shownDrawn;
                         paint(before, corner);
                     },
                     cut, at);
    }
    Rgb pixel(int x, int y) {
        Uint32 p = 0;
        SDL_Rect at{x, y, 1, 1};
        SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        return Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }
    Rgb middle() { return pixel(100, 100); }
    int bottomRightRed() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return pixel(w - 1, h - 1).r;
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int shownDrawn = 0;
};

const Rgb kOld{200, 0, 0}, kNew{0, 0, 200};

void expectNear(Rgb got, Rgb want, int within, const char* when) {
    EXPECT_NEAR(got.r, want.r, within) << when;
    EXPECT_NEAR(got.g, want.g, within) << when;
    EXPECT_NEAR(got.b, want.b, within) << when;
}

TEST_F(CrossFadeWindow, TheFrameBeforeACutFadesOutOverTheNewOne) {
    CrossFade fade(renderer);
    present(fade, kOld, kOld, false, 0);
    present(fade, kOld, kNew, true, 1.0);
    expectNear(middle(), kOld, 1, "at the cut the old frame covers the new");
    EXPECT_TRUE(fade.running(1.0));
    present(fade, kOld, kNew, false, 1.0 + CrossFade::kSeconds / 2);
    expectNear(middle(), Rgb{100, 0, 100}, 3, "half way, half of each");
    double after = 1.0 + CrossFade::kSeconds + 0.01;
    present(fade, kOld, kNew, false, after);
    expectNear(middle(), kNew, 0, "after the end the new frame alone");
    EXPECT_FALSE(fade.running(after));
    EXPECT_EQ(shownDrawn, 1) << "the frame before is drawn once, at the cut";
    EXPECT_EQ(fade.targetsMade(), 1);
}

TEST_F(CrossFadeWindow, NothingBlendsWithoutAFrameBefore) {
    CrossFade fade(renderer);
    EXPECT_FALSE(fade.firstShown());
    present(fade, kOld, kNew, true, 0);
    expectNear(middle(), kNew, 0, "the first frame is shown as drawn");
    EXPECT_TRUE(fade.firstShown());
    EXPECT_FALSE(fade.running(0));
    // Frames without a cut draw straight to the window: no texture is made for them.
    for (int i = 1; i < 5; ++i) present(fade, kOld, kNew, false, i);
    EXPECT_EQ(shownDrawn, 0);
    EXPECT_EQ(fade.targetsMade(), 0);
    EXPECT_EQ(fade.targetSize(), (PixelSize{}));
}

TEST_F(CrossFadeWindow, TheFrameDrawnAheadServesTheCutAfterTheWait) {
    CrossFade fade(renderer);
    auto drawAhead = [&](Rgb shown) {
        fade.prepare([&] {
            ++shownDrawn;
            paint(shown, 0);
        });
    };
    drawAhead(kOld);
    EXPECT_EQ(fade.targetsMade(), 0) << "nothing before a first frame";
    present(fade, kOld, kOld, false, 0);
    drawAhead(kOld);
    drawAhead(kOld);
    EXPECT_EQ(shownDrawn, 1) << "a frame shown is drawn ahead once however long the wait";
    EXPECT_TRUE(fade.holdsShown());
    EXPECT_EQ(fade.targetsMade(), 1);
    EXPECT_EQ(fade.targetSize(), (PixelSize{540, 960}));
    expectNear(middle(), kOld, 0, "the window keeps its frame");
    // The callback of the cut would draw another colour: the blend must come from the frame ahead.
    present(fade, kNew, kNew, true, 1.0);
    EXPECT_EQ(shownDrawn, 1) << "the cut did not draw the frame before again";
    expectNear(middle(), kOld, 1, "the cut blends from the frame drawn ahead");
    present(fade, kNew, kNew, false, 1.0 + CrossFade::kSeconds / 2);
    expectNear(middle(), Rgb{100, 0, 100}, 3, "half way, half of each");
    EXPECT_EQ(fade.targetsMade(), 1) << "the cut made no texture of its own";
    EXPECT_FALSE(fade.holdsShown());
}

TEST_F(CrossFadeWindow, AFrameShownSinceTheWaitIsDrawnAgainAtTheCut) {
    CrossFade fade(renderer);
    present(fade, kOld, kOld, false, 0);
    int ahead = 0;
    fade.prepare([&] {
        ++ahead;
        paint(kNew, 0);
    });
    present(fade, kOld, kOld, false, 0.5);
    EXPECT_FALSE(fade.holdsShown());
    present(fade, kOld, kNew, true, 1.0);
    EXPECT_EQ(shownDrawn, 1) << "the frame before the cut is not the one drawn ahead";
    expectNear(middle(), kOld, 1, "the cut blends from the frame shown last");
    // A window resized while it waits shows a frame of the old size: nothing is drawn ahead of it.
    present(fade, kNew, kNew, false, 2.0);
    resize(530, 950);
    fade.prepare([&] { ++ahead; });
    EXPECT_EQ(ahead, 1);
    EXPECT_FALSE(fade.holdsShown());
}

TEST_F(CrossFadeWindow, AResizeDuringAFadeEndsIt) {
    CrossFade fade(renderer);
    present(fade, kOld, kOld, false, 0);
    present(fade, kOld, kNew, true, 1.0);
    resize(500, 900);
    present(fade, kOld, kNew, false, 1.0 + CrossFade::kSeconds / 2, 90);
    expectNear(middle(), kNew, 0, "the old frame was drawn for another size");
    EXPECT_EQ(bottomRightRed(), 90) << "the new frame fills the resized window";
    EXPECT_FALSE(fade.running(1.0 + CrossFade::kSeconds / 2));
    // A cut in the first frame at the new size has no frame of that size to blend from either.
    resize(480, 880);
    present(fade, kOld, kNew, true, 2.0);
    expectNear(middle(), kNew, 0, "a cut right after a resize shows the new frame");
    EXPECT_EQ(shownDrawn, 1);
}

TEST_F(CrossFadeWindow, ResizesReuseTheTextureAndFillTheWindow) {
    CrossFade fade(renderer);
    present(fade, kOld, kOld, false, 0);
    // Dragging smaller, as an edge does, pixel by pixel, with a change of view at every size.
    for (int step = 0; step < 100; ++step) {
        resize(540 - step, 960 - step);
        Uint8 corner = static_cast<Uint8>(100 + step);
        present(fade, kOld, kOld, false, step, corner);
        present(fade, kOld, kNew, true, step + 0.5, corner);
        ASSERT_EQ(bottomRightRed(), corner) << "the frame before reaches the window's corner";
    }
    EXPECT_EQ(fade.targetsMade(), 1);
    EXPECT_EQ(fade.targetSize(), (PixelSize{540, 960}));
    // Larger than ever: grown once, in a step.
    resize(560, 980);
    present(fade, kOld, kOld, false, 200);
    present(fade, kOld, kNew, true, 201);
    resize(570, 990);
    present(fade, kOld, kOld, false, 202);
    present(fade, kOld, kNew, true, 203, 70);
    EXPECT_EQ(fade.targetsMade(), 2);
    EXPECT_EQ(fade.targetSize(), (PixelSize{768, 1024}));
    EXPECT_EQ(bottomRightRed(), 70);
}

}  // namespace
