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
#include "platform/headless/headless_platform.h"
#include "platform/headless/script.h"
#include "platform/services/runtime.h"

namespace engine {

class HeadlessAds;

struct HarnessOptions {
    std::filesystem::path script;
    std::filesystem::path prefs;
    std::filesystem::path assets;
    bool trace = false;
};

// Renders the current frame to a PNG as a player's window would show it; false with a reason.
using ScreenshotFn = std::function<bool(World&, const OverlayPainter&, const std::filesystem::path&, std::string& error)>;

// What the harness reads of the game's own state: the two flag sets (nothing when their service is
// missing from the loaded scenes).
struct GameProbe {
    std::function<std::optional<std::vector<bool>>()> progressFlags;
    std::function<std::optional<std::vector<bool>>()> consentFlags;
};

class Harness {
public:
    Harness(HarnessOptions options, Runtime::RegisterTypes registerTypes, GameProbe probe, ScreenshotFn screenshot);
    ~Harness();
    // Runs the script: 0 when every expectation held and every command ran, 1 otherwise, 2 when the
    // script could not be read or a line is malformed.
    int run(std::ostream& out, std::ostream& err);

    // Hooks for the ad networks' part of the script language.
    HeadlessPlatform& platform() { return platform_; }
    Runtime& runtime() { return *runtime_; }
    HeadlessAds& ads() { return *ads_; }

    // Results of one command: a failure reason, or nothing when it ran.
    using Outcome = std::optional<std::string>;
    void frame(const FrameInput& input = {});

private:
    Outcome command(const ScriptLine& line);
    Outcome expect(const ScriptLine& line, bool& isExpectation);
    Outcome ensureStarted();
    void dump(std::ostream& out);

    struct Named {
        SceneObject* object = nullptr;
        std::string error;
    };
    Named resolve(const std::string& name);
    Component* activeComponent(const std::string& typeName, std::string& error);

    HarnessOptions options_;
    Runtime::RegisterTypes registerTypes_;
    GameProbe probe_;
    ScreenshotFn screenshot_;
    HeadlessPlatform platform_;
    std::unique_ptr<HeadlessAds> ads_;
    std::unique_ptr<Runtime> runtime_;
    std::ostream* out_ = nullptr;
};

// The part of the script language that speaks of ads; it answers for the ad networks of the build.
struct AdScript {
    // The ad networks of the run, set on the harness's platform.
    static std::unique_ptr<HeadlessAds> install(Harness& h);
    // Adds to a frame's input what the ad networks cause (a video takes the app to the background).
    static void beforeFrame(Harness& h, FrameInput& input);
    // `set admob|maio|video2 VALUE`.
    static Harness::Outcome set(Harness& h, const std::string& what, const std::string& value);
    // `ad close`.
    static Harness::Outcome close(Harness& h);
    // `expect banner|bannershow|request|adshown|video ...`; sets `passed`.
    static Harness::Outcome expect(Harness& h, const ScriptLine& line, bool& passed, std::string& seen);
};

}  // namespace engine
