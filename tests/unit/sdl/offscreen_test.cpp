// The window's drawing code, run on the software renderer without a display: clipping, tint,
// rotation, text, the slider and the overlay pass land on the pixels they should.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "platform/core/draw_list.h"
#include "platform/sdl/offscreen.h"
#include "tests/support/test_game.h"

using testing_support::TestGame;

namespace {

// Positions are centres, relative to the parent, with y upwards. Back paints the canvas black, so
// a spot nothing else covers reads 0, 0, 0. Green sits 300 right of Panel and spans x 100 to 500,
// while the clipping Area spans only -200 to 200 and y 300 to 700.
const char* kScene = R"({"objects": [
  {"name": "Back", "size": [1080, 1920],
   "components": [{"type": "Picture", "picture": "plain_white", "tint": [0, 0, 0, 1], "taps": false}]},
  {"name": "Area", "pos": [0, 500], "size": [400, 400], "clip": true, "children": [
    {"name": "Panel", "size": [400, 400], "children": [
      {"name": "Red", "size": [400, 400], "components": [{"type": "Picture", "picture": "plain_white", "tint": [1, 0, 0, 1]}]},
      {"name": "Green", "pos": [300, 0], "size": [400, 400],
       "components": [{"type": "Picture", "picture": "plain_white", "tint": [0, 1, 0, 1]}]}]}]},
  {"name": "Half", "pos": [-300, -100], "size": [200, 200],
   "components": [{"type": "Picture", "picture": "plain_white", "tint": [0, 0, 1, 0.5]}]},
  {"name": "Bar", "pos": [300, -100], "size": [400, 40], "rotation": 90,
   "components": [{"type": "Picture", "picture": "plain_white"}]},
  {"name": "Words", "pos": [0, -500], "size": [300, 300],
   "components": [{"type": "Label", "text": "どの国からプレイしていますか", "fontSize": 40, "color": [1, 1, 0, 1]}]},
  {"name": "Volume", "pos": [0, -800], "size": [700, 80], "components": [{"type": "Slider", "value": 0}]}
]})";

struct Rgb {
    int r, g, b;
};

class Offscreen : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so moving Panel or setting the slider in one test
    // does not reach the next.
    Offscreen() : game({{"main", kScene}}), canvas(std::filesystem::path(ESCAPE_ASSET_DIR)) {
        game.start();
        game.frame();
    }
    void draw() { canvas.draw(game.world(), game.runtime().overlay()); }
    // Draws the same scene with the test's own overlay in place of the game's.
    void draw(const engine::OverlayPainter& overlay) { canvas.draw(game.world(), overlay); }
    // The colour at a canvas point (origin at the centre, y up).
    Rgb at(float x, float y) const {
        // Turns the centred, upward canvas point into a pixel counted from the top left: (50, 500)
        // becomes (590, 460). x has to stay within -540 to 539 and y within -959 to 960.
        std::uint32_t c = canvas.pixel(static_cast<int>(x + 540), static_cast<int>(960 - y));
        return Rgb{static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c & 0xFF)};
    }
    // The slack of 3 in each channel allows for rounding in blending and scaling.
    static bool is(Rgb c, int r, int g, int b, int slack = 3) {
        return std::abs(c.r - r) <= slack && std::abs(c.g - g) <= slack && std::abs(c.b - b) <= slack;
    }

    TestGame game;
    engine::OffscreenCanvas canvas;
};

TEST_F(Offscreen, ItDrawsWithoutADisplay) {
    std::string error;
    ASSERT_TRUE(canvas.ready(error)) << error;
}

