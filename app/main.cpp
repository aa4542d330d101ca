// escape-room: the game in a window. With --headless --script FILE it plays a play script without one.
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/game_probe.h"
#include "app/game_types.h"
#include "platform/core/world.h"
#include "platform/headless/harness.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/sdl_app.h"
#include "platform/services/pref_store.h"
#include "platform/services/runtime.h"
#include "state/flag_manager.h"

namespace {

void usage(std::ostream& out) {
    out << "usage: escape-room [--assets DIR] [--prefs DIR]\n"
           "       escape-room --headless --script FILE [--prefs DIR] [--trace] [--assets DIR] [--out DIR]\n"
           "  --out DIR: where the script's screenshots go (default: the script's folder)\n";
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false, trace = false;
    std::string script, prefs, assets, out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::cerr << a << " needs a value\n";
                usage(std::cerr);
                std::exit(2);
            }
            out = argv[++i];
        };
        if (a == "--headless") headless = true;
        else if (a == "--trace") trace = true;
        else if (a == "--script") value(script);
        else if (a == "--prefs") value(prefs);
        else if (a == "--assets") value(assets);
        else if (a == "--out") value(out);
        else if (a == "--help" || a == "-h") {
            usage(std::cout);
            return 0;
        } else {
            std::cerr << "unknown argument " << a << "\n";
            usage(std::cerr);
            return 2;
        }
    }
    std::filesystem::path assetDir = assets.empty() ? engine::defaultAssetDir() : std::filesystem::path(assets);
    std::filesystem::path prefsDir = prefs.empty() ? engine::defaultPrefsDir() : std::filesystem::path(prefs);

    if (!headless) {
        if (!script.empty() || trace || !out.empty()) {
            std::cerr << "--script, --trace and --out need --headless\n";
            usage(std::cerr);
            return 2;
        }
        return engine::runWindowed(engine::RuntimeOptions{assetDir, prefsDir}, game::registerGameTypes);
    }
    if (script.empty()) {
        std::cerr << "--headless needs --script FILE\n";
        return 2;
    }
    engine::GameProbe probe = game::gameProbe();
    engine::Harness harness({script, prefsDir, assetDir, trace, out}, game::registerGameTypes, probe,
                            engine::makeScreenshotFn(assetDir));
    return harness.run(std::cout, std::cerr);
}
