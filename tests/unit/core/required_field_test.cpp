// A field a component cannot work without: a scene that leaves it out is refused with the file,
// the object and the field, and one that gives it loads.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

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
    // required() applies to the field named just before it, so target must be given and count may
    // be left out.
    engine::TypeBuilder<Needy>(r, "Needy").field("target", &Needy::target).required().field("count", &Needy::count);
}

TEST(RequiredField, ASceneWithoutItIsRefusedNamingFileObjectAndField) {
    // Gives the optional field and leaves out the required one, so the refusal can only be about
    // target.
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
    // The reference names the object that holds the component, which is allowed.
    testing_support::TestGame g({{"main", R"({"objects": [{"name": "N", "components": [{"type": "Needy", "target": "N"}]}]})"}},
                                "main", {}, registerTypes);
    EXPECT_NO_THROW(g.runtime().checkScenes());
}

// The game's own types. Each row gives every field its type cannot work without; the scene always
// holds a plain object "O" and objects with a sound player, a label and a drop-down to refer to.
struct Needs {
    const char* type;
    nlohmann::json fields;  // every required field with a value that loads
};

// Chosen when the numbers stand in braces, for types whose required fields have gaps in their
// numbering.
nlohmann::json numbered(const std::string& stem, std::initializer_list<int> numbers) {
    // Starts as an object, since a default json value is null and would stay so for an empty list.
    nlohmann::json j = nlohmann::json::object();
    for (int n : numbers) j[stem + std::to_string(n)] = "O";
    return j;
}

// Counts from 1 up to and including last: ("bed", 7) gives bed1 to bed7.
nlohmann::json numbered(const std::string& stem, int last) {
    nlohmann::json j = nlohmann::json::object();
    for (int n = 1; n <= last; ++n) j[stem + std::to_string(n)] = "O";
    return j;
}

// Works on its own copy of j; where both hold a key, the value from more wins.
nlohmann::json with(nlohmann::json j, const nlohmann::json& more) {
    j.update(more);
    return j;
}

// Must stand before kNeeds, whose rows copy it: both are filled at start-up in the order they
// appear here.
const nlohmann::json kDialLock = {{"PanelRooms", "O"}, {"boxButton", {"O"}}, {"boxPicture", {"dial0"}}};

// Each row is both input and expectation: its fields build a scene that has to load, and its keys
// must equal the type's required fields. A reference therefore names an object of sceneWith that
// carries the right component, such as "Player" for a sound player or "List" for a drop-down.
const Needs kNeeds[] = {
    // Waku7 is left out on purpose: no rule of the room script hides that frame.
    {"Moves", with({{"PanelRooms", "O"}, {"PanelItems", "O"}}, numbered("Waku", {1, 2, 3, 4, 5, 6, 8, 9, 10}))},
    {"KolAnime1", with({{"PanelRooms", "O"}}, numbered("bed", 11))},
    {"KolAnime2", with({{"PanelRooms", "O"}}, numbered("bed", 7))},
    {"Kolbox1Answer", kDialLock},
    {"Kolbox2Answer", kDialLock},
    {"Kolbox3Answer", kDialLock},
    {"Kolbox4Answer", kDialLock},
    {"Kolbox5Answer", kDialLock},
    {"Clue", {{"lock", "Kolbox1Answer"}}},
    {"Captions", {{"line", "O"}, {"PanelRooms", "O"}, {"PanelItems", "O"}}},
    {"ItemWaku", numbered("Waku", 10)},
    {"MoveAboutItems", {{"PanelItems", "O"}}},
    {"IconShowDel", numbered("Item", 10)},
    // Icon7_1 and Icon9_1 are left out on purpose: their rules never hide them.
    {"ItemIcon", {{"Icon1_1", "O"}, {"Icon2_1", "O"}, {"Icon3_1", "O"}, {"Icon4_1", "O"}, {"Icon6_1", "O"}, {"Icon9_2", "O"}}},
    {"ImageDel", numbered("Kesi", 10)},
    {"AudioManager", {{"effectPlayer", "Player"}, {"clip", {"se00"}}}},
    {"BgmManager", {{"player", "Player"}}},
    {"SEmizu", {{"Taki_BGM", "Player"}}},
    {"HintText", {{"nudge", "O"}, {"answer", "O"}}},
    {"Daiarogu", {{"end1", "O"}}},
    {"TextLocalizer", {{"JapaneseText", "ja"}, {"koreanText", "ko"}}},
    {"Example", {{"CountryList", "List"}}},
    {"gdprSystem", {{"KUNI", "Text"}, {"GDAD", "O"}}},
    {"AdmobHeader", {{"Android_Banner", "top-unit"}}},
    {"AdmobFooter", {{"Android_Banner", "bottom-unit"}}},
};

