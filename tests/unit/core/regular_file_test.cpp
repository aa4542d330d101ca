// A file that input names is read only when it is a regular file within its bound; anything else is
// refused at once, without blocking and without reading on.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/regular_file.h"

namespace fs = std::filesystem;
using Kind = engine::FileProblem::Kind;

namespace {

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::path(::testing::TempDir()) / "regular-file-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

struct Refused {
    const char* what;
    // Gets the folder as an argument because the table is built before any test has made one. It
    // creates the file and returns the path to read.
    std::function<fs::path(const fs::path& dir)> make;
    Kind kind;
    const char* message;
};

// The file past the bound holds 101 bytes against a limit of 100, the smallest size that must be
// refused.
const Refused kRefused[] = {
    {"a pipe", [](const fs::path& d) { ::mkfifo((d / "p").c_str(), 0600); return d / "p"; }, Kind::NotRegular,
     "not a regular file (a pipe)"},
    {"a link to a pipe",
     [](const fs::path& d) {
         ::mkfifo((d / "p").c_str(), 0600);
         // The link is followed before the kind is judged, so the message speaks of a pipe and not
         // of a link.
         fs::create_symlink(d / "p", d / "l");
         return d / "l";
     },
     Kind::NotRegular, "not a regular file (a pipe)"},
    {"an endless device", [](const fs::path&) { return fs::path("/dev/zero"); }, Kind::NotRegular,
     "not a regular file (a device)"},
    {"a folder", [](const fs::path& d) { return d; }, Kind::NotRegular, "not a regular file (a folder)"},
    {"a file past the bound", [](const fs::path& d) { std::ofstream(d / "big") << std::string(101, 'x'); return d / "big"; },
     Kind::TooLarge, "larger than 100 bytes"},
    {"a missing file", [](const fs::path& d) { return d / "missing"; }, Kind::Unreadable,
     "cannot be read (No such file or directory)"},
};

TEST_F(RegularFileTest, RefusesWhatIsNotARegularFileWithinTheBound) {
    for (const Refused& c : kRefused) {
        SCOPED_TRACE(c.what);
        const fs::path path = c.make(dir_);
        // Starts filled, so the check below proves that a refusal empties the caller's text.
        std::string text = "left over";
        // A blocking open never returns: the alarm ends the test program instead of hanging it.
        ::alarm(10);
        const auto problem = engine::readRegularFile(path, 100, text);
        ::alarm(0);
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->kind, c.kind);
        EXPECT_EQ(problem->describe(100), c.message);
        EXPECT_TRUE(text.empty());
        // Two rows create a pipe with the same name, so each row needs an empty folder. The folder
        // row hands out dir_ itself, which is why it is made again under the same path.
        fs::remove_all(dir_);
        fs::create_directory(dir_);
    }
}

TEST_F(RegularFileTest, ReadsARegularFileUpToTheBoundWhole) {
    // 4 + 96 bytes are exactly the bound of 100, which is still allowed. The NUL and the line
    // break show that the bytes arrive unchanged.
    const std::string bytes = std::string("a\0b\n", 4) + std::string(96, 'c');
    std::ofstream(dir_ / "f", std::ios::binary) << bytes;
    std::string text;
    EXPECT_FALSE(engine::readRegularFile(dir_ / "f", 100, text).has_value());
    EXPECT_EQ(text, bytes);
    std::ofstream(dir_ / "empty").close();
    // The text still holds the 100 bytes of the first read; an empty file is a success that must
    // replace them with nothing.
    EXPECT_FALSE(engine::readRegularFile(dir_ / "empty", 100, text).has_value());
    EXPECT_EQ(text, "");
}

}  // namespace