TEST_F(Offscreen, NothingOfAPictureShowsPastItsClip) {
    // Green, the later sibling, lies from x 100 to 500: only its part up to the clip's edge at 200 shows.
    draw();
    // Red shows here because Green starts only at x 100.
    EXPECT_TRUE(is(at(50, 500), 255, 0, 0));
    EXPECT_TRUE(is(at(150, 500), 0, 255, 0));
    EXPECT_TRUE(is(at(198, 500), 0, 255, 0)) << "up to the clip's edge";
    EXPECT_TRUE(is(at(202, 500), 0, 0, 0)) << "past the edge";
    EXPECT_TRUE(is(at(350, 500), 0, 0, 0));
    EXPECT_TRUE(is(at(150, 702), 0, 0, 0)) << "above the clip";
    // Panel moves but the clip on its parent does not. Red now spans -500 to -100 and Green -200
    // to 200, so Green fills the clip from edge to edge.
    game.object("Panel").setLocalX(-300);
    game.frame();
    draw();
    EXPECT_TRUE(is(at(150, 500), 0, 255, 0));
    EXPECT_TRUE(is(at(-198, 500), 0, 255, 0));
    EXPECT_TRUE(is(at(-202, 500), 0, 0, 0)) << "red lies here, outside the clip";
}

TEST_F(Offscreen, TintColoursAndFadesAPicture) {
    draw();
    Rgb half = at(-300, -100);
    EXPECT_EQ(half.r, 0);
    EXPECT_EQ(half.g, 0);
    // Half of 255 over black is 127.5, and the slack covers rounding either way.
    EXPECT_NEAR(half.b, 128, 4) << "half-transparent blue over black";
}

TEST_F(Offscreen, RotationTurnsAPictureAboutItsCentre) {
    draw();
    // Upright, the bar covers x 280 to 320 and y -300 to 100, so this point and the next lie 150
    // above and below its centre. Lying flat it would cover x 100 to 500 and paint the point at
    // 450.
    EXPECT_TRUE(is(at(300, 50), 255, 255, 255)) << "a 400-long bar turned upright reaches 200 above its centre";
    EXPECT_TRUE(is(at(300, -250), 255, 255, 255));
    EXPECT_TRUE(is(at(450, -100), 0, 0, 0)) << "and no longer lies across";
}

