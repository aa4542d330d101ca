/*
 * Answers the game's questions about the machine from what the host, the environment, the settings
 * and SDL say. The host's facts come with the constructor, the network setting and the ad service
 * with useSettings, and the window with attachWindow; until then defaults stand in. Lifecycle
 * requests, picture cuts and arrivals are stored until they are taken, and taking them clears
 * them.
 */
#include "platform/sdl/sdl_platform.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>

#include "platform/core/scene_object.h"
#include "platform/sdl/desktop_rules.h"
#include "platform/services/desktop_ads.h"
#include "platform/services/settings.h"

namespace engine {

SdlPlatform::SdlPlatform(const std::filesystem::path& assets, DeviceFacts device)
    : audio_(assets / "sounds", [this](const std::string& line) { logError(line); }), device_(std::move(device)) {
    if (!device_.model.empty()) model_ = device_.model;
    // A non-empty variable wins over the host's model, and that over the default.
    if (const char* m = std::getenv("ESCAPE_DEVICE_MODEL"); m && *m) model_ = m;
}

// Defined here, where DesktopAds is a complete type, as its unique_ptr needs.
SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::useSettings(const Settings& settings) {
    network_ = networkOn(settings.has("network") ? settings.get("network").c_str() : nullptr,
                         std::getenv("ESCAPE_NETWORK"));
    ads_ = std::make_unique<DesktopAds>(settings);
    // Only the latest request is kept if several come before it is taken.
    ads_->onLifecycle = [this](bool toBackground) { lifecycle_ = toBackground; };
}

void SdlPlatform::attachWindow(SDL_Window* window, SDL_Renderer* renderer) {
    window_ = window;
    renderer_ = renderer;
    // The desktop full-screen flag contains this bit, so either full-screen mode is recognised.
    if (window_) fullScreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlPlatform::openAudio() {
    // One try: a machine without a sound device logs it once and stays silent.
    if (std::exchange(audioAsked_, true)) return;
    // Opening starts the sound, and a pause asked for before then did not reach the device, so it
    // is applied now.
    if (audio_.open() && audioPaused_) audio_.pause(true);
}

void SdlPlatform::pauseAudio(bool paused) {
    audioPaused_ = paused;
    audio_.pause(paused);
}

std::optional<bool> SdlPlatform::takeLifecycleRequest() { return std::exchange(lifecycle_, std::nullopt); }

std::string SdlPlatform::systemLanguage() {
    if (!language_.empty()) return language_;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    // The code is worked out before the list is freed, because the locale's text lives in it.
    language_ = languageCode(locales ? locales[0].language : nullptr);
    if (locales) SDL_free(locales);
    return language_;
}

bool SdlPlatform::isAndroid() {
    if (device_.android) return *device_.android;
    return std::strcmp(SDL_GetPlatform(), "Android") == 0;
}

bool SdlPlatform::networkReachable() {
    // The host is asked on each call, while network_ stays as useSettings left it; either can say
    // no.
    if (device_.online && !device_.online()) return false;
    return network_;
}

void SdlPlatform::setFullScreen(bool on) {
    // Remembered even without a window, though attachWindow replaces it with the window's own
    // state.
    fullScreen_ = on;
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlPlatform::fullScreen() { return fullScreen_; }

bool SdlPlatform::sceneArrived(const std::string& scene) { return !device_.sceneArrived || device_.sceneArrived(scene); }

void SdlPlatform::openUrl(const std::string& address) {
    if (!browsableUrl(address)) {
        logError("not opened, not a web address: " + address);
        return;
    }
    if (SDL_OpenURL(address.c_str()) != 0) logError("cannot open " + address + ": " + SDL_GetError());
}

void SdlPlatform::itemArrived(const SceneObject& object) {
    arrivals_.emplace_back(object.handle());
}

void SdlPlatform::logError(const std::string& line) { std::cerr << "escape-room: " << line << std::endl; }

// Null until useSettings has run, as is canvasOverlay, which hands out the same object.
AdService* SdlPlatform::ads() { return ads_.get(); }

CanvasOverlay* SdlPlatform::canvasOverlay() { return ads_.get(); }

Vec2 SdlPlatform::screenPixels() {
    int w = 0, h = 0;
    // The renderer's output is in pixels, which can differ from the window's size on a dense
    // display; without a usable size the base class answers.
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0)
        return Vec2{static_cast<float>(w), static_cast<float>(h)};
    return Platform::screenPixels();
}

}  // namespace engine
