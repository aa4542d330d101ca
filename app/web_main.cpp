// The game in a web page: the same windowed game as on the desktop, turned once per browser frame.
// Saves live in /prefs, a folder in memory that the page (saves.js) fills from the browser's
// IndexedDB before the game starts and copies back after every commit of the store; the page's
// answer for each copy is the store's word on whether the save lasts.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/builtin.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/motion.h"
#include "platform/sdl/sdl_app.h"
#include "platform/services/pref_store.h"
#include "platform/web/browser_checks.h"
#include "platform/web/browser_pictures.h"
#include "app/game_types.h"

namespace {

std::unique_ptr<engine::WindowedGame> g_game;
// The browser's picture decoder on a worker of the page, as the window takes a host's.
engine::PictureHost browserPictures() {
    engine::PictureHost host;
    host.start = &engine::browserPictureStart;
    host.next = []() -> std::optional<engine::HostPicture> {
        engine::HostPicture p;
        p.ticket = engine::browserPictureNext(p.width, p.height, p.alpha, p.solid, p.colour);
        if (p.ticket == 0) return std::nullopt;
        return p;
    };
    host.take = &engine::browserPictureTake;
    return host;
}

// Frames left before a quitting game is torn down (see frame()).
int g_quitFrames = -1;
constexpr int kQuitFrames = 30;

// The page's back navigation arrives as the phone's back key.
void pressBackKeyIfAsked() {
    if (EM_ASM_INT({ return Module.escapeTakeBack ? Module.escapeTakeBack() : 0; })) g_game->pressBackKey();
}

// The ring a press leaves, drawn by the page over the canvas (tap_ring.js): the browser's compositor
// animates it, and the canvas, which a browser without a graphics card redraws at great cost, is not
// drawn again for each of its steps. The page is told in shares of the canvas element (it lays out in
// its own points): the ring's centre, its first and last size as shares of the element's width, the
// canvas's own area (the ring is cut to it, as the window cuts its own), its length and picture.
void showTapRingOnPage(engine::Vec2 canvasPoint) {
    using engine::Motion;
    int w = 0, h = 0;
    if (emscripten_get_canvas_element_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w <= 0 || h <= 0) return;
    const engine::Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    const engine::Letterbox box = engine::Letterbox::fit(size);
    const engine::Vec2 at = box.toPixels(canvasPoint);
    const engine::PixelRect area = box.canvasArea();
    const float ring = Motion::kRingSize * box.scale() / size.x;
    // One expression in parentheses: the block's commas would otherwise split the macro's arguments.
    EM_ASM((Module.escapeTapRing && Module.escapeTapRing({x : $0, y : $1, from : $2, to : $3, left : $4, top : $5,
                                                          width : $6, height : $7, seconds : $8,
                                                          picture : UTF8ToString($9)})),
           at.x / size.x, at.y / size.y, ring * Motion::kRingGrowFrom, ring * Motion::kRingGrowTo, area.x / size.x,
           area.y / size.y, area.w / size.x, area.h / size.y, Motion::kRingSeconds, Motion::kRingPicture.c_str());
}

void frame() {
    if (!g_game) {
        if (!EM_ASM_INT({ return Module.escapePrefsReady ? 1 : 0; })) return;
        int status = 0;
        engine::DeviceFacts device{engine::browserIsAndroid(), engine::browserDeviceModel(), &engine::browserOnline,
                                   &engine::browserSceneArrived, browserPictures()};
        // The sounds come in a package right after the first frame.
        engine::RuntimeOptions options{"/assets", "/prefs"};
        options.arriving = &engine::browserFileArriving;
        g_game = engine::WindowedGame::open(options, game::registerGameTypes, std::cerr, status, std::move(device));
        if (!g_game) {
            emscripten_cancel_main_loop();
            EM_ASM({ Module.escapeEnded(false); });
            return;
        }
        // The browser paces the frames; the page draws the tap's ring over the canvas.
        g_game->setPacing(false);
        g_game->showTapRingsWith(&showTapRingOnPage);
        EM_ASM({ Module.escapeStarted(); });
    }
    if (g_quitFrames < 0) {
        pressBackKeyIfAsked();
        if (g_game->step()) return;
        // Quitting leaves the browser's full screen first: the browser answers a few frames later,
        // and the window its answer goes to must still exist then.
        g_game->runtime().world().platform().setFullScreen(false);
        g_quitFrames = kQuitFrames;
        return;
    }
    bool stillFull = EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0;
    if (--g_quitFrames > 0 && (stillFull || g_quitFrames > kQuitFrames - 3)) return;
    // The runtime commits the store while the game is torn down.
    g_game.reset();
    emscripten_cancel_main_loop();
    EM_ASM({ Module.escapeEnded(true); });
}

}  // namespace

// What the page calls: its word on the copies of the saves, and what its checks need to play it
// like a person (the scene shown, a label's text, and where on the page a named object is, so
// that a finger can be put there).
extern "C" {

// The page's copy of the saves settled: stored, or refused by the browser (it tries again).
EMSCRIPTEN_KEEPALIVE void escape_saves_settled(int stored) { engine::PrefStore::mirrorSettled(stored != 0); }

// The page is being hidden or left: values not yet committed are committed now, so that their
// copy starts before the page may be stopped.
EMSCRIPTEN_KEEPALIVE void escape_flush_saves() {
    if (g_game && g_game->runtime().world().prefs().changed()) g_game->runtime().world().prefs().commit();
}

EMSCRIPTEN_KEEPALIVE const char* escape_scene() {
    static std::string name;
    name = g_game ? g_game->runtime().world().sceneName() : std::string();
    return name.c_str();
}

// The text of a named object's label; empty when there is no such object or it has no label.
EMSCRIPTEN_KEEPALIVE const char* escape_label(const char* name) {
    static std::string text;
    text.clear();
    engine::SceneObject* object = g_game && name ? g_game->runtime().world().findByName(name) : nullptr;
    if (engine::Label* label = object ? object->get<engine::Label>() : nullptr) text = label->text();
    return text.c_str();
}

// The centre of an active object as fractions of the canvas element ("0.5 0.25"); empty when
// there is no such object or it lies off the screen.
EMSCRIPTEN_KEEPALIVE const char* escape_locate(const char* name) {
    static std::string place;
    place.clear();
    if (!g_game || !name) return place.c_str();
    engine::SceneObject* object = g_game->runtime().world().findByName(name);
    if (!object || !object->activeInHierarchy()) return place.c_str();
    int w = 0, h = 0;
    if (emscripten_get_canvas_element_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w <= 0 || h <= 0)
        return place.c_str();
    engine::Rect r = object->canvasRect();
    engine::Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    engine::Vec2 pixel = engine::Letterbox::fit(size).toPixels(engine::Vec2{r.cx, r.cy});
    if (pixel.x < 0 || pixel.y < 0 || pixel.x > size.x || pixel.y > size.y) return place.c_str();
    char text[64];
    std::snprintf(text, sizeof text, "%.5f %.5f", pixel.x / size.x, pixel.y / size.y);
    place = text;
    return place.c_str();
}

}  // extern "C"

int main() {
    engine::PrefStore::setCommittedHook([] { EM_ASM({ Module.escapeSaves.copy(); }); });
    EM_ASM({ Module.escapeSaves.load('/prefs'); });
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
