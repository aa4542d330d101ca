#pragma once
// What the game needs of the machine it runs on. A backend (the SDL window, the headless harness)
// implements it; the game's components reach it through the world.
#include <string>

#include "platform/core/assets.h"
#include "platform/core/geometry.h"
#include "platform/core/handle.h"

namespace engine {

class AdService;
class CanvasOverlay;
class SceneObject;

// Sound output. Players are named by the handle of their SoundPlayer component.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    // One more voice of `clip`, mixed with whatever the player already plays.
    virtual void playOnce(Handle player, const ClipId& clip, float volume) = 0;
    // The player's own clip from its beginning.
    virtual void startMusic(Handle player, const ClipId& clip, bool loop, float volume) = 0;
    virtual void stopMusic(Handle player) = 0;
    virtual void setMusicVolume(Handle player, float volume) = 0;
    // False once a clip that does not loop has played to its end.
    virtual bool musicPlaying(Handle player) = 0;
};

// Things the game reports as they happen: sound effects by number, scene changes. The harness
// records them for its expectations; --trace prints them.
struct GameEvent {
    enum class Kind { SoundEffect, Scene } kind;
    int number = 0;
    std::string text;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual bool networkReachable() = 0;
    virtual std::string systemLanguage() = 0;  // ISO 639-1, "en", "ja", "ko", ...
    virtual std::string deviceModel() = 0;
    virtual bool isAndroid() = 0;
    virtual void setFullScreen(bool on) = 0;
    virtual bool fullScreen() = 0;
    virtual void openUrl(const std::string& address) = 0;
    virtual void quitApp() = 0;
    virtual void logError(const std::string& line) = 0;
    virtual AudioOut& audio() = 0;
    // The ad networks; null where the build has none.
    virtual AdService* ads() { return nullptr; }
    // What the platform itself draws over the canvas (the desktop's stand-in ads); null for none.
    virtual CanvasOverlay* canvasOverlay() { return nullptr; }
    virtual void report(const GameEvent&) {}
    // Hints for a window that presents changes as motion; the state itself has changed at once, and
    // a backend that shows every frame as it is ignores them.
    // The picture changed as a whole (another view or item page): the window may blend over.
    virtual void pictureCut() {}
    // An object came into the player's hands (an inventory icon shown): the window may fly a copy in.
    virtual void itemArrived(const SceneObject&) {}
    // The drawable size in pixels (the overlay pass draws in pixels).
    virtual Vec2 screenPixels() { return Vec2{kCanvasWidth, kCanvasHeight}; }
    // Whether a scene's files are there to be loaded. A web page fetches the later scenes' files
    // while the first ones play; a scene change asked for before they arrive waits for them.
    virtual bool sceneArrived(const std::string& /*scene*/) { return true; }
};

}  // namespace engine
