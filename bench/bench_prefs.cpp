// Cost of the game's two store operations: saving the progress record (256 flags, one commit) and
// opening a store that holds the whole save (256 progress flags + 2 consent flags).
#include "platform/services/pref_store.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fs = std::filesystem;
using engine::PrefStore;

namespace {

std::string key(const char* prefix, int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%03d", prefix, i);
    return buf;
}

class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "bench-prefs-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void failOnError(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::abort();
}

// 256 setInt + commit, the way the save window writes the progress record; the commit includes
// the fsync of the file and of the folder.
void BM_SaveProgress(benchmark::State& state) {
    TempDir dir;
    PrefStore store(dir.path(), failOnError);
    int generation = 0;
    for (auto _ : state) {
        ++generation;
        for (int i = 0; i < 256; ++i) store.setInt(key("flag", i), (i + generation) & 1);
        store.commit();
    }
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMicrosecond);

void BM_LoadFullSave(benchmark::State& state) {
    TempDir dir;
    {
        PrefStore store(dir.path(), failOnError);
        for (int i = 0; i < 256; ++i) store.setInt(key("flag", i), i & 1);
        for (int i = 0; i < 2; ++i) store.setInt(key("gd", i), 1);
        store.commit();
    }
    for (auto _ : state) {
        PrefStore store(dir.path(), failOnError);
        if (store.values().size() != 258) std::abort();
        benchmark::DoNotOptimize(store.values());
    }
}
BENCHMARK(BM_LoadFullSave)->Unit(benchmark::kMicrosecond);

}  // namespace