TEST_F(Offscreen, JapaneseTextDrawsInsideItsLabelWrappedToItsWidth) {
    draw();
    int inked = 0;
    float lowest = 1e9f, highest = -1e9f;
    // The label covers x -150 to 150 and y -650 to -350. The scan goes beyond it on all sides so
    // that stray ink is found.
    for (float y = -700; y <= -300; y += 1) {
        for (float x = -300; x <= 300; x += 1) {
            Rgb c = at(x, y);
            // Only strong yellow counts as ink. This passes over the black background, the faint
            // edges of glyphs, and the end of the white bar, which touches the scanned area near x
            // 280 to 300 at y -300.
            if (c.r < 128 || c.g < 128 || c.b > 100) continue;
            ++inked;
            EXPECT_GE(x, -151) << "ink left of the label at " << x << "," << y;
            EXPECT_LE(x, 151) << "ink right of the label at " << x << "," << y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
            // Stops at the first stray pixel, which would otherwise be followed by a failure for
            // each one after it.
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GT(inked, 500) << "the glyphs show (the font covers Japanese)";
    // At about 40 units each, 14 characters need some 560 units, so they cannot fit on one line of
    // 300. One line alone would not reach a height of 70.
    EXPECT_GT(highest - lowest, 70) << "14 characters of size 40 take two lines in 300 units";
}

TEST_F(Offscreen, TheSliderKnobStandsAtItsValue) {
    draw();
    // The slider is 700 wide and ends at x -350, so the knob's centre stands a little inside the
    // end; the same holds on the right at 314.
    EXPECT_TRUE(is(at(-314, -800), 255, 255, 255)) << "knob at the left end";
    Rgb middle = at(0, -800);
    EXPECT_TRUE(is(middle, 0xC9, 0xCE, 0xD4)) << "empty track";
    game.object("Volume").get<engine::Slider>()->setValue(1);
    game.frame();
    draw();
    EXPECT_TRUE(is(at(314, -800), 255, 255, 255)) << "knob at the right end";
    EXPECT_TRUE(is(at(0, -800), 0x3B, 0x7D, 0xD8)) << "filled track";
}

TEST_F(Offscreen, TheOverlayPassCoversItsPixelRectOverEverything) {
    engine::RuntimePicture white(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) white.setPixel(x, y, 255, 255, 255);
    // Pixels are set first and then applied, the same order as in the redraw test below.
    white.apply();
    // Laid out for a screen half the size: it lands on the top left quarter of this one.
    engine::OverlayPainter quarter(engine::Vec2{540, 960});
    // Overlay positions count from the top left with y downwards. The canvas is twice the
    // painter's screen, so 270 by 480 becomes 540 by 960 pixels and ends at the canvas centre,
    // between (-10, 10) and (10, -10).
    quarter.drawTexture(0, 0, 270, 480, white, engine::Color{1, 1, 1, 1});
    draw(quarter);
    EXPECT_TRUE(is(at(-400, 800), 255, 255, 255));
    EXPECT_TRUE(is(at(-10, 10), 255, 255, 255));
    EXPECT_TRUE(is(at(10, -10), 0, 0, 0));
    EXPECT_TRUE(is(at(50, 500), 255, 0, 0)) << "outside the overlay the scene shows";

    engine::OverlayPainter fade(engine::Vec2{1080, 1920});
    // The tint turns the white picture black at half opacity, so the red of 255 beneath comes out
    // near 128.
    fade.drawTexture(0, 0, 1080, 1920, white, engine::Color{0, 0, 0, 0.5f});
    draw(fade);
    Rgb dimmed = at(50, 500);
    EXPECT_NEAR(dimmed.r, 128, 4) << "the fade darkens the red view by half";
    EXPECT_EQ(dimmed.g, 0);
}

TEST_F(Offscreen, ARuntimePictureRedrawsWhenItChanges) {
    engine::RuntimePicture pic(2, 2);
    pic.apply();
    engine::OverlayPainter overlay(engine::Vec2{1080, 1920});
    overlay.drawTexture(0, 0, 1080, 1920, pic, engine::Color{1, 1, 1, 1});
    draw(overlay);
    EXPECT_TRUE(is(at(0, 0), 0, 0, 0));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) pic.setPixel(x, y, 0, 0, 255);
    pic.apply();
    // The painter is not given the picture again, so the new pixels show only if the picture is
    // read at drawing time. For that pic has to outlive the overlay, and it is declared first.
    draw(overlay);
    EXPECT_TRUE(is(at(0, 0), 0, 0, 255));
}

TEST_F(Offscreen, AScreenshotIsAPngOfTheCanvasSize) {
    engine::ScreenshotFn shoot = engine::makeScreenshotFn(ESCAPE_ASSET_DIR);
    std::string png, error;
    ASSERT_TRUE(shoot(game.world(), game.runtime().overlay(), png, error)) << error;
    // A PNG opens with 8 signature bytes, then 4 of length and 4 of type, so the width is at byte
    // 16 and the height at 20, ending at 24. Stopping here keeps the reads below within the data.
    ASSERT_GE(png.size(), 24u);
    // Unsigned bytes keep values from 0x80 up from turning negative when they are shifted
    // together.
    const auto* header = reinterpret_cast<const unsigned char*>(png.data());
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(header[2], 'N');
    EXPECT_EQ(header[3], 'G');
    // PNG stores numbers with the highest byte first: 1080 is 00 00 04 38, which is 4 * 256 + 56.
    auto be32 = [&](int i) { return header[i] << 24 | header[i + 1] << 16 | header[i + 2] << 8 | header[i + 3]; };
    EXPECT_EQ(be32(16), 1080);
    EXPECT_EQ(be32(20), 1920);
    // The chunk after the pixels closes the file: the picture is whole.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

}  // namespace
