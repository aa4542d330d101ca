#include "state/fade_manager.h"

namespace game {
namespace {

// The part of a phase that has passed; 0 at time 0, so that an interval of 0 divides nothing.
float fraction(float time, float interval) { return time == 0 ? 0 : time / interval; }

}  // namespace

void FadeManager::created() {
    if (!keepFirstComponent()) return;
    // Only pixel (0, 0) matters: the picture is always drawn tinted black.
    blackTexture = std::make_unique<engine::RuntimePicture>(32, 32);
    blackTexture->setPixel(0, 0, 255, 255, 255);
    blackTexture->apply();
}

void FadeManager::overlay(engine::OverlayPainter& painter) {
    if (!isFading || !blackTexture) return;
    engine::Vec2 screen = painter.screenPixels();
    painter.drawTexture(0, 0, screen.x, screen.y, *blackTexture, engine::Color{0, 0, 0, fadeAlpha});
}

void FadeManager::LoadLevel(std::string scene, float interval) {
    world().startFrameTask(*this, TransScene(std::move(scene), interval));
}

engine::FrameTask FadeManager::TransScene(std::string scene, float interval) {
    isFading = true;
    float time = 0;
    while (time <= interval) {
        fadeAlpha = fraction(time, interval);
        time += world().frameDelta();
        co_await engine::nextFrame();
    }
    world().loadScene(scene);
    time = 0;
    while (time <= interval) {
        fadeAlpha = 1 - fraction(time, interval);
        time += world().frameDelta();
        co_await engine::nextFrame();
    }
    isFading = false;
}


}  // namespace game
