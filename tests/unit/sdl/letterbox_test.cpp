// Where the canvas lands in windows of any shape, and how window points map back onto it.
#include <gtest/gtest.h>

#include "platform/sdl/letterbox.h"

using engine::Letterbox;
using engine::Rect;
using engine::Vec2;

namespace {

struct FitCase {
    const char* name;
    Vec2 output;
    float scale;
    engine::PixelRect area;  // where the canvas lands
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, CanvasFillsTheLimitingSideAndIsCentred) {
    const FitCase& c = GetParam();
    Letterbox box = Letterbox::fit(c.output);
    EXPECT_FLOAT_EQ(box.scale(), c.scale);
    engine::PixelRect a = box.canvasArea();
    EXPECT_NEAR(a.x, c.area.x, 1e-3);
    EXPECT_NEAR(a.y, c.area.y, 1e-3);
    EXPECT_NEAR(a.w, c.area.w, 1e-3);
    EXPECT_NEAR(a.h, c.area.h, 1e-3);
    // The canvas's corners and centre land on the area's corners and centre.
    Vec2 topLeft = box.toPixels(Vec2{-540, 960});
    Vec2 bottomRight = box.toPixels(Vec2{540, -960});
    Vec2 centre = box.toPixels(Vec2{0, 0});
    EXPECT_NEAR(topLeft.x, a.x, 1e-3);
    EXPECT_NEAR(topLeft.y, a.y, 1e-3);
    EXPECT_NEAR(bottomRight.x, a.x + a.w, 1e-3);
    EXPECT_NEAR(bottomRight.y, a.y + a.h, 1e-3);
    EXPECT_NEAR(centre.x, c.output.x / 2, 1e-3);
    EXPECT_NEAR(centre.y, c.output.y / 2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFit,
    ::testing::Values(FitCase{"canvas_size", {1080, 1920}, 1, {0, 0, 1080, 1920}},
                      FitCase{"default_window", {540, 960}, 0.5f, {0, 0, 540, 960}},
                      // Wider than 9:16: bars left and right.
                      FitCase{"square", {1000, 1000}, 1000.0f / 1920, {218.75f, 0, 562.5f, 1000}},
                      FitCase{"landscape", {1920, 1080}, 0.5625f, {656.25f, 0, 607.5f, 1080}},
                      // Taller than 9:16: bars above and below.
                      FitCase{"tall_phone", {1080, 2400}, 1, {0, 240, 1080, 1920}},
                      FitCase{"narrow", {300, 960}, 300.0f / 1080, {0, 213.3333f, 300, 533.3333f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Letterbox, PixelsMapBackToTheCanvasPointsTheyShow) {
    for (Vec2 output : {Vec2{540, 960}, Vec2{1000, 1000}, Vec2{1080, 2400}, Vec2{777, 333}}) {
        Letterbox box = Letterbox::fit(output);
        for (Vec2 p : {Vec2{0, 0}, Vec2{-540, 960}, Vec2{540, -960}, Vec2{123.5f, -700.25f}}) {
            Vec2 back = box.toCanvas(box.toPixels(p));
            EXPECT_NEAR(back.x, p.x, 1e-2) << output.x << "x" << output.y;
            EXPECT_NEAR(back.y, p.y, 1e-2) << output.x << "x" << output.y;
        }
    }
}

TEST(Letterbox, PressesOnTheBarsAreOffTheCanvas) {
    Letterbox side = Letterbox::fit(Vec2{1000, 1000});  // canvas from x 218.75 to 781.25
    EXPECT_FALSE(side.onCanvas(Vec2{100, 500}));
    EXPECT_FALSE(side.onCanvas(Vec2{900, 500}));
    EXPECT_TRUE(side.onCanvas(Vec2{220, 500}));
    EXPECT_TRUE(side.onCanvas(Vec2{500, 0}));
    Letterbox top = Letterbox::fit(Vec2{1080, 2400});  // canvas from y 240 to 2160
    EXPECT_FALSE(top.onCanvas(Vec2{540, 100}));
    EXPECT_FALSE(top.onCanvas(Vec2{540, 2300}));
    EXPECT_TRUE(top.onCanvas(Vec2{540, 250}));
    // y grows downwards in pixels and upwards on the canvas.
    Vec2 upper = top.toCanvas(Vec2{540, 250});
    EXPECT_NEAR(upper.y, 950, 1e-3);
}

TEST(Letterbox, NeighbouringClipsShareTheirEdgePixelExactly) {
    // Two views side by side at a scale that puts their shared edge mid-pixel.
    Letterbox box = Letterbox::fit(Vec2{777, 1381});
    engine::PixelBox left = box.clipBox(Rect{-200, 0, 400, 600});
    engine::PixelBox right = box.clipBox(Rect{200, 0, 400, 600});
    EXPECT_EQ(left.x + left.w, right.x) << "no gap and no overlap between them";
    EXPECT_EQ(left.y, right.y);
    EXPECT_EQ(left.h, right.h);
}

TEST(Letterbox, ClipsStopAtTheCanvasEdge) {
    Letterbox box = Letterbox::fit(Vec2{1000, 1000});
    engine::PixelBox wide = box.clipBox(Rect{0, 0, 5000, 100});
    engine::PixelRect area = box.canvasArea();
    EXPECT_EQ(wide.x, 219);
    EXPECT_EQ(wide.x + wide.w, 781);
    EXPECT_LE(area.x, static_cast<float>(wide.x));
    EXPECT_TRUE(box.clipBox(Rect{3000, 0, 100, 100}).empty()) << "a view 2500 units off shows nothing";
}

TEST(Letterbox, HighDensityWindowsHaveMorePixelsThanPoints) {
    Vec2 px = engine::windowToPixels(Vec2{270, 480}, Vec2{540, 960}, Vec2{1080, 1920});
    EXPECT_FLOAT_EQ(px.x, 540);
    EXPECT_FLOAT_EQ(px.y, 960);
    // A click at a window point lands on the canvas point drawn under it.
    Letterbox box = Letterbox::fit(Vec2{1080, 1920});
    Vec2 canvas = box.toCanvas(engine::windowToPixels(Vec2{135, 240}, Vec2{540, 960}, Vec2{1080, 1920}));
    EXPECT_NEAR(canvas.x, -270, 1e-3);
    EXPECT_NEAR(canvas.y, 480, 1e-3);
}

}  // namespace