// Puts the component under test on the object "Under", the name the refusal must give. The other
// objects are there to be referred to.
std::string sceneWith(const char* type, const nlohmann::json& fields) {
    nlohmann::json component = fields;
    component["type"] = type;
    // In the components values the innermost braces make a key with its value, the next an object
    // and the outer ones the array around it.
    nlohmann::json scene = {{"objects",
                             {{{"name", "O"}},
                              {{"name", "Player"}, {"components", {{{"type", "SoundPlayer"}}}}},
                              {{"name", "Text"}, {"components", {{{"type", "Label"}}}}},
                              {{"name", "List"}, {"components", {{{"type", "Dropdown"}}}}},
                              {{"name", "Under"}, {"components", {component}}}}}};
    return scene.dump();
}

// Found by the test library through the type's namespace, so a failing row is printed by its type
// name instead of as raw bytes.
void PrintTo(const Needs& c, std::ostream* os) { *os << c.type; }

class GameTypeNeeds : public ::testing::TestWithParam<Needs> {};

TEST_P(GameTypeNeeds, EveryRequiredFieldLeftOutIsRefusedAndAllGivenLoads) {
    const Needs& c = GetParam();
    {
        testing_support::TestGame g({{"main", sceneWith(c.type, c.fields)}});
        const engine::TypeInfo* type = g.runtime().registry().find(c.type);
        ASSERT_NE(type, nullptr);
        // Comparing whole sets catches both mistakes: a required field the row forgot and a listed
        // field that is not required.
        std::set<std::string> required, listed;
        for (const engine::FieldInfo& f : type->fields)
            if (f.required) required.insert(f.name);
        for (auto& [name, value] : c.fields.items()) listed.insert(name);
        EXPECT_EQ(required, listed);
        // The full scene has to load first. Only then does a refusal below show that the one field
        // taken out was the cause.
        EXPECT_NO_THROW(g.runtime().checkScenes());
    }
    for (auto& [name, value] : c.fields.items()) {
        SCOPED_TRACE(name);
        // Erases from a copy, as the loop is still walking through c.fields.
        nlohmann::json without = c.fields;
        without.erase(name);
        testing_support::TestGame g({{"main", sceneWith(c.type, without)}});
        try {
            g.runtime().checkScenes();
            // Records the failure and goes on, so one run reports every field that is wrongly
            // optional.
            ADD_FAILURE() << c.type << " without " << name << " was accepted";
        } catch (const engine::SceneError& e) {
            EXPECT_NE(e.file.find("main.json"), std::string::npos) << e.what();
            EXPECT_EQ(e.object, "Under") << e.what();
            EXPECT_EQ(e.word, name) << e.what();
        }
    }
}

// The type becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores. The prefix makes the suite "Game/GameTypeNeeds", apart from the
// plain test of the same suite name below.
INSTANTIATE_TEST_SUITE_P(Game, GameTypeNeeds, ::testing::ValuesIn(kNeeds),
                         [](const ::testing::TestParamInfo<Needs>& info) { return std::string(info.param.type); });

// A type that gains a required field belongs in the table above.
TEST(GameTypeNeeds, EveryTypeWithARequiredFieldIsInTheTable) {
    // An empty scene will do, since only the registry is read. The test above looks at types that
    // have a row; this one finds those without.
    testing_support::TestGame g({{"main", R"({"objects": []})"}});
    std::set<std::string> inTable;
    for (const Needs& c : kNeeds) inTable.insert(c.type);
    for (const auto& type : g.runtime().registry().types())
        for (const engine::FieldInfo& f : type->fields)
            if (f.required) {
                EXPECT_TRUE(inTable.count(type->name)) << type->name << "." << f.name;
            }
}

}  // namespace
