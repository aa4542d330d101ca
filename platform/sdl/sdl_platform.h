#pragma once
// The machine as the game sees it in a window: device answers, the browser, full-screen mode,
// quitting, the error log, sound through the game's own mixer, and the desktop's stand-in ad service.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/platform.h"
#include "platform/sdl/device_facts.h"
#include "platform/sdl/sdl_audio.h"

namespace engine {

class DesktopAds;
class Settings;

class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(const std::filesystem::path& assets, DeviceFacts device = {});
    ~SdlPlatform() override;

    // What needs the game's settings: whether the network counts as reachable ("network": "off" in
    // the settings, or ESCAPE_NETWORK=off, says it is not), and the stand-in ads.
    void useSettings(const Settings& settings);
    void attachWindow(SDL_Window* window, SDL_Renderer* renderer);
    // Opens the sound device, once; without one the game runs silently. The window opens it after
    // its first frame, or sooner when the game asks for sound before then.
    void openAudio();
    // Sound held still while the app is in the background, a device opened then included.
    void pauseAudio(bool paused);
    SdlAudio& sdlAudio() { return audio_; }
    // The host's own picture decoder, where it offers one (empty otherwise).
    const PictureHost& pictureHost() const { return device_.pictures; }

    // The lifecycle input for the next frame that the ad service asked for, if any.
    std::optional<bool> takeLifecycleRequest();
    bool quitRequested() const { return quit_; }
    // The drawing hints since the window last took them.
    bool takeCut() { return std::exchange(cut_, false); }
    std::vector<Ref<SceneObject>> takeArrivals() { return std::exchange(arrivals_, {}); }

    bool networkReachable() override;
    std::string systemLanguage() override;
    std::string deviceModel() override { return model_; }
    bool isAndroid() override;
    void setFullScreen(bool on) override;
    bool fullScreen() override;
    void openUrl(const std::string& address) override;
    void quitApp() override { quit_ = true; }
    void logError(const std::string& line) override;
    AudioOut& audio() override {
        openAudio();
        return audio_;
    }
    AdService* ads() override;
    CanvasOverlay* canvasOverlay() override;
    Vec2 screenPixels() override;
    void pictureCut() override { cut_ = true; }
    void itemArrived(const SceneObject& object) override;
    bool sceneArrived(const std::string& scene) override;

private:
    SdlAudio audio_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DesktopAds> ads_;
    std::optional<bool> lifecycle_;
    bool network_ = true;
    bool fullScreen_ = false;
    bool quit_ = false;
    bool audioAsked_ = false;
    bool audioPaused_ = false;
    bool cut_ = false;
    std::vector<Ref<SceneObject>> arrivals_;
    DeviceFacts device_;
    std::string model_ = "Desktop";
    std::string language_;
};

}  // namespace engine
