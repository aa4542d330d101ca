/*
 * Kills a saving process at random moments and checks that the folder still holds one whole
 * record. Each round forks a child that commits without end, stops it with SIGKILL, then opens a
 * store on the same folder in the parent. All flags of a commit carry the same generation number,
 * so a mixture of two saves shows as differing values, and a lost save as a number lower than in
 * the round before.
 */
#include "platform/services/pref_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::PrefStore;

namespace {

constexpr int kFlags = 256;

// Three digits keep the keys equally long; "flag255" and its closing null fill 8 of the 16 bytes.
std::string flagKey(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "flag%03d", i);
    return buf;
}

// Saves the whole progress record over and over, each generation one higher than the one on disk,
// until it is killed. Any logged error ends it with status 3 so that the parent sees it.
[[noreturn]] void saveForever(const fs::path& dir) {
    // _exit skips the exit handlers and stream buffers that the child inherited from the test
    // program by the fork.
    PrefStore store(dir, [](const std::string&) { ::_exit(3); });
    // An absent key reads 0, so the very first child starts with generation 1.
    for (int generation = store.getInt(flagKey(0)) + 1;; ++generation) {
        for (int i = 0; i < kFlags; ++i) store.setInt(flagKey(i), generation);
        store.commit();
    }
}

bool anyDamagedFile(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

TEST(PrefStoreKill, KillDuringSaveLeavesOldOrNewRecord) {
    std::string tmpl = (fs::path(::testing::TempDir()) / "prefs-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;

    // The fixed seed repeats the delays, though where a kill lands still depends on scheduling.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int lastGeneration = 0;
    int killedMidWrite = 0;
    constexpr int kRounds = 200;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(dir);

        if (round == 0) {
            // Let the first record land, so that every later round has an old record to protect.
            for (int i = 0; i < 5000 && !fs::exists(dir / "prefs.txt"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving child stopped by itself (status " << status << ")";

        // Must be looked at before the store is opened, since opening removes the leftover file.
        if (fs::exists(dir / "prefs.txt.tmp")) ++killedMidWrite;

        std::vector<std::string> errors;
        PrefStore store(dir, [&](const std::string& line) { errors.push_back(line); });
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_FALSE(anyDamagedFile(dir));
        ASSERT_FALSE(fs::exists(dir / "prefs.txt.tmp"));

        const auto& values = store.values();
        ASSERT_EQ(values.size(), static_cast<std::size_t>(kFlags)) << "the record went missing";
        const int generation = values.begin()->second;
        for (const auto& [key, value] : values) ASSERT_EQ(value, generation) << key;
        for (int i = 0; i < kFlags; ++i) ASSERT_TRUE(store.has(flagKey(i)));
        // Equal is allowed: a child may be killed before its first commit is finished.
        ASSERT_GE(generation, lastGeneration) << "an older record came back";
        lastGeneration = generation;
    }
    std::printf("kill rounds: %d, killed while writing the temp file: %d, last generation: %d\n",
                kRounds, killedMidWrite, lastGeneration);
    fs::remove_all(dir);
}

}  // namespace
