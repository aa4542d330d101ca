// The preference file reader on any bytes: a file that loads saves and reloads the same values; a
// refused one is kept aside byte for byte with one error line, and the store starts empty.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/services/pref_store.h"
#include "tests/fuzz/fuzz_support.h"

using fuzz_support::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz_support::ScratchFolder scratch("prefs");
    const std::filesystem::path& dir = scratch.path;
    for (auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzz_support::writeBytes(dir / engine::PrefStore::kFileName, bytes);

    std::vector<std::string> errors;
    auto sink = [&errors](const std::string& line) { errors.push_back(line); };
    std::map<std::string, int> loaded;
    {
        engine::PrefStore store(dir, sink);
        loaded = store.values();
        if (!errors.empty()) {
            require(errors.size() == 1, "a refused file gives one error line");
            require(loaded.empty(), "a refused file leaves the store empty");
            const auto kept = dir / (std::string(engine::PrefStore::kFileName) + ".damaged-1");
            require(std::filesystem::exists(kept), "a refused file is kept aside");
            require(fuzz_support::readBytes(kept) == bytes, "a refused file is kept byte for byte");
            return 0;
        }
        // Saved again as it stands (a rewrite of one value forces the commit).
        if (loaded.empty()) return 0;
        store.setInt(loaded.begin()->first, loaded.begin()->second);
        store.commit();
        require(!store.changed(), "the commit went through");
    }
    engine::PrefStore again(dir, sink);
    require(errors.empty(), "a file the store wrote loads without an error");
    require(again.values() == loaded, "a loaded file saves and reloads the same values");
    return 0;
}
