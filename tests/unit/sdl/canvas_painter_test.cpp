// A scene's plain background: drawn as the clear when it covers the whole output, as a fill
// otherwise; either way the same pixels, the bars beside a letterboxed canvas stay black, and what
// is drawn over the background still shows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/canvas_painter.h"

namespace engine {
namespace {

struct Output {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    Output(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
    ~Output() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    std::uint32_t pixel(int x, int y) const {
        const auto* row = reinterpret_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    }
};

// Within rounding of the blend, channel by channel.
::testing::AssertionResult near(std::uint32_t got, std::uint32_t want) {
    for (int shift : {16, 8, 0}) {
        int a = static_cast<int>(got >> shift & 0xFF), b = static_cast<int>(want >> shift & 0xFF);
        if (a - b > 2 || b - a > 2) return ::testing::AssertionFailure() << std::hex << got << " is not " << want;
    }
    return ::testing::AssertionSuccess();
}

DrawItem plain(Rect rect, Color tint) { return filledBox(rect, kCanvasRect, tint); }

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
    CanvasPainter painter(out.renderer, ESCAPE_ASSET_DIR, [&](const std::string& line) { log.push_back(line); });
    DrawList list;
    list.items.push_back(plain(c.background, Color{0.2f, 0.4f, 0.6f, c.alpha}));
    list.items.push_back(plain(Rect{0, 0, 100, 100}, Color{1, 0, 0, 1}));
    painter.draw(list, OverlayPainter(Vec2{static_cast<float>(c.width), static_cast<float>(c.height)}));
    SDL_RenderFlush(out.renderer);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_TRUE(near(out.pixel(c.width / 4, c.height / 2), c.middle)) << c.what;
    EXPECT_EQ(out.pixel(c.width / 2, c.height / 2), 0xFF0000u) << c.what << ": the square over the background";
    if (c.barX >= 0) {
        EXPECT_EQ(out.pixel(c.barX, c.height / 2), 0u) << c.what << ": beside it";
    }
}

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
    green.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(green.surface, nullptr);
    SDL_FillRect(green.surface.get(), nullptr, 0xFF00FF00);
    std::vector<std::pair<std::string, DecodedPicture>> ahead;
    ahead.emplace_back("only_read_ahead", std::move(green));
    painter.preload(std::move(ahead));
    DrawList list;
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

std::string quartersPng() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int q = 0; q < 4; ++q) {
        SDL_Rect r{q % 2 * 540, q / 2 * 960, 540, 960};
        SDL_FillRect(s, &r, 0xFF000000 | kQuarters[q]);
    }
    std::string png, why;
    EXPECT_TRUE(encodePng(*s, png, why)) << why;
    SDL_FreeSurface(s);
    return png;
}

struct ScaledPicture : ::testing::Test {
    std::string png = quartersPng();
    std::vector<std::string> log;
    int decodes = 0;
    DrawList list;
    ScaledPicture() {
        list.items.push_back(plain(kCanvasRect, Color{}));
        list.items.back().picture = PictureId{"quarters"};
    }
    void useSource(CanvasPainter& painter) {
        painter.setPictureSource([this, &painter](const std::string& name) {
            ++decodes;
            return decodePictureBytes(png, name, kMaxPictureSide, painter.pictureShrink());
        });
    }
    // The middle of each quarter of an output area of w x h pixels.
    void expectQuarters(const Output& out, int w, int h, const char* when) {
        for (int q = 0; q < 4; ++q)
            EXPECT_TRUE(near(out.pixel(q % 2 * w / 2 + w / 4, q / 2 * h / 2 + h / 4), kQuarters[q])) << when << ", quarter " << q;
    }
};

