// What a play script writes stays inside its output folder and is written whole or not at all.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/headless/output_path.h"

namespace fs = std::filesystem;

namespace {

// Runs outputPath and writeWholeFile against a real temporary folder. The first turns a script's
// name into a path below the root and makes its folders, the second puts the bytes there. Each
// test gets a new base_ with root_ inside it, so a name that climbs one level out lands in base_,
// where it can be seen and is removed afterwards. readBytes and a count of directory entries show
// whether the right content is there and whether a temporary file stayed behind.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OutputPath : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the template must be a writable string, and base_
        // is taken from it only after the call.
        std::string tmpl = (fs::path(::testing::TempDir()) / "out-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        base_ = tmpl;
        root_ = base_ / "out";
        fs::create_directories(root_);
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    fs::path base_, root_;
};

TEST_F(OutputPath, NamesThatLeadOutsideAreRefused) {
    // "up" sits inside root_ but points at base_, so "up/x.png" leads outside without any "..";
    // only following the link shows it.
    fs::create_directory_symlink(base_, root_ / "up");
    for (const char* name : {"/etc/passwd", "../x.png", "a/../../x.png", "shots/..", "up/x.png", "", "shots/"}) {
        SCOPED_TRACE(name);
        fs::path file;
        std::string error;
        EXPECT_FALSE(engine::outputPath(root_, name, file, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(fs::exists(base_ / "x.png"));
}

TEST_F(OutputPath, NamesInsideMakeTheirFoldersThere) {
    fs::path file;
    std::string error;
    ASSERT_TRUE(engine::outputPath(root_, "screens/title.png", file, error)) << error;
    // The path comes back with links resolved, and the temporary folder may itself be reached
    // through one, hence canonical.
    EXPECT_EQ(file, fs::canonical(root_) / "screens" / "title.png");
    EXPECT_TRUE(fs::is_directory(root_ / "screens"));
    ASSERT_TRUE(engine::outputPath(root_, "./a.png", file, error)) << error;
    EXPECT_EQ(file, fs::canonical(root_) / "a.png");
}

TEST_F(OutputPath, AWholeFileReplacesTheOldOneAndLeavesNoTemporaryFile) {
    const fs::path file = root_ / "a.png";
    std::string error;
    ASSERT_TRUE(engine::writeWholeFile(file, "first", error)) << error;
    ASSERT_TRUE(engine::writeWholeFile(file, "second", error)) << error;
    EXPECT_EQ(readBytes(file), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}

// A full disk: writes beyond the file size limit fail as they would with no space left.
TEST_F(OutputPath, AFailedWriteIsReportedAndKeepsTheOldFile) {
    const fs::path file = root_ / "a.png";
    std::string error;
    ASSERT_TRUE(engine::writeWholeFile(file, "old picture", error)) << error;

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Crossing the limit raises SIGXFSZ, which by default ends the process. While it is ignored,
    // the write fails with an error instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered, so the old one can be put back without privileges. The
    // 100000 bytes go well past 4096.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = engine::writeWholeFile(file, std::string(100000, 'x'), error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("a.png"), std::string::npos) << error;
    EXPECT_EQ(readBytes(file), "old picture");
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}

TEST_F(OutputPath, AFolderInPlaceOfTheFileIsAnError) {
    // The inner folder shows afterwards that nothing was cleared away to make room for the file.
    fs::create_directories(root_ / "a.png" / "inside");
    std::string error;
    EXPECT_FALSE(engine::writeWholeFile(root_ / "a.png", "x", error));
    EXPECT_NE(error.find("a.png"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(root_ / "a.png" / "inside"));
}

}  // namespace
