// The pictures on item pages and in the room that give way once their flags are set.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/unit/room/room_fixture.h"

namespace {

using testing_support::TestGame;

// Checks that pictures go away when their flag is set and do not return when it is cleared.
// picturesScene writes a scene in which ImageDel refers to Kesi1 to Kesi10 and ItemIcon to the
// names listed here, each field called like its object. The table test compares the inactive
// objects before and after a flag, so one picture too many fails just as one too few does. The
// last test covers two pictures that must not react to flags at all.
const std::vector<std::string> kPagePictures = {"Icon1_1", "Icon2_1", "Icon3_1", "Icon4_1",
                                                "Icon6_1", "Icon7_1", "Icon9_1", "Icon9_2"};

std::string picturesScene() {
    // Each entry in objects ends with a comma because the Pictures object follows. In kesi and
    // icons the comma goes before every field but the first, as JSON allows none at the end.
    std::string objects, kesi, icons;
    for (int n = 1; n <= 10; ++n) {
        objects += R"({"name": "Kesi)" + std::to_string(n) + R"("}, )";
        kesi += std::string(n > 1 ? ", " : "") + "\"Kesi" + std::to_string(n) + "\": \"Kesi" + std::to_string(n) + "\"";
    }
    for (const std::string& p : kPagePictures) {
        objects += R"({"name": ")" + p + R"("}, )";
        icons += std::string(icons.empty() ? "" : ", ") + "\"" + p + "\": \"" + p + "\"";
    }
    return room_test::roomScene({objects + R"({"name": "Pictures", "components": [{"type": "ImageDel", )" + kesi +
                                 R"(}, {"type": "ItemIcon", )" + icons + "}]}"});
}

// An empty set means that the flag must hide nothing, as for 84 and 86.
struct GiveWay {
    int flag;
    std::set<std::string> hidden;
};

std::ostream& operator<<(std::ostream& out, const GiveWay& c) { return out << "flag" << c.flag; }

class PicturesGiveWay : public ::testing::TestWithParam<GiveWay> {
protected:
    TestGame g{{{"main", picturesScene()}}};
    void SetUp() override {
        g.start();
        g.frame();
    }
    // Goes by each object's own switch and takes in the whole scene, so objects that were inactive
    // from the start are listed too.
    std::set<std::string> hidden() {
        std::set<std::string> names;
        g.world().forEachObject([&](engine::SceneObject& o) {
            if (!o.activeSelf()) names.insert(o.name());
        });
        return names;
    }
};

TEST_P(PicturesGiveWay, OnceTheirFlagIsSetAndStayGone) {
    std::set<std::string> before = hidden();
    game::setFlag(GetParam().flag);
    g.frame();
    std::set<std::string> now = hidden();
    // Takes out what was already inactive; the rest went away with the flag.
    for (const std::string& n : before) now.erase(n);
    EXPECT_EQ(now, GetParam().hidden);
    // A picture that merely mirrored its flag would come back in the next frame.
    game::clearFlag(GetParam().flag);
    g.frame();
    for (const std::string& n : GetParam().hidden) EXPECT_FALSE(g.object(n).activeSelf()) << n;
}

// One flag can take two pictures with it: 110 hides both Kesi3 and Kesi4.
INSTANTIATE_TEST_SUITE_P(RoomPictures, PicturesGiveWay,
                         ::testing::Values(GiveWay{104, {"Kesi1"}}, GiveWay{105, {"Kesi2"}},
                                           GiveWay{110, {"Kesi3", "Kesi4"}}, GiveWay{112, {"Kesi5", "Kesi6"}},
                                           GiveWay{118, {"Kesi7"}}, GiveWay{114, {"Kesi8"}},
                                           GiveWay{116, {"Kesi9", "Kesi10"}}));

INSTANTIATE_TEST_SUITE_P(PagePictures, PicturesGiveWay,
                         ::testing::Values(GiveWay{79, {"Icon1_1"}}, GiveWay{81, {"Icon2_1"}},
                                           GiveWay{83, {"Icon3_1"}}, GiveWay{85, {"Icon4_1"}},
                                           GiveWay{88, {"Icon6_1"}}, GiveWay{108, {"Icon9_2"}},
                                           GiveWay{84, {}}, GiveWay{86, {}}));

TEST(PagePictures, OfItems7And9FirstPagesNeverChange) {
    TestGame g{{{"main", picturesScene()}}};
    g.start();
    // One picture starts hidden and the other shown, so the test notices an unwanted return as
    // well as an unwanted removal.
    g.object("Icon9_1").setActive(false);
    g.frame();
    for (int f = 0; f < 256; ++f) game::setFlag(f);
    g.frame();
    // Called directly as well, with flags 0 to 255 all set, so that neither the frame nor the
    // operation may change the pictures.
    g.call("ItemIcon.ITEM07_1");
    g.call("ItemIcon.ITEM09_1");
    EXPECT_TRUE(g.object("Icon7_1").activeSelf());
    EXPECT_FALSE(g.object("Icon9_1").activeSelf());
}

}  // namespace
