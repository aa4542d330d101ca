// A scene's plain background: drawn as the clear when it covers the whole output, as a fill
// otherwise; either way the same pixels, the bars beside a letterboxed canvas stay black, and what
// is drawn over the background still shows. Pictures read ahead and made at the output's size, and
// the font that labels draw with while the cooked one is on its way.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/canvas_painter.h"

namespace engine {
namespace {

// An output in memory: a software renderer that draws into a surface, so tests can read the pixels
// back. It owns both through raw pointers, so pass it by reference; a copy would free them twice.
struct Output {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    // The surface is declared first and therefore made first, since the renderer is created on it.
    // If it fails the renderer stays null too, so tests need to check only the renderer.
    Output(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
    ~Output() {
        // The renderer goes first because it draws into the surface.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // Returns 0xRRGGBB with the alpha masked off. The row is found through the pitch, in bytes,
    // since rows may be padded. Call SDL_RenderFlush before reading, or queued drawing may not
    // have reached the surface; x and y must lie inside it.
    std::uint32_t pixel(int x, int y) const {
        const auto* row = reinterpret_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    }
};

// Within rounding of the blend, channel by channel.
::testing::AssertionResult near(std::uint32_t got, std::uint32_t want) {
    // Each channel may differ by 2. Against 0x336699, 0x356699 passes and 0x366699 fails, because
    // its red is off by 3.
    for (int shift : {16, 8, 0}) {
        int a = static_cast<int>(got >> shift & 0xFF), b = static_cast<int>(want >> shift & 0xFF);
        if (a - b > 2 || b - a > 2) return ::testing::AssertionFailure() << std::hex << got << " is not " << want;
    }
    return ::testing::AssertionSuccess();
}

// Rectangles are in canvas units and placed by their middle, with (0, 0) at the middle of the
// canvas: a width of 900 at x = 0 covers columns 90 to 990 of the 1080.
DrawItem plain(Rect rect, Color tint) { return filledBox(rect, kCanvasRect, tint); }

// One output size and background. The middle of the left half is the sampling point because it
// lies on the background in each row but outside the red square in the centre.
struct Case {
    const char* what;
    int width, height;       // output pixels
    Rect background;         // canvas units
    float alpha;             // of the background's tint
    int barX;                // an output column beside the canvas or the background, or -1
    std::uint32_t middle;    // expected at the middle of the left half of the output
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class PlainBackground : public ::testing::TestWithParam<Case> {};

TEST_P(PlainBackground, ShowsItsColourAndLeavesTheRestBlack) {
    const Case& c = GetParam();
    Output out(c.width, c.height);
    ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
    std::vector<std::string> log;
    // The painter reports problems through this callback, which writes to a local vector, so the
    // log is declared first and outlives the painter. An empty log is part of what the tests
    // expect.
    CanvasPainter painter(out.renderer, ESCAPE_ASSET_DIR, [&](const std::string& line) { log.push_back(line); });
    DrawList list;
    // At full alpha this tint comes to 0x336699: 0.2 * 255 = 51 = 0x33, 0.4 * 255 = 102 = 0x66,
    // 0.6 * 255 = 153 = 0x99.
    list.items.push_back(plain(c.background, Color{0.2f, 0.4f, 0.6f, c.alpha}));
    // Drawn second, so it must lie on top even when the background has become the clear.
    list.items.push_back(plain(Rect{0, 0, 100, 100}, Color{1, 0, 0, 1}));
    painter.draw(list, OverlayPainter(Vec2{static_cast<float>(c.width), static_cast<float>(c.height)}));
    SDL_RenderFlush(out.renderer);
    // The message after << is evaluated only when the check fails, and then the log has a first
    // line to show.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_TRUE(near(out.pixel(c.width / 4, c.height / 2), c.middle)) << c.what;
    EXPECT_EQ(out.pixel(c.width / 2, c.height / 2), 0xFF0000u) << c.what << ": the square over the background";
    if (c.barX >= 0) {
        EXPECT_EQ(out.pixel(c.barX, c.height / 2), 0u) << c.what << ": beside it";
    }
}

// In the 1400-pixel output the canvas keeps its width of 1080, which leaves bars of (1400 - 1080)
// / 2 = 160 pixels, so column 80 is inside one. At alpha 0.5 over black the channels halve: 51,
// 102 and 153 become about 26, 51 and 77, which is 0x1A334D.
INSTANTIATE_TEST_SUITE_P(
    Outputs, PlainBackground,
    ::testing::Values(Case{"the canvas's own size", 1080, 1920, kCanvasRect, 1, -1, 0x336699},
                      Case{"half the size", 540, 960, kCanvasRect, 1, -1, 0x336699},
                      Case{"wider, bars on the sides", 1400, 1920, kCanvasRect, 1, 80, 0x336699},
                      Case{"half transparent, over black", 1080, 1920, kCanvasRect, 0.5f, -1, 0x1A334D},
                      Case{"narrower than the canvas", 1080, 1920, Rect{0, 0, 900, 1920}, 1, 30, 0x336699}));

TEST(PlainBackgroundBars, StayBlackAboveAndBelowATallOutput) {
    Output out(1080, 2400);
    ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
    CanvasPainter painter(out.renderer, ESCAPE_ASSET_DIR, [](const std::string&) {});
    DrawList list;
    list.items.push_back(plain(kCanvasRect, Color{0.2f, 0.4f, 0.6f, 1}));
    painter.draw(list, OverlayPainter(Vec2{1080, 2400}));
    SDL_RenderFlush(out.renderer);
    // The canvas takes 1920 of the 2400 rows, leaving 240 above and below; rows 100 and 2300 fall
    // in the two bars.
    EXPECT_EQ(out.pixel(540, 100), 0u);
    EXPECT_EQ(out.pixel(540, 2300), 0u);
    EXPECT_TRUE(near(out.pixel(540, 1200), 0x336699));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Preload, APictureReadAheadIsDrawnWithoutItsFile) {
    Output out(1080, 1920);
    ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
    std::vector<std::string> log;
    CanvasPainter painter(out.renderer, ESCAPE_ASSET_DIR, [&](const std::string& line) { log.push_back(line); });
    DecodedPicture green;
    // Four pixels square is enough for a single colour, as the draw stretches it over 400 by 400
    // units.
    green.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(green.surface, nullptr);
    SDL_FillRect(green.surface.get(), nullptr, 0xFF00FF00);
    std::vector<std::pair<std::string, DecodedPicture>> ahead;
    // The name is supplied by this list alone, and a log line about it would fail the test. The
    // surface is owned by the picture and moves with it into the list, then into the painter.
    ahead.emplace_back("only_read_ahead", std::move(green));
    painter.preload(std::move(ahead));
    DrawList list;
    // The default tint leaves the picture's colours as they are, so pure green is expected below.
    list.items.push_back(plain(Rect{0, 0, 400, 400}, Color{}));
    list.items.back().picture = PictureId{"only_read_ahead"};
    painter.draw(list, OverlayPainter(Vec2{1080, 1920}));
    SDL_RenderFlush(out.renderer);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_TRUE(near(out.pixel(540, 960), 0x00FF00));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A canvas-sized picture of four plain quarters, so that the middle of each reads the same however
// the picture was scaled.
constexpr std::uint32_t kQuarters[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// Encodes the picture in memory, so these tests need no picture file and decode exactly the
// colours in kQuarters.
std::string quartersPng() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int q = 0; q < 4; ++q) {
        // Quarters run left to right, then down: q = 3 gives column 1 and row 1, so its corner is
        // at (540, 960).
        SDL_Rect r{q % 2 * 540, q / 2 * 960, 540, 960};
        SDL_FillRect(s, &r, 0xFF000000 | kQuarters[q]);
    }
    std::string png, why;
    // A fatal assertion cannot be used in a function that returns a value, so a failed encoding is
    // recorded and the function carries on.
    EXPECT_TRUE(encodePng(*s, png, why)) << why;
    SDL_FreeSurface(s);
    return png;
}

// Shared by the tests below: the encoded picture, a draw list that spreads it over the whole
// canvas, and a count of how often the painter asked for it. A new fixture is built for each test,
// so the count starts at 0.
struct ScaledPicture : ::testing::Test {
    std::string png = quartersPng();
    std::vector<std::string> log;
    int decodes = 0;
    DrawList list;
    ScaledPicture() {
        list.items.push_back(plain(kCanvasRect, Color{}));
        list.items.back().picture = PictureId{"quarters"};
    }
    // Makes the painter fetch pictures from memory. The shrink is read at each call and not when
    // the source is set, so a picture asked for after the output has grown is decoded at the new
    // size. The callback refers to this fixture and to the painter, so neither may move or go away
    // while it can be called.
    void useSource(CanvasPainter& painter) {
        painter.setPictureSource([this, &painter](const std::string& name) {
            ++decodes;
            return decodePictureBytes(png, name, kMaxPictureSide, painter.pictureShrink());
        });
    }
    // The middle of each quarter of an output area of w x h pixels.
    void expectQuarters(const Output& out, int w, int h, const char* when) {
        // In a 540 by 960 area, quarter 3 is sampled at x = 270 + 135 = 405 and y = 480 + 240 =
        // 720.
        for (int q = 0; q < 4; ++q)
            EXPECT_TRUE(near(out.pixel(q % 2 * w / 2 + w / 4, q / 2 * h / 2 + h / 4), kQuarters[q])) << when << ", quarter " << q;
    }
};

TEST_F(ScaledPicture, IsMadeAtTheSizeTheOutputNeedsAndDrawnInPlace) {
    struct Case {
        int w, h, shrink;
    };
    // The shrink goes down in steps that still leave enough pixels. An output 300 wide needs 300
    // of 1080, more than the 270 that a shrink of 4 would keep, so it stays at 2; at 270 by 480 a
    // shrink of 4 fits exactly.
    for (Case c : {Case{1080, 1920, 1}, Case{540, 960, 2}, Case{300, 540, 2}, Case{270, 480, 4}}) {
        Output out(c.w, c.h);
        ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
        CanvasPainter painter(out.renderer, ESCAPE_ASSET_DIR, [&](const std::string& line) { log.push_back(line); });
        useSource(painter);
        painter.draw(list, OverlayPainter(Vec2{static_cast<float>(c.w), static_cast<float>(c.h)}));
        SDL_RenderFlush(out.renderer);
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_EQ(painter.pictureShrink(), c.shrink) << c.w;
        // Four bytes a pixel on the shrunk sides: at 2 that is 540 * 960 * 4 = 2073600.
        EXPECT_EQ(painter.pictureBytes(), std::size_t{1080 / static_cast<std::size_t>(c.shrink)} * (1920 / c.shrink) * 4) << c.w;
        expectQuarters(out, c.w, c.h, "drawn");
        // The budget follows the pictures' size: a quarter of it in a window of half the canvas.
        EXPECT_EQ(painter.pictureRoom(0) + painter.pictureBytes(),
                  CanvasPainter::shrunk(CanvasPainter::Budget{}.pictureBytes, c.shrink));
    }
}

TEST_F(ScaledPicture, AnOutputGrownPastItsPicturesMakesThemAgainLargerAndNeverSmallerAfter) {
    Output out(1080, 1920);
    ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
    SDL_Rect half{0, 0, 540, 960};
    // A viewport over a quarter of the surface plays the part of a small window without a new
    // renderer; resetting it to null gives the whole surface back.
    SDL_RenderSetViewport(out.renderer, &half);
    CanvasPainter painter(out.renderer, ESCAPE_ASSET_DIR, [&](const std::string& line) { log.push_back(line); });
    useSource(painter);
    painter.draw(list, OverlayPainter(Vec2{540, 960}));
    EXPECT_EQ(painter.pictureShrink(), 2);
    SDL_RenderSetViewport(out.renderer, nullptr);
    painter.draw(list, OverlayPainter(Vec2{1080, 1920}));
    SDL_RenderFlush(out.renderer);
    EXPECT_EQ(painter.pictureShrink(), 1);
    // Only the full-size picture is counted, so the half-size one it replaced is no longer held.
    EXPECT_EQ(painter.pictureBytes(), std::size_t{1080} * 1920 * 4) << "made again at full size";
    expectQuarters(out, 1080, 1920, "grown");
    SDL_RenderSetViewport(out.renderer, &half);
    painter.draw(list, OverlayPainter(Vec2{540, 960}));
    EXPECT_EQ(painter.pictureShrink(), 1);
    // One decode at half size and one at full size; the last draw added none.
    EXPECT_EQ(decodes, 2) << "a smaller output keeps the larger picture";
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(ScaledPicture, OnePartUploadedAheadIsDrawnWholeInTheFrameThatNeedsIt) {
    Output out(540, 960);
    ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
    CanvasPainter painter(out.renderer, ESCAPE_ASSET_DIR, [&](const std::string& line) { log.push_back(line); });
    useSource(painter);
    // Decoded by a direct call and not through the source, so the decode count stays at 0 unless
    // the painter asks for the picture itself.
    painter.adopt("quarters", decodePictureBytes(png, "quarters.png", kMaxPictureSide, painter.pictureShrink()));
    EXPECT_TRUE(painter.holdsPicture("quarters"));
    const std::size_t row = 540 * 4;
    // The five spare bytes do not make up a row, so 10 rows of 2160 bytes are sent out of 960. The
    // draw below has to send the rest before it uses the picture, or the lower quarters would be
    // wrong.
    EXPECT_EQ(painter.uploadAhead(10 * row + 5), 10 * row) << "whole rows within the bytes given";
    EXPECT_TRUE(painter.uploading());
    painter.draw(list, OverlayPainter(Vec2{540, 960}));
    SDL_RenderFlush(out.renderer);
    EXPECT_FALSE(painter.uploading());
    EXPECT_EQ(decodes, 0) << "drawn from what was adopted";
    expectQuarters(out, 540, 960, "finished when drawn");
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(ScaledPicture, APictureMadeAheadTakesOverOnlyATextureTheBudgetWouldFree) {
    // The budget is given at canvas size and shrinks with the output. Here the shrink is 2, so a
    // budget of one full view allows a quarter of it, 2073600 bytes, which is exactly one picture
    // at half size; twice the view allows two.
    const std::size_t view = std::size_t{1080} * 1920 * 4;  // one picture, at the canvas's size
    const struct {
        std::size_t budget;
        bool takenOver;
        const char* what;
    } cases[] = {
        {view, true, "no room for both: the picture not drawn gives its texture"},
        {2 * view, false, "room for both: the picture not drawn stays"},
    };
    for (const auto& c : cases) {
        Output out(540, 960);
        ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
        CanvasPainter::Budget budget;
        budget.pictureBytes = c.budget;
        CanvasPainter painter(out.renderer, ESCAPE_ASSET_DIR, [&](const std::string& line) { log.push_back(line); },
                              budget);
        useSource(painter);
        const OverlayPainter overlay(Vec2{540, 960});
        painter.draw(list, overlay);
        // An empty list leaves the first picture held but unused, which makes its texture one that
        // may be given up.
        painter.draw(DrawList{}, overlay);  // the picture is no longer drawn
        ASSERT_EQ(painter.picturesMade(), 1);
        DecodedPicture next = decodePictureBytes(png, "next.png", kMaxPictureSide, painter.pictureShrink());
        // Checked before the surface is filled. The fill replaces the quarters with a colour none
        // of them has, so old pixels left in a reused texture would show.
        ASSERT_TRUE(next.surface);
        SDL_FillRect(next.surface.get(), nullptr, 0xFF123456);
        painter.adopt("next", std::move(next));
        // Counts the textures made: a takeover reuses the existing one and the count stays at 1,
        // otherwise a second is made.
        EXPECT_EQ(painter.picturesMade(), c.takenOver ? 1 : 2) << c.what;
        EXPECT_EQ(painter.holdsPicture("quarters"), !c.takenOver) << c.what;
        while (painter.uploading()) painter.uploadAhead(std::size_t{1} << 20);
        DrawList shown = list;
        shown.items.back().picture = PictureId{"next"};
        painter.draw(shown, overlay);
        SDL_RenderFlush(out.renderer);
        EXPECT_TRUE(near(out.pixel(270, 480), 0x123456)) << c.what << ": the new picture's pixels";
        // Only the first picture came through the source.
        EXPECT_EQ(decodes, 1) << c.what;
        // The counter belongs to the fixture and not to the loop, so it is reset for the next
        // case.
        decodes = 0;
    }
    EXPECT_TRUE(log.empty()) << log.front();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

namespace fs = std::filesystem;

// The browser's first package carries a font cut to the first scene's texts; the cooked font comes
// after the first frame. Labels draw with the cut one until the cooked one is there, then with it.
class FirstSceneFont : public ::testing::Test {
protected:
    // Starts each test with only the cut font's file in place. It is a copy of the real font, so
    // labels can be drawn with it; the cooked font is absent until a test puts it there.
    void SetUp() override {
        fs::remove_all(assets);
        fs::create_directories(assets / "fonts");
        fs::create_directories(assets / "pictures");
        fs::copy_file(fs::path(ESCAPE_ASSET_DIR) / "fonts" / "game.otf", firstSceneFont(assets));
    }
    void TearDown() override { fs::remove_all(assets); }

    // Draws one white label on black; whether any of it shows.
    bool drawLabel(CanvasPainter& painter, Output& out) {
        // Clears what an earlier call drew on the same output, so that a label found below was
        // drawn by this call.
        SDL_SetRenderDrawColor(out.renderer, 0, 0, 0, 255);
        SDL_RenderClear(out.renderer);
        DrawList list;
        DrawItem label;
        label.kind = DrawItem::Kind::Label;
        label.rect = Rect{0, 0, 800, 200};
        label.clip = kCanvasRect;
        label.tint = Color{1, 1, 1, 1};
        label.text = "presents";
        label.fontSize = 60;
        list.items.push_back(label);
        painter.draw(list, OverlayPainter(Vec2{1080, 1920}));
        SDL_RenderFlush(out.renderer);
        // The label's box is 800 by 200 around the canvas middle, which is columns 140 to 940 and
        // rows 860 to 1060. Every second pixel in both directions is looked at.
        for (int y = 860; y < 1060; y += 2)
            for (int x = 140; x < 940; x += 2)
                if (out.pixel(x, y) != 0) return true;
        return false;
    }

    // The process number keeps test processes that run at the same time out of each other's
    // folder, which matters because the set-up and tear-down delete it whole.
    fs::path assets = fs::temp_directory_path() / ("escape-first-font-" + std::to_string(::getpid()));
};

TEST_F(FirstSceneFont, LabelsDrawWithItUntilTheCookedFontArrivesAndThenWithTheCookedOne) {
    // A font named by the environment would override the files under test. An empty variable
    // counts as not set.
    if (const char* env = std::getenv("ESCAPE_FONT"); env && *env) GTEST_SKIP() << "ESCAPE_FONT chooses the font";
    Output out(1080, 1920);
    ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
    std::vector<std::string> log;
    CanvasPainter painter(out.renderer, assets, [&](const std::string& line) { log.push_back(line); });
    EXPECT_TRUE(drawLabel(painter, out)) << "the first scene's font drew nothing";
    EXPECT_TRUE(log.empty()) << log.front();
    // The cooked font arrives (damaged here, so that drawing with it shows): the label made with the
    // cut font is made again with it.
    std::ofstream(wholeFont(assets), std::ios::binary) << "not a font";
    // Nothing drawn shows two things: the label kept from the first call was not reused, and the
    // painter did not fall back to the cut font.
    EXPECT_FALSE(drawLabel(painter, out));
    // Stops before log[0] is read if nothing was logged. Exactly one line is expected, and it must
    // name the cooked font's path.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(wholeFont(assets).string()), std::string::npos) << log[0];
}

TEST_F(FirstSceneFont, IsNotUsedWhenTheCookedFontIsThere) {
    if (const char* env = std::getenv("ESCAPE_FONT"); env && *env) GTEST_SKIP() << "ESCAPE_FONT chooses the font";
    // The copy has to come before the next line, which destroys its source. With the cut font
    // damaged, a visible label and an empty log can only come from the cooked one.
    fs::copy_file(firstSceneFont(assets), wholeFont(assets));
    std::ofstream(firstSceneFont(assets), std::ios::binary | std::ios::trunc) << "not a font";
    Output out(1080, 1920);
    ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
    std::vector<std::string> log;
    CanvasPainter painter(out.renderer, assets, [&](const std::string& line) { log.push_back(line); });
    EXPECT_TRUE(drawLabel(painter, out));
    EXPECT_TRUE(log.empty()) << log.front();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A label drawn over black by a painter that opened the labels' font itself, or that was handed one
// opened ahead (at another size, or none at all): the same pixels either way, and text among them.
struct FontAhead : ::testing::Test {
    // Without a value the painter opens the font itself. A positive value opens one ahead at that
    // many pixels, and zero hands over an empty LabelFont. The result is the whole output, row by
    // row, for comparison.
    static std::vector<std::uint32_t> drawLabel(std::optional<int> aheadPixels, std::vector<std::string>& log) {
        Output out(540, 960);
        EXPECT_NE(out.renderer, nullptr) << SDL_GetError();
        CanvasPainter painter(out.renderer, ESCAPE_ASSET_DIR, [&](const std::string& line) { log.push_back(line); });
        if (aheadPixels) {
            std::string fault;
            LabelFont font = *aheadPixels > 0 ? openLabelFont(findFont(ESCAPE_ASSET_DIR), *aheadPixels, fault) : LabelFont();
            EXPECT_TRUE(fault.empty()) << fault;
            // Handed over before the first draw, when the painter has not yet needed a font, and
            // moved because the painter takes ownership.
            painter.takeFont(std::move(font));
        }
        DrawList list;
        DrawItem label;
        label.kind = DrawItem::Kind::Label;
        label.rect = Rect{0, 0, 900, 100};
        label.clip = kCanvasRect;
        label.text = "presents";
        label.fontSize = 40;
        list.items.push_back(label);
        painter.draw(list, OverlayPainter(Vec2{540, 960}));
        SDL_RenderFlush(out.renderer);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) pixels.push_back(out.pixel(x, y));
        return pixels;
    }
};

TEST_F(FontAhead, DrawsTheLabelAsThePaintersOwnFont) {
    std::vector<std::string> log;
    const std::vector<std::uint32_t> own = drawLabel(std::nullopt, log);
    ASSERT_TRUE(log.empty()) << log.front();
    // At least one pixel must not be black. Without this, two blank images would compare equal and
    // the loop below would prove nothing.
    ASSERT_NE(std::count(own.begin(), own.end(), 0u), static_cast<std::ptrdiff_t>(own.size())) << "no text drawn";
    // A font size of 40 canvas units comes to 20 pixels in this half-size output, so 20 is the
    // size drawn, 7 is a different one and 0 stands for no font. All three must match the
    // painter's own result pixel for pixel.
    for (int pixels : {7, 20, 0}) {
        EXPECT_EQ(drawLabel(pixels, log), own) << "font opened ahead at " << pixels << " pixels";
        EXPECT_TRUE(log.empty()) << log.front();
    }
}

}  // namespace
}  // namespace engine
