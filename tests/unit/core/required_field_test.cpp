// A field a component cannot work without: a scene that leaves it out is refused with the file,
// the object and the field, and one that gives it loads.
#include <gtest/gtest.h>

#include "platform/core/builtin.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "tests/support/test_game.h"

namespace {

class Needy : public engine::Component {
public:
    engine::ObjRef target;
    int count = 0;
};

void registerTypes(engine::Registry& r) {
    engine::registerBuiltinTypes(r);
    engine::TypeBuilder<Needy>(r, "Needy").field("target", &Needy::target).required().field("count", &Needy::count);
}

TEST(RequiredField, ASceneWithoutItIsRefusedNamingFileObjectAndField) {
    testing_support::TestGame g({{"main", R"({"objects": [{"name": "N", "components": [{"type": "Needy", "count": 2}]}]})"}},
                                "main", {}, registerTypes);
    try {
        g.runtime().checkScenes();
        FAIL() << "the scene was accepted";
    } catch (const engine::SceneError& e) {
        EXPECT_NE(e.file.find("main.json"), std::string::npos) << e.file;
        EXPECT_EQ(e.object, "N");
        EXPECT_EQ(e.word, "target");
    }
}

TEST(RequiredField, ASceneThatGivesItLoads) {
    testing_support::TestGame g({{"main", R"({"objects": [{"name": "N", "components": [{"type": "Needy", "target": "N"}]}]})"}},
                                "main", {}, registerTypes);
    EXPECT_NO_THROW(g.runtime().checkScenes());
}

}  // namespace
