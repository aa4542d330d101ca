#pragma once
// The play-script harness: plays the real game frame by frame on a fixed frame time, driven by a
// script, and checks what the script expects.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/draw_list.h"
#include "platform/core/screenshot.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/script.h"
#include "platform/services/runtime.h"

namespace engine {

class HeadlessAds;
struct ScriptWord;

struct HarnessOptions {
    std::filesystem::path script;
    std::filesystem::path prefs;
    std::filesystem::path assets;
    bool trace = false;
    // Where `screenshot FILE` writes; empty: the script's folder.
    std::filesystem::path out;
};

// Where the room's panels lie, as the game defines them: `expect view` and `expect page` read them.
struct RoomLayout {
    std::string roomPanel;  // an object name or TYPE.FIELD
    std::string itemPanel;
    float viewSpacing = 0;  // view N at x = -(N-1) * viewSpacing
    float pageSpacing = 0;  // page K at x = K * pageSpacing
    float pageClosedX = 0;
};

// What the harness reads of the game's own state: the two flag sets (nothing when their service is
// missing from the loaded scenes) and the room's layout.
struct GameProbe {
    std::function<std::optional<std::vector<bool>>()> progressFlags;
    std::function<std::optional<std::vector<bool>>()> consentFlags;
    RoomLayout layout;
};

class Harness {
public:
    Harness(HarnessOptions options, Runtime::RegisterTypes registerTypes, GameProbe probe, ScreenshotFn screenshot);
    ~Harness();
    // Runs the script: 0 when every expectation held and every command ran, 1 otherwise, 2 when the
    // script could not be read or a line is malformed.
    int run(std::ostream& out, std::ostream& err);

    // Line by line, for drivers that choose the next line from what they see (the monkey). open()
    // makes the game (false with the reason on `err`); runLine() checks and runs one line of the
    // script language and says whether it held, failed or was malformed.
    enum class LineResult { Ran, Failed, Malformed };
    bool open(std::ostream& out, std::ostream& err);
    LineResult runLine(const std::string& text, std::string& why);
    // Called after every frame the harness runs.
    void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }

    // A control that a tap at its centre reaches: active, on screen, topmost there, with an action.
    struct Control {
        std::string name;
        Vec2 at;
    };
    std::vector<Control> tappableControls();

    // Hooks for the ad networks' part of the script language.
    HeadlessPlatform& platform() { return platform_; }
    Runtime& runtime() { return *runtime_; }
    HeadlessAds& ads() { return *ads_; }

    // Results of one command: a failure reason, or nothing when it ran.
    using Outcome = std::optional<std::string>;
    void frame(const FrameInput& input = {});

    // The words of the script language, one row each: how a line is checked and how it runs.
    static const std::vector<ScriptWord>& words();

private:
    Outcome ensureStarted();
    // Runs one checked line; `isExpectation` tells how its outcome counts.
    Outcome execute(const ScriptLine& line, bool& isExpectation, bool& gameFailed);

    struct Named {
        SceneObject* object = nullptr;
        std::string error;
    };
    Named resolve(const std::string& name);
    Component* activeComponent(const std::string& typeName, std::string& error);

    // Commands (harness.cpp; the ad networks' in harness_ads.cpp).
    Outcome setFrameTime(const ScriptLine& l);
    Outcome setLanguage(const ScriptLine& l);
    Outcome setModel(const ScriptLine& l);
    Outcome setAndroid(const ScriptLine& l);
    Outcome setNetwork(const ScriptLine& l);
    Outcome setAdmob(const ScriptLine& l);
    Outcome setMaio(const ScriptLine& l);
    Outcome setVideo2(const ScriptLine& l);
    Outcome pref(const ScriptLine& l);
    Outcome forget(const ScriptLine& l);
    Outcome startGame(const ScriptLine& l);
    Outcome frames(const ScriptLine& l);
    Outcome wait(const ScriptLine& l);
    Outcome call(const ScriptLine& l);
    Outcome tap(const ScriptLine& l);
    Outcome click(const ScriptLine& l);
    Outcome select(const ScriptLine& l);
    Outcome slide(const ScriptLine& l);
    Outcome key(const ScriptLine& l);
    Outcome lifecycle(const ScriptLine& l);
    Outcome adClose(const ScriptLine& l);
    Outcome dumpState(const ScriptLine& l);
    Outcome controls(const ScriptLine& l);
    Outcome screenshot(const ScriptLine& l);

    // Expectations (harness_state.cpp; the ad networks' in harness_ads.cpp).
    Outcome expectScene(const ScriptLine& l);
    Outcome expectComponent(const ScriptLine& l);
    Outcome expectExists(const ScriptLine& l);
    Outcome expectFlag(const ScriptLine& l);
    Outcome expectFlagList(const ScriptLine& l);
    Outcome expectConsent(const ScriptLine& l);
    Outcome expectPref(const ScriptLine& l);
    Outcome expectView(const ScriptLine& l);
    Outcome expectPage(const ScriptLine& l);
    Outcome expectActive(const ScriptLine& l);
    Outcome expectX(const ScriptLine& l);
    Outcome expectPos(const ScriptLine& l);
    Outcome expectRotation(const ScriptLine& l);
    Outcome expectDrawn(const ScriptLine& l);
    Outcome expectShows(const ScriptLine& l);
    Outcome expectLabel(const ScriptLine& l);
    Outcome expectFontSize(const ScriptLine& l);
    Outcome expectSlider(const ScriptLine& l);
    Outcome expectVolume(const ScriptLine& l);
    Outcome expectPlaying(const ScriptLine& l);
    Outcome expectSounds(const ScriptLine& l);
    Outcome expectFade(const ScriptLine& l);
    Outcome expectUrl(const ScriptLine& l);
    Outcome expectLog(const ScriptLine& l);
    Outcome expectQuit(const ScriptLine& l);
    Outcome expectFullscreen(const ScriptLine& l);
    Outcome expectBound(const ScriptLine& l);
    Outcome expectBanner(const ScriptLine& l);
    Outcome expectBannerShows(const ScriptLine& l);
    Outcome expectRequest(const ScriptLine& l);
    Outcome expectAdShown(const ScriptLine& l);
    Outcome expectVideo(const ScriptLine& l);

    std::optional<std::vector<bool>> flagSet(bool consent, std::string& error);
    Outcome oneFlag(const ScriptLine& l, bool consent);
    Outcome panelAt(bool rooms, double x);
    std::optional<float> panelX(bool rooms, Named& n);
    SoundPlayer* musicPlayerOf(const std::string& typeName, std::string& error);
    void dump(std::ostream& out);

    HarnessOptions options_;
    Runtime::RegisterTypes registerTypes_;
    GameProbe probe_;
    ScreenshotFn screenshot_;
    HeadlessPlatform platform_;
    std::unique_ptr<HeadlessAds> ads_;
    std::unique_ptr<Runtime> runtime_;
    std::ostream* out_ = nullptr;
    std::function<void()> frameObserver_;
};

// The ad networks' part of a frame and of `ad close`; their settings and expectations are words of
// the table like the others.
struct AdScript {
    // The ad networks of the run, set on the harness's platform.
    static std::unique_ptr<HeadlessAds> install(Harness& h);
    // Adds to a frame's input what the ad networks cause (a video takes the app to the background);
    // answers a frame that must run before it, when there is one.
    static std::optional<FrameInput> beforeFrame(Harness& h, FrameInput& input);
    // `ad close`.
    static Harness::Outcome close(Harness& h);
};

}  // namespace engine
