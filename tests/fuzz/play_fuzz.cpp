// Fuzzed play scripts through the real harness on the real assets: whatever the script says, the
// run ends with a status of 0, 1 or 2 and without a crash, a hang or an escaped exception, and its
// screenshots land only in its output folder. Scripts
// that would run for long (many frames, long waits, short frames) are left out to keep runs short.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_probe.h"
#include "app/game_types.h"
#include "platform/core/world.h"
#include "platform/headless/harness.h"
#include "platform/headless/script.h"
#include "state/flag_manager.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr std::size_t kMaxLines = 60;
constexpr double kMaxFrames = 1500;  // in all, counting waits at the frame time in force

bool shortEnough(const std::string& text) {
    std::vector<engine::ScriptLine> lines;
    try {
        lines = engine::parseScript(text);
    } catch (const engine::ScriptError&) {
        return true;  // refused before anything runs
    }
    if (lines.size() > kMaxLines) return false;
    double dt = 1.0 / 60, frames = 0;
    for (const engine::ScriptLine& l : lines) {
        double value = 0;
        if (l.words.size() < 2 || !engine::parseNumber(l.words.back(), value)) {
            frames += 1;
            continue;
        }
        if (l.words[0] == "set" && l.words[1] == "dt") dt = value;
        else if (l.words[0] == "frames") frames += value;
        else if (l.words[0] == "wait") frames += value / dt + 1;
        else frames += 1;
    }
    return frames <= kMaxFrames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz_support::ScratchFolder scratch("play");
    const std::filesystem::path& dir = scratch.path;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!shortEnough(text)) return -1;  // not kept in the corpus
    std::filesystem::remove_all(dir / "prefs");
    std::filesystem::remove_all(dir / "out");
    fuzz_support::writeBytes(dir / "fuzzed.play", text);
    engine::GameProbe probe = game::gameProbe();
    // Screenshots are a few bytes here: what matters is where they may land.
    engine::ScreenshotFn shot = [](engine::World&, const engine::OverlayPainter&, std::string& png, std::string&) {
        png = "\x89PNG\r\n\x1a\n";
        return true;
    };
    engine::Harness harness({dir / "fuzzed.play", dir / "prefs", ESCAPE_ASSET_DIR, false, dir / "out"},
                            game::registerGameTypes, probe, shot);
    std::ostringstream out, err;
    const int status = harness.run(out, err);
    fuzz_support::require(status >= 0 && status <= 2, "the harness ends with 0, 1 or 2");
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        fuzz_support::require(name == "fuzzed.play" || name == "prefs" || name == "out",
                              "a script writes only inside its output folder");
    }
    return 0;
}
