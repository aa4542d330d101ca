// The scene loader on any bytes as a scene file, beside the room's fragments so that includes
// resolve: it builds the scene or refuses it with a SceneError, and nothing else happens.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "app/game_types.h"
#include "platform/core/scene_loader.h"
#include "platform/headless/headless_platform.h"
#include "platform/services/runtime.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct Setup {
    fuzz_support::ScratchFolder scratch{"scene"};
    const std::filesystem::path& dir = scratch.path;
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Runtime> runtime;

    Setup() {
        const std::filesystem::path shipped = std::filesystem::path(ESCAPE_ASSET_DIR) / "scenes";
        std::filesystem::copy(shipped, dir / "scenes", std::filesystem::copy_options::recursive);
        runtime = std::make_unique<engine::Runtime>(platform, engine::RuntimeOptions{ESCAPE_ASSET_DIR, dir / "prefs"},
                                                    game::registerGameTypes);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    fuzz_support::writeBytes(setup.dir / "scenes" / "fuzzed.json",
                             std::string_view(reinterpret_cast<const char*>(data), size));
    engine::SceneLoader loader(setup.runtime->registry(), setup.dir / "scenes");
    try {
        auto built = loader.build(setup.runtime->world(), "fuzzed");
    } catch (const engine::SceneError& e) {
        fuzz_support::require(!e.file.empty(), "a refusal names its file");
    }
    return 0;
}
