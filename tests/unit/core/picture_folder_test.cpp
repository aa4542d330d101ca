// The scene check's answer on a picture comes from a listing of the folder: it must agree with a
// look-up of the file itself, also for pictures unpacked after the first listing.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/picture_folder.h"

namespace fs = std::filesystem;

namespace {

class PictureFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and the finished
        // name is read back from the same string.
        std::string tmpl = (fs::path(::testing::TempDir()) / "picture-folder-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        for (const char* file : {"door.png", "wall.jpg", "note.txt", "shelf.left.jpg"}) touch(file);
        // A folder with a picture's extension: the name alone must not make it count as a picture.
        fs::create_directory(dir_ / "folder.png");
        fs::create_symlink(dir_ / "wall.jpg", dir_ / "linked.jpg");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    void touch(const std::string& file) { std::ofstream(dir_ / file) << "x"; }
    fs::path dir_;
};

TEST_F(PictureFolderTest, AgreesWithLookingUpTheFile) {
    struct Case {
        const char* name;
        bool held;
    };
    // "shelf.left" shows that just the last extension is dropped from a file name.
    const Case kCases[] = {
        {"door", true},    {"wall", true},   {"shelf.left", true}, {"linked", true}, {"note", false},
        {"folder", false}, {"absent", false}, {"", false},          {"../door", false}, {"sub/door", false},
    };
    // One object answers all the cases, so later answers may come from what it already listed.
    engine::PictureFolder folder(dir_);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(folder.has(c.name), c.held);
        EXPECT_EQ(folder.has(c.name), !engine::pictureFile(dir_, c.name).empty() && engine::plainAssetName(c.name));
    }
}

TEST_F(PictureFolderTest, FindsPicturesThatArriveAfterTheFirstListing) {
    engine::PictureFolder folder(dir_);
    // This question must come before lamp.png exists, so that a listing without it has been made.
    // The same object then has to notice the new file after a miss.
    ASSERT_TRUE(folder.has("door"));
    EXPECT_FALSE(folder.has("lamp"));
    touch("lamp.png");
    EXPECT_TRUE(folder.has("lamp"));
    EXPECT_TRUE(folder.has("door"));
}

TEST(PictureFolder, AMissingFolderHoldsNothing) {
    engine::PictureFolder folder(fs::path(::testing::TempDir()) / "no-such-picture-folder");
    EXPECT_FALSE(folder.has("door"));
}

}  // namespace
