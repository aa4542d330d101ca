// The window's motion: rings where a finger pressed, icons flying into their slots, and the blend
// from the last picture when the view changes at once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/core/draw_list.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/sdl/cross_fade.h"
#include "platform/sdl/motion.h"
#include "tests/support/test_game.h"

namespace engine {
namespace {

// A scene with one icon, for the flights.
struct IconScene {
    testing_support::TestGame game{{{"main", R"({"objects": [{"name": "Icon"}]})"}}};
    // The game is started and has run one frame before a test asks for the icon. The reference
    // from icon() points into the game, so the IconScene must stay alive as long as it is used.
    IconScene() { game.start(); game.frame(); }
    SceneObject& icon() { return game.object("Icon"); }
};

TEST(MotionTest, ARingShowsWherePressedAndFadesAway) {
    Motion motion;
    // The time is passed in with every call, so the test sets the clock itself and never waits.
    motion.press(Vec2{120, -40}, 10.0);
    DrawList list;
    motion.addTo(list, 10.1);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& ring = list.items[0];
    EXPECT_EQ(ring.picture.name, Motion::kRingPicture);
    EXPECT_FLOAT_EQ(ring.rect.cx, 120);
    EXPECT_FLOAT_EQ(ring.rect.cy, -40);
    // The alpha is copied because ring refers into list.items, and the clear on the next line ends
    // that item's life.
    float early = ring.tint.a;
    list.items.clear();
    motion.addTo(list, 10.3);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_LT(list.items[0].tint.a, early);
    EXPECT_TRUE(motion.running(10.3));
    list.items.clear();
    double after = 10.0 + Motion::kRingSeconds + 0.01;
    motion.addTo(list, after);
    EXPECT_TRUE(list.items.empty());
    EXPECT_FALSE(motion.running(after));
}

TEST(MotionTest, ARingTheHostDrawsIsHandedToItAndLeftOutOfTheFrame) {
    Motion motion;
    std::vector<Vec2> handed;
    // Once a handler is set, press() calls it straight away with the canvas point, and no ring is
    // kept for addTo() to draw.
    motion.showRingsWith([&](Vec2 at) { handed.push_back(at); });
    motion.press(Vec2{-200, 700}, 3.0);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_FLOAT_EQ(handed[0].x, -200);
    EXPECT_FLOAT_EQ(handed[0].y, 700);
    DrawList list;
    motion.addTo(list, 3.1);
    EXPECT_TRUE(list.items.empty());
    // Nothing of the window's runs for it: no frame is drawn for the ring.
    EXPECT_FALSE(motion.running(3.1));
}

TEST(MotionTest, AnArrivingIconFliesFromTheViewToWhereItIsDrawn) {
    IconScene scene;
    SceneObject& icon = scene.icon();
    DrawItem drawn;
    // The item names the same object that arrive() is given, which ties the flight to the place
    // where the icon is drawn.
    drawn.object = &icon;
    drawn.picture = PictureId{"room_item03"};
    drawn.rect = Rect{-300, -600, 130, 130};
    Motion motion;
    motion.arrive({Ref<SceneObject>(&icon)}, 5.0);

    // addTo() appends to the list, so the drawn icon stays at index 0 and the flying one is at
    // index 1. The list is built afresh for each moment below.
    DrawList list{{drawn}};
    motion.addTo(list, 5.0);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[1].picture.name, "room_item03");
    EXPECT_FLOAT_EQ(list.items[1].rect.w, Motion::kFlightStartSize);
    // The flight starts at y 100, well above the slot at -600, and at the start size instead of
    // the slot's 130.
    EXPECT_FLOAT_EQ(list.items[1].rect.cy, 100);

    list = DrawList{{drawn}};
    // Just short of the end, the flying icon must be within one unit of the slot's place and size,
    // so that nothing jumps when it is taken away.
    motion.addTo(list, 5.0 + Motion::kFlightSeconds * 0.999);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_NEAR(list.items[1].rect.cx, -300, 1);
    EXPECT_NEAR(list.items[1].rect.cy, -600, 1);
    EXPECT_NEAR(list.items[1].rect.w, 130, 1);

    list = DrawList{{drawn}};
    motion.addTo(list, 5.0 + Motion::kFlightSeconds + 0.01);
    EXPECT_EQ(list.items.size(), 1u);
}

TEST(MotionTest, AnIconNotDrawnHasNoFlight) {
    IconScene scene;
    SceneObject& icon = scene.icon();
    Motion motion;
    motion.arrive({Ref<SceneObject>(&icon)}, 1.0);
    // The list is empty, so there is no drawn rect for the flight to end at, and nothing is added.
    DrawList list;
    motion.addTo(list, 1.1);
    EXPECT_TRUE(list.items.empty());
}

// The software renderer on a small surface: red, then a cut to blue.
struct Screen {
    // Members are initialised in the order they are declared, so the surface has to stand before
    // the renderer that draws into it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Screen() {
        // The renderer goes first, as it still refers to the surface.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void fill(Uint8 r, Uint8 g, Uint8 b) {
        SDL_SetRenderDrawColor(renderer, r, g, b, 255);
        SDL_RenderClear(renderer);
    }
    // Every fill covers the whole surface, so the first pixel speaks for all. The mask drops alpha
    // and leaves red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
    Uint32 pixel() const { return static_cast<const Uint32*>(surface->pixels)[0] & 0xffffff; }
};

TEST(CrossFadeTest, ACutBlendsFromTheLastPictureAndEndsOnTheNew) {
    Screen s;
    ASSERT_NE(s.renderer, nullptr);
    CrossFade fade(s.renderer);
    auto red = [&] { s.fill(255, 0, 0); };
    // The first function draws the new picture and the second the last one; then come whether this
    // is a cut, and the time.
    fade.present([&] { s.fill(255, 0, 0); }, red, false, 0.0);
    EXPECT_EQ(s.pixel(), 0xff0000u);
    fade.present([&] { s.fill(0, 0, 255); }, red, true, 1.0);
    EXPECT_EQ(s.pixel(), 0xff0000u);  // the blend starts from the last picture
    // Halfway, an even mix would give about 128 of both red and blue. The bounds of 64 only ask
    // that both are clearly there.
    fade.present([&] { s.fill(0, 0, 255); }, red, false, 1.0 + CrossFade::kSeconds / 2);
    Uint32 mid = s.pixel();
    EXPECT_GT(mid >> 16, 0x40u);
    EXPECT_GT(mid & 0xff, 0x40u);
    EXPECT_TRUE(fade.running(1.0 + CrossFade::kSeconds / 2));
    double after = 1.0 + CrossFade::kSeconds + 0.01;
    fade.present([&] { s.fill(0, 0, 255); }, red, false, after);
    EXPECT_EQ(s.pixel(), 0x0000ffu);
    EXPECT_FALSE(fade.running(after));
}

TEST(CrossFadeTest, WithoutACutEveryFrameShowsAtOnce) {
    Screen s;
    CrossFade fade(s.renderer);
    auto red = [&] { s.fill(255, 0, 0); };
    fade.present([&] { s.fill(255, 0, 0); }, red, false, 0.0);
    // The picture changes from red to green without the cut flag, so green must show in full after
    // 0.01 seconds, with no red left in it.
    fade.present([&] { s.fill(0, 255, 0); }, red, false, 0.01);
    EXPECT_EQ(s.pixel(), 0x00ff00u);
}

}  // namespace
}  // namespace engine
