// escape-room: the game in a window. With --headless --script FILE it plays a play script without one.
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/game_probe.h"
#include "app/game_types.h"
#include "platform/core/world.h"
#include "platform/headless/command_line.h"
#include "platform/headless/harness.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/sdl_app.h"
#include "platform/services/pref_store.h"
#include "platform/services/runtime.h"
#include "state/flag_manager.h"

namespace {

// The stream is a parameter because a mistaken command line prints this to std::cerr and exits
// with 2, while --help prints it to std::cout and exits with 0.
void usage(std::ostream& out) {
    out << "usage: escape-room [--assets DIR] [--prefs DIR]\n"
           "       escape-room --headless --script FILE [--prefs DIR] [--trace] [--assets DIR] [--out DIR]\n"
           "  --out DIR: where the script's screenshots go (default: the script's folder)\n";
}

// The second value tells whether the option takes an argument: --script is followed by FILE,
// --trace stands alone.
constexpr engine::OptionSpec kOptions[] = {
    {"--headless", false}, {"--trace", false}, {"--script", true}, {"--prefs", true},
    {"--assets", true},    {"--out", true},    {"--help", false},  {"-h", false},
};

}  // namespace

int main(int argc, char** argv) {
    const engine::CommandLine line(argc, argv, kOptions);
    // Tested before --help, so a command line with an error ends with status 2 even when it also
    // asks for help.
    if (!line.error().empty()) {
        std::cerr << line.error() << "\n";
        usage(std::cerr);
        return 2;
    }
    if (line.has("--help") || line.has("-h")) {
        usage(std::cout);
        return 0;
    }
    const bool headless = line.has("--headless"), trace = line.has("--trace");
    const std::string script = line.value("--script"), out = line.value("--out");
    // An option left out means the player's own folders; an option is never empty (CommandLine).
    using Path = std::filesystem::path;
    const Path assetDir = line.has("--assets") ? Path(line.value("--assets")) : engine::defaultAssetDir();
    const Path prefsDir = line.has("--prefs") ? Path(line.value("--prefs")) : engine::defaultPrefsDir();

    if (!headless) {
        // Options that only the harness uses are refused in a windowed run instead of being
        // ignored: --trace alone ends here with status 2.
        if (!script.empty() || trace || !out.empty()) {
            std::cerr << "--script, --trace and --out need --headless\n";
            usage(std::cerr);
            return 2;
        }
        // Both modes receive the same registerGameTypes, so a script plays with the same component
        // types as the window.
        return engine::runWindowed(engine::RuntimeOptions{assetDir, prefsDir}, game::registerGameTypes);
    }
    if (script.empty()) {
        std::cerr << "--headless needs --script FILE\n";
        usage(std::cerr);
        return 2;
    }
    // An --out that was not given is passed on as an empty string, for which the screenshots go to
    // the script's folder, as the usage text says.
    engine::GameProbe probe = game::gameProbe();
    engine::Harness harness({script, prefsDir, assetDir, trace, out}, game::registerGameTypes, probe,
                            engine::makeScreenshotFn(assetDir));
    return harness.run(std::cout, std::cerr);
}
