// Rules of the browser build that need no browser: the phone model read from a user agent, and the
// store's word after each commit that the page copies the saves to lasting storage on, with the
// page's answer for the copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/services/pref_store.h"
#include "platform/web/browser_checks.h"

namespace {

// The model is what follows the Android version, past a language tag such as "en-us" and without
// the "Build/" part. A Pixel gets "Google " put in front, other models stay as they are. The bare
// "K", an empty entry and agents without Android give an empty text.
TEST(UserAgentModel, NamesTheModelOfAndroidAgents) {
    struct Case {
        const char* agent;
        const char* model;
    } cases[] = {
        {"Mozilla/5.0 (Linux; Android 10; Pixel 3 XL Build/QQ1A.200105.002) AppleWebKit/537.36", "Google Pixel 3 XL"},
        {"Mozilla/5.0 (Linux; Android 9; SH-03K) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile", "SH-03K"},
        {"Mozilla/5.0 (Linux; U; Android 4.4.2; en-us; SM-G900F Build/KOT49H) AppleWebKit", "SM-G900F"},
        {"Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 Chrome/124 Mobile Safari/537.36", ""},
        {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 Chrome/124 Safari/537.36", ""},
        {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)", ""},
        {"Android", ""},
        {"Mozilla/5.0 (Linux; Android 14; ) AppleWebKit", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::modelFromUserAgent(c.agent), c.model) << c.agent;
}

// The hook belongs to the PrefStore class and not to one store, so it is shared by all tests in
// the process and has to be set and taken back around each of them.
class CommittedHook : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("escape-room-hook-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A record left by an interrupted run would give the new store old values.
        std::filesystem::remove_all(dir_);
        engine::PrefStore::setCommittedHook([this] { ++calls_; });
    }
    void TearDown() override {
        // The hook points at this fixture, which is destroyed after the test, so it must be gone
        // before then.
        engine::PrefStore::setCommittedHook(nullptr);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    int calls_ = 0;
};

TEST_F(CommittedHook, RunsOnceForEachCommitThatWrote) {
    engine::PrefStore store(dir_, nullptr);
    store.commit();
    EXPECT_EQ(calls_, 0) << "nothing changed, nothing written";
    store.setInt("flag001", 1);
    store.commit();
    EXPECT_EQ(calls_, 1);
    store.commit();
    EXPECT_EQ(calls_, 1);
    // Two changes in one commit make one write and so one call, taking the count from 1 to 2.
    store.setInt("flag002", 1);
    store.setInt("flag003", 1);
    store.commit();
    EXPECT_EQ(calls_, 2);
}

TEST_F(CommittedHook, TheMirrorsAnswerIsWhetherTheValuesLast) {
    using Lasting = engine::PrefStore::Lasting;
    engine::PrefStore store(dir_, nullptr);
    EXPECT_EQ(store.lasting(), Lasting::Stored);
    store.setInt("flag001", 1);
    EXPECT_EQ(store.lasting(), Lasting::Pending) << "not committed yet";
    store.commit();
    EXPECT_EQ(store.lasting(), Lasting::Pending) << "written, the copy not answered";
    // The answer names no store; it settles the copy that the last commit set off.
    engine::PrefStore::mirrorSettled(false);
    EXPECT_EQ(store.lasting(), Lasting::Failed);
    // A later commit replaces the failed answer: the state goes back to Pending until the mirror
    // reports on the new copy.
    store.setInt("flag002", 1);
    store.commit();
    EXPECT_EQ(store.lasting(), Lasting::Pending) << "a new copy is under way";
    engine::PrefStore::mirrorSettled(true);
    EXPECT_EQ(store.lasting(), Lasting::Stored);
}

TEST_F(CommittedHook, DoesNotRunWhenTheWriteFails) {
    engine::PrefStore store(dir_, [](const std::string&) {});
    // A folder in the file's place: the new record cannot be renamed over it, not even by root.
    std::filesystem::create_directories(store.file() / "in-the-way");
    store.setInt("flag001", 1);
    store.commit();
    // A failed commit leaves the change marked, so a later one can try again. Had the write
    // worked, the checks below would mean nothing, so the test stops here.
    ASSERT_TRUE(store.changed()) << "the commit was expected to fail";
    EXPECT_EQ(calls_, 0);
    EXPECT_EQ(store.lasting(), engine::PrefStore::Lasting::Failed);
}

}  // namespace
