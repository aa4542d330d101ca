// Scene files: every name resolves when the scene is built, or the whole scene is refused with the
// file, the object and the word at fault.
#include <gtest/gtest.h>

#include "platform/core/builtin.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "room/moves.h"
#include "tests/support/test_game.h"

using testing_support::TestGame;

namespace {

struct BrokenScene {
    const char* what;
    const char* json;
    const char* object;  // the object named in the error
    const char* word;    // the word at fault
};

const BrokenScene kBroken[] = {
    {"unknown type", R"({"objects": [{"name": "Spot", "components": [{"type": "Mooves"}]}]})", "Spot", "Mooves"},
    {"unknown field", R"({"objects": [{"name": "Pic", "components": [{"type": "Picture", "pictur": "a"}]}]})", "Pic",
     "pictur"},
    {"unknown operation",
     R"({"objects": [{"name": "R", "components": [{"type": "Moves"}]},
                     {"name": "Spot", "components": [{"type": "Button", "onTap": "Moves.STAGE121"}]}]})",
     "Spot", "STAGE121"},
    {"private operation bound",
     R"({"objects": [{"name": "S", "components": [{"type": "splashMove"}, {"type": "Button", "onTap": "FadeManager.TransScene"}]}]})",
     "S", "TransScene"},
    {"unknown object", R"({"objects": [{"name": "R", "components": [{"type": "Moves", "PanelRooms": "PanelRoms"}]}]})", "R",
     "PanelRoms"},
    {"reference to an object without the component",
     R"({"objects": [{"name": "Bgm", "components": [{"type": "BgmManager", "player": "Bgm"}]}]})", "Bgm", "Bgm"},
    {"unknown object key", R"({"objects": [{"name": "X", "posn": [0, 0]}]})", "X", "posn"},
    {"two objects with one name", R"({"objects": [{"name": "X"}, {"name": "X"}]})", "X", "X"},
    {"wrong value kind", R"({"objects": [{"name": "L", "components": [{"type": "Label", "fontSize": "big"}]}]})", "L",
     "\"big\""},
    {"binding with no component in the scene",
     R"({"objects": [{"name": "B", "components": [{"type": "Button", "onTap": "Moves.STAGE001"}]}]})", "B", "Moves"},
    {"unknown parent", R"({"objects": [{"name": "X", "parent": "Nowhere"}]})", "X", "Nowhere"},
};

class BrokenSceneTest : public ::testing::TestWithParam<BrokenScene> {};

TEST_P(BrokenSceneTest, IsRefusedWithFileObjectAndWord) {
    const BrokenScene& c = GetParam();
    TestGame g({{"main", c.json}});
    try {
        g.runtime().checkScenes();
        FAIL() << c.what << ": the scene was accepted";
    } catch (const engine::SceneError& e) {
        EXPECT_NE(e.file.find("main.json"), std::string::npos) << e.what();
        EXPECT_EQ(e.object, c.object) << e.what();
        EXPECT_EQ(e.word, c.word) << e.what();
        std::string message = e.what();
        EXPECT_NE(message.find(c.object), std::string::npos) << message;
    }
    EXPECT_TRUE(g.world().roots().empty()) << "nothing of a refused scene may be alive";
}

INSTANTIATE_TEST_SUITE_P(Scenes, BrokenSceneTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenScene>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(SceneLoader, NotJsonNamesTheFile) {
    TestGame g({{"main", R"({"objects": [ {"name": "X",  )"}});
    try {
        g.runtime().checkScenes();
        FAIL() << "accepted";
    } catch (const engine::SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("main.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos);
    }
}

TEST(SceneLoader, FragmentsJoinOneSceneAndAnErrorNamesTheFragment) {
    TestGame good({{"main", R"({"include": ["main/part.json"], "objects": [{"name": "Panel"}]})"},
                   {"main/part", R"({"objects": [{"name": "Spot", "parent": "Panel"}]})"}});
    good.start();
    EXPECT_EQ(good.object("Spot").parent(), &good.object("Panel"));

    TestGame bad({{"main", R"({"include": ["main/part.json"], "objects": [{"name": "Panel"}]})"},
                  {"main/part", R"({"objects": [{"name": "Spot", "components": [{"type": "Nope"}]}]})"}});
    try {
        bad.runtime().checkScenes();
        FAIL() << "accepted";
    } catch (const engine::SceneError& e) {
        EXPECT_NE(e.file.find("part.json"), std::string::npos) << e.what();
        EXPECT_EQ(e.object, "Spot");
    }
}

TEST(SceneLoader, IncludesStayInsideTheSceneFolder) {
    TestGame g({{"main", R"({"include": ["../settings.json"], "objects": []})"}});
    EXPECT_THROW(g.runtime().checkScenes(), engine::SceneError);
}

TEST(SceneLoader, ResolvesReferencesAndBindingsByName) {
    TestGame g({{"main", R"({"objects": [
      {"name": "Script", "components": [{"type": "Moves", "PanelRooms": "Panel", "Waku3": "Frame3"}]},
      {"name": "Panel"}, {"name": "Frame3", "active": false},
      {"name": "Spot", "components": [{"type": "Button", "onTap": "Moves.STAGE060"}]}]})"}});
    g.start();
    g.frame();
    auto& moves = g.component<game::Moves>();
    EXPECT_EQ(moves.PanelRooms.get(), &g.object("Panel"));
    EXPECT_EQ(moves.Waku[2].get(), &g.object("Frame3"));
    g.object("Spot").get<engine::Button>()->press();
    EXPECT_EQ(g.object("Panel").localPosition().x, -147500);
}

}  // namespace