TEST_F(ScaledPicture, IsMadeAtTheSizeTheOutputNeedsAndDrawnInPlace) {
    struct Case {
        int w, h, shrink;
    };
    for (Case c : {Case{1080, 1920, 1}, Case{540, 960, 2}, Case{300, 540, 2}, Case{270, 480, 4}}) {
        Output out(c.w, c.h);
        ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
        CanvasPainter painter(out.renderer, ESCAPE_ASSET_DIR, [&](const std::string& line) { log.push_back(line); });
        useSource(painter);
        painter.draw(list, OverlayPainter(Vec2{static_cast<float>(c.w), static_cast<float>(c.h)}));
        SDL_RenderFlush(out.renderer);
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_EQ(painter.pictureShrink(), c.shrink) << c.w;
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
    SDL_RenderSetViewport(out.renderer, &half);
    CanvasPainter painter(out.renderer, ESCAPE_ASSET_DIR, [&](const std::string& line) { log.push_back(line); });
    useSource(painter);
    painter.draw(list, OverlayPainter(Vec2{540, 960}));
    EXPECT_EQ(painter.pictureShrink(), 2);
    SDL_RenderSetViewport(out.renderer, nullptr);
    painter.draw(list, OverlayPainter(Vec2{1080, 1920}));
    SDL_RenderFlush(out.renderer);
    EXPECT_EQ(painter.pictureShrink(), 1);
    EXPECT_EQ(painter.pictureBytes(), std::size_t{1080} * 1920 * 4) << "made again at full size";
    expectQuarters(out, 1080, 1920, "grown");
    SDL_RenderSetViewport(out.renderer, &half);
    painter.draw(list, OverlayPainter(Vec2{540, 960}));
    EXPECT_EQ(painter.pictureShrink(), 1);
    EXPECT_EQ(decodes, 2) << "a smaller output keeps the larger picture";
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(ScaledPicture, OnePartUploadedAheadIsDrawnWholeInTheFrameThatNeedsIt) {
    Output out(540, 960);
    ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
    CanvasPainter painter(out.renderer, ESCAPE_ASSET_DIR, [&](const std::string& line) { log.push_back(line); });
    useSource(painter);
    painter.adopt("quarters", decodePictureBytes(png, "quarters.png", kMaxPictureSide, painter.pictureShrink()));
    EXPECT_TRUE(painter.holdsPicture("quarters"));
    const std::size_t row = 540 * 4;
    EXPECT_EQ(painter.uploadAhead(10 * row + 5), 10 * row) << "whole rows within the bytes given";
    EXPECT_TRUE(painter.uploading());
    painter.draw(list, OverlayPainter(Vec2{540, 960}));
    SDL_RenderFlush(out.renderer);
    EXPECT_FALSE(painter.uploading());
    EXPECT_EQ(decodes, 0) << "drawn from what was adopted";
    expectQuarters(out, 540, 960, "finished when drawn");
    EXPECT_TRUE(log.empty()) << log.front();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A label drawn over black by a painter that opened the labels' font itself, or that was handed one
// opened ahead (at another size, or none at all): the same pixels either way, and text among them.
struct FontAhead : ::testing::Test {
    static std::vector<std::uint32_t> drawLabel(std::optional<int> aheadPixels, std::vector<std::string>& log) {
        Output out(540, 960);
        EXPECT_NE(out.renderer, nullptr) << SDL_GetError();
        CanvasPainter painter(out.renderer, ESCAPE_ASSET_DIR, [&](const std::string& line) { log.push_back(line); });
        if (aheadPixels) {
            std::string fault;
            LabelFont font = *aheadPixels > 0 ? openLabelFont(findFont(ESCAPE_ASSET_DIR), *aheadPixels, fault) : LabelFont();
            EXPECT_TRUE(fault.empty()) << fault;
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
    ASSERT_NE(std::count(own.begin(), own.end(), 0u), static_cast<std::ptrdiff_t>(own.size())) << "no text drawn";
    for (int pixels : {7, 20, 0}) {
        EXPECT_EQ(drawLabel(pixels, log), own) << "font opened ahead at " << pixels << " pixels";
        EXPECT_TRUE(log.empty()) << log.front();
    }
}

}  // namespace
}  // namespace engine
