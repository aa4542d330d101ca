#pragma once
#include <memory>
#include <string>

#include "platform/core/draw_list.h"
#include "platform/core/frame_task.h"
#include "state/scene_singleton.h"

namespace game {

// Every scene change: the screen darkens over `interval` seconds, the scene changes, and the screen
// clears over another `interval` seconds. The service survives the change it starts.
class FadeManager : public SceneSingleton<FadeManager> {
public:
    void created() override;
    void overlay(engine::OverlayPainter& painter) override;
    void LoadLevel(std::string scene, float interval);

    float alpha() const { return fadeAlpha; }
    bool fading() const { return isFading; }

private:
    engine::FrameTask TransScene(std::string scene, float interval);

    std::unique_ptr<engine::RuntimePicture> blackTexture;
    float fadeAlpha = 0;
    bool isFading = false;
};

}  // namespace game
