// Scene files: every name resolves when the scene is built, or the whole scene is refused with the
// file, the object and the word at fault.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/builtin.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/headless/headless_platform.h"
#include "app/game_types.h"
#include "room/moves.h"
#include "tests/support/test_game.h"

using testing_support::TestGame;

namespace {

struct BrokenScene {
    const char* what;
    const char* json;
    // Empty when the fault lies in the file outside its objects, as with an unknown key at the
    // top.
    const char* object;  // the object named in the error
    // Empty when a number is rejected during parsing, before the loader has a value to quote.
    const char* word;    // the word at fault
};

// Each row has to fail for its own reason. The unknown operation row fills the fields of Moves so
// that the binding is what remains wrong. The unknown object row leaves most of them out, and the
// bad reference must still be the word reported. 1e999 exceeds a double and fails in the parser,
// while 1e300 fits a double but not a float and is refused later, quoted as 1e+300.
// 18446744073709551615 is the largest unsigned 64-bit value, so it parses and then does not fit an
// int.
const BrokenScene kBroken[] = {
    {"unknown type", R"({"objects": [{"name": "Spot", "components": [{"type": "Mooves"}]}]})", "Spot", "Mooves"},
    {"unknown field", R"({"objects": [{"name": "Pic", "components": [{"type": "Picture", "pictur": "a"}]}]})", "Pic",
     "pictur"},
    {"unknown operation",
     R"({"objects": [{"name": "R", "components": [{"type": "Moves", "PanelRooms": "R", "PanelItems": "R",
          "Waku1": "R", "Waku2": "R", "Waku3": "R", "Waku4": "R", "Waku5": "R", "Waku6": "R", "Waku7": "R",
          "Waku8": "R", "Waku9": "R", "Waku10": "R"}]},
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
    {"unknown key of a scene file", R"({"coment": "Written by hand.", "objects": [{"name": "X"}]})", "", "coment"},
    {"two objects with one name", R"({"objects": [{"name": "X"}, {"name": "X"}]})", "X", "X"},
    {"wrong value kind", R"({"objects": [{"name": "L", "components": [{"type": "Label", "fontSize": "big"}]}]})", "L",
     "\"big\""},
    {"binding with no component in the scene",
     R"({"objects": [{"name": "B", "components": [{"type": "Button", "onTap": "Moves.STAGE001"}]}]})", "B", "Moves"},
    {"unknown parent", R"({"objects": [{"name": "X", "parent": "Nowhere"}]})", "X", "Nowhere"},
    // Numbers too large for their type, found by the library while it parses or by the loader.
    {"number too large for any type", R"({"objects": [{"name": "X", "pos": [1e999, 0]}]})", "X", ""},
    {"number too large deep in a component",
     R"({"objects": [{"name": "P", "children": [{"name": "L", "components": [{"type": "Label", "color": [1, 1, 1e999]}]}]}]})",
     "L", ""},
    {"number too large for a float", R"({"objects": [{"name": "X", "pos": [1e300, 0]}]})", "X", "1e+300"},
    {"integer too large for an int",
     R"({"objects": [{"name": "L", "components": [{"type": "Label", "fontSize": 18446744073709551615}]}]})", "L",
     "18446744073709551615"},
};

class BrokenSceneTest : public ::testing::TestWithParam<BrokenScene> {};

TEST_P(BrokenSceneTest, IsRefusedWithFileObjectAndWord) {
    const BrokenScene& c = GetParam();
    // Building the game does not yet throw for a bad scene; the refusal has to come from
    // checkScenes inside the try block.
    TestGame g({{"main", c.json}});
    try {
        g.runtime().checkScenes();
        FAIL() << c.what << ": the scene was accepted";
    } catch (const engine::SceneError& e) {
        EXPECT_NE(e.file.find("main.json"), std::string::npos) << e.what();
        EXPECT_EQ(e.object, c.object) << e.what();
        EXPECT_EQ(e.word, c.word) << e.what();
        std::string message = e.what();
        // An empty object name is found in any string, so this check says something only for rows
        // that name an object.
        EXPECT_NE(message.find(c.object), std::string::npos) << message;
    }
    EXPECT_TRUE(g.world().roots().empty()) << "nothing of a refused scene may be alive";
}

INSTANTIATE_TEST_SUITE_P(Scenes, BrokenSceneTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenScene>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "unknown type" becomes "unknown_type". Two rows whose texts differ
                             // just in punctuation would clash.
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(SceneLoader, NotJsonNamesTheFile) {
    // The text breaks off after a colon, so the parser reaches the end while it still expects a
    // value.
    TestGame g({{"main", R"({"objects": [ {"name": "X",  )"}});
    try {
        g.runtime().checkScenes();
        FAIL() << "accepted";
    } catch (const engine::SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("main.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos);
    }
}

// A refusal repeats the scene's words only as far as a line can take them, and printable.
TEST(SceneLoader, TheRefusalShowsWordsCutAndEscaped) {
    // 1 MiB, which is the 1048576 bytes the expected messages give as the size.
    const std::string huge(1024 * 1024, 'n');
    const std::pair<std::string, std::string> cases[] = {
        {R"({"objects": [{"name": ")" + huge + R"(", "posn": 0}]})",
         "object \"" + std::string(80, 'n') + "\"... (1048576 bytes): unknown key \"posn\""},
        {R"({"objects": [{"name": "X", ")" + huge + R"(": 0}]})",
         "unknown key \"" + std::string(80, 'n') + "\"... (1048576 bytes) of an object"},
        {R"({"objects": [{"name": "X\u0000\u001b[2J", "posn": 0}]})", "object \"X\\x00\\x1b[2J\""},
        {R"({"objects": [{"name": "X", "pos": [1)" + std::string(100000, '0') + R"(, 0]}]})", "number overflow"},
    };
    for (const auto& [json, expected] : cases) {
        TestGame g({{"main", json}});
        try {
            g.runtime().checkScenes();
            ADD_FAILURE() << "accepted";
        } catch (const engine::SceneError& e) {
            const std::string what = e.what();
            // The failure output is cut too, since a message that did repeat the input could be a
            // megabyte long.
            EXPECT_NE(what.find(expected), std::string::npos) << what.substr(0, 400);
            EXPECT_LT(what.size(), 1000u);
            EXPECT_EQ(what.find('\0'), std::string::npos);
        }
    }
}

// Every input that once broke the scene loader's fuzz target is built or refused with a scene error
// naming its file; no other error leaves the loader.
TEST(SceneLoader, FuzzRegressionInputsAreBuiltOrRefused) {
    // Needs ESCAPE_SOURCE_DIR from the build. A folder that does not exist makes the iterator
    // below throw, which fails the test.
    const std::filesystem::path dir = std::filesystem::path(ESCAPE_SOURCE_DIR) / "tests/fuzz/regressions/scene_loader";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // Reads the raw bytes, with white space and NULs kept. The braces matter: with parentheses
        // the line could be taken for a function declaration.
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The second argument names the start scene and must equal the key of the file, which is
        // also why errors speak of fuzzed.json.
        TestGame g({{"fuzzed", text}}, "fuzzed");
        try {
            // Either outcome is accepted. Just SceneError is caught, so an exception of another
            // type leaves the test body and fails it.
            g.runtime().checkScenes();
        } catch (const engine::SceneError& e) {
            EXPECT_NE(e.file.find("fuzzed.json"), std::string::npos) << e.what();
        }
        ++inputs;
    }
    // Without this count an empty folder would pass without having tested anything.
    EXPECT_GT(inputs, 0);
}

TEST(SceneLoader, FragmentsJoinOneSceneAndAnErrorNamesTheFragment) {
    // Keys are paths below the scene folder without ".json". Spot's parent stands in the including
    // file, so names must be resolved after both files are joined.
    TestGame good({{"main", R"({"include": ["main/part.json"], "objects": [{"name": "Panel"}]})"},
                   {"main/part", R"({"objects": [{"name": "Spot", "parent": "Panel"}]})"}});
    good.start();
    EXPECT_EQ(good.object("Spot").parent(), &good.object("Panel"));

    // The included fragment holds the unknown type, so the error must name that file and not
    // main.json, from which loading began.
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

// The generators name themselves in each file's comment, which the loader passes over, in a fragment too.
TEST(SceneLoader, TheCommentOfAFileIsPassedOver) {
    // The fragment's comment contains text that looks like a scene, to show that it stays an
    // ordinary string.
    TestGame g({{"main", R"({"comment": "Written by tools/scenegen/gen_room1_base.py.", "include": ["main/part.json"],
                             "objects": [{"name": "Panel"}]})"},
                {"main/part", R"({"comment": "Written by tools/scenegen/gen_room1_play.py. {\"objects\": []}",
                                  "objects": [{"name": "Spot", "parent": "Panel"}]})"}});
    g.start();
    EXPECT_EQ(g.object("Spot").parent(), &g.object("Panel"));
    // Panel is the single root: Spot hangs below it, and the comments have created nothing.
    EXPECT_EQ(g.world().roots().size(), 1u);
}

TEST(SceneLoader, IncludesStayInsideTheSceneFolder) {
    // The path leads out of the scene folder into the one above it.
    TestGame g({{"main", R"({"include": ["../settings.json"], "objects": []})"}});
    EXPECT_THROW(g.runtime().checkScenes(), engine::SceneError);
}

// Files that would take the loader down (stack, time or memory) are refused with the file and the word.
struct HostileScene {
    const char* what;
    std::map<std::string, std::string> files;
    const char* file;     // the file named in the error
    const char* word;     // the word at fault ("" when the file itself is at fault)
    const char* message;  // part of the reason
};

// Puts inner inside the given number of open and close pairs: ("[", "]", 2, "0") gives [[0]]. The
// full length is reserved first, so 100000 levels do not make the string grow again and again.
std::string nested(const std::string& open, const std::string& close, int levels, const std::string& inner) {
    std::string s;
    s.reserve((open.size() + close.size()) * levels + inner.size());
    for (int i = 0; i < levels; ++i) s += open;
    s += inner;
    for (int i = 0; i < levels; ++i) s += close;
    return s;
}

// Fragment k includes fragment k+1 eight times, eight levels deep: 8^8 reads without a bound.
std::map<std::string, std::string> includeFanOut() {
    // Only nine different files exist, so the refusal with "more than 256 files" has to count
    // repeated reads. Read in full, main and f1 count once, f2 8 times, f3 64 and f4 512 times:
    // 586 together, well past the bound.
    std::map<std::string, std::string> files{{"main", R"({"include": ["main/f1.json"], "objects": []})"}};
    for (int k = 1; k <= 8; ++k) {
        std::string inc;
        // The last fragment, k = 8, gets an empty list and ends the chain. The comma goes before
        // each entry but the first.
        for (int i = 0; i < 8 && k < 8; ++i) inc += std::string(i ? ", " : "") + "\"f" + std::to_string(k + 1) + ".json\"";
        files["main/f" + std::to_string(k)] = "{\"include\": [" + inc + "]}";
    }
    return files;
}

// A level of nested children opens an object and an array, so 40 of them are 80 brackets deep. The
// name made of 100 brackets must get past the depth check and fail on "posn" instead, which shows
// that text inside strings is not counted. "./a.json" is reported as written, yet the cycle is
// recognised although the first include spelled the file differently. An include is looked up from
// the folder of the file that holds it: "b.json" in main/a means main/b. The fan-out row expects
// only "f" and ".json", leaving open which fragment goes past the bound.
const HostileScene kHostile[] = {
    {"100000 nested arrays",
     {{"main", R"({"objects": [{"name": "X", "pos": )" + nested("[", "]", 100000, "0") + "}]}"}},
     "main.json", "", "deeper than"},
    {"children nested past the bound",
     {{"main", R"({"objects": [)" + nested(R"({"name": "N", "children": [)", "]}", 40, "") + "]}"}},
     "main.json", "", "deeper than"},
    {"a bracket in a string does not count",
     {{"main", R"({"objects": [{"name": ")" + std::string(100, '[') + R"(", "posn": 1}]})"}},
     "main.json", "posn", "unknown key"},
    {"a file that includes itself",
     {{"main", R"({"include": ["main.json"], "objects": []})"}}, "main.json", "main.json", "include cycle"},
    {"two fragments that include each other",
     {{"main", R"({"include": ["main/a.json"]})"},
      {"main/a", R"({"include": ["b.json"]})"},
      {"main/b", R"({"include": ["./a.json"]})"}},
     "b.json", "./a.json", "a.json -> b.json -> a.json"},
    {"includes that fan out eight times eight levels deep", includeFanOut(), "f", ".json", "more than 256 files"},
};

class HostileSceneTest : public ::testing::TestWithParam<HostileScene> {};

TEST_P(HostileSceneTest, IsRefusedWithFileAndWord) {
    const HostileScene& c = GetParam();
    TestGame g(c.files);
    try {
        g.runtime().checkScenes();
        FAIL() << c.what << ": the scene was accepted";
    } catch (const engine::SceneError& e) {
        EXPECT_NE(e.file.find(c.file), std::string::npos) << e.what();
        // An empty word means that the file as a whole is at fault; searching for it would match
        // anything.
        if (*c.word) {
            EXPECT_NE(e.word.find(c.word), std::string::npos) << e.what();
        }
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // Being refused halfway must leave no objects in the world.
    EXPECT_TRUE(g.world().roots().empty());
}

INSTANTIATE_TEST_SUITE_P(Scenes, HostileSceneTest, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<HostileScene>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Both a and b include c, so c is met twice, but never while it is itself being read. A cycle
// check that remembered every file seen, instead of the current chain, would refuse this. c holds
// no objects, so the second read brings no duplicate names.
TEST(SceneLoader, AFragmentIncludedTwiceWithoutACycleIsNotACycle) {
    TestGame g({{"main", R"({"include": ["main/a.json", "main/b.json"], "objects": [{"name": "Panel"}]})"},
                {"main/a", R"({"include": ["c.json"]})"},
                {"main/b", R"({"include": ["c.json"]})"},
                {"main/c", R"({"objects": []})"}});
    EXPECT_NO_THROW(g.runtime().checkScenes());
}

TEST(SceneLoader, APipeInPlaceOfAFragmentIsRefusedWithoutBlocking) {
    TestGame g({{"main", R"({"include": ["main/part.json"], "objects": []})"}});
    // Made by hand at the place where the include is looked up, since the game's own file list can
    // only write ordinary files.
    const auto fifo = g.folder() / "assets" / "scenes" / "main" / "part.json";
    std::filesystem::create_directories(fifo.parent_path());
    // Opening a pipe for reading normally waits for a writer, and there is none here. The loader
    // must therefore judge the kind of file before it opens it in that way.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    try {
        g.runtime().checkScenes();
        FAIL() << "accepted";
    } catch (const engine::SceneError& e) {
        // The fault is reported at the include: the file is the including one and the word is the
        // path as written there.
        EXPECT_NE(e.file.find("main.json"), std::string::npos) << e.what();
        EXPECT_EQ(e.word, "main/part.json") << e.what();
        EXPECT_NE(std::string(e.what()).find("not a plain file"), std::string::npos) << e.what();
    }
}

TEST(SceneLoader, ObjectsPlacedUnderOthersKeepTheirOrderAndTheRestStayRoots) {
    // B names its parent D before D appears, so parents cannot be looked up while the list is
    // still being read.
    TestGame g({{"main", R"({"objects": [{"name": "A"}, {"name": "B", "parent": "D"}, {"name": "C"},
                                        {"name": "D"}, {"name": "E", "parent": "A"}, {"name": "F", "parent": "D"}]})"}});
    g.start();
    std::vector<std::string> roots, underD;
    // Keeps to the roots of this scene, as the world may hold others beside them.
    for (auto& r : g.world().roots())
        if (r->sceneName() == "main") roots.push_back(r->name());
    for (auto& c : g.object("D").children()) underD.push_back(c->name());
    EXPECT_EQ(roots, (std::vector<std::string>{"A", "C", "D"}));
    // Children follow the order of the file: B stands before F, even though B comes before its
    // parent and F after it.
    EXPECT_EQ(underD, (std::vector<std::string>{"B", "F"}));
    EXPECT_EQ(g.object("E").parent(), &g.object("A"));
}

TEST(SceneLoader, ResolvesReferencesAndBindingsByName) {
    // Collects the ten references and the ten objects they name. Each piece starts with a comma
    // because it is appended to a list that already has entries.
    std::string frameFields, frames;
    for (int n = 1; n <= 10; ++n) {
        std::string id = std::to_string(n);
        frameFields += ", \"Waku" + id + "\": \"Frame" + id + "\"";
        frames += R"(, {"name": "Frame)" + id + R"(", "active": false})";
    }
    TestGame g({{"main", R"({"objects": [
      {"name": "Script", "components": [{"type": "Moves", "PanelRooms": "Panel", "PanelItems": "Items")" + frameFields + R"(}]},
      {"name": "Panel"}, {"name": "Items"})" + frames + R"(,
      {"name": "Spot", "components": [{"type": "Button", "onTap": "Moves.STAGE060"}]}]})"}});
    g.start();
    g.frame();
    auto& moves = g.component<game::Moves>();
    EXPECT_EQ(moves.PanelRooms.get(), &g.object("Panel"));
    // The fields count from 1 and the array from 0, so Waku3 is Waku[2] and must point to Frame3.
    EXPECT_EQ(moves.Waku[2].get(), &g.object("Frame3"));
    // No frame runs between the press and the check below, so the bound operation has to finish
    // inside press().
    g.object("Spot").get<engine::Button>()->press();
    EXPECT_EQ(g.object("Panel").localPosition().x, -147500);
}

}  // namespace

// The scene check notes the pictures the first scene names, once each and in order, and only its
// own: the window reads them ahead while it opens.
TEST(FirstScenePictures, AreTheFirstScenesOwnOnceEach) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running side by side apart. Leftovers of an earlier run
    // with the same id are removed next.
    const fs::path dir = fs::temp_directory_path() / ("escape-first-pictures-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets" / "scenes");
    fs::create_directories(dir / "assets" / "pictures");
    // A single byte is enough, since the check only needs the files to be there and does not
    // decode them.
    for (const char* file : {"sky.png", "logo.png", "door.jpg"}) std::ofstream(dir / "assets" / "pictures" / file) << "x";
    auto picture = [](const char* object, const char* name) {
        return std::string(R"({"name": ")") + object + R"(", "components": [{"type": "Picture", "picture": ")" + name + R"("}]})";
    };
    // "sky" is used by A and C and must be listed once, at its first place. "door" belongs to the
    // other scene and must stay out of the list, although checkScenes goes through that scene as
    // well.
    std::ofstream(dir / "assets" / "scenes" / "opening.json")
        << R"({"objects": [)" << picture("A", "sky") << "," << picture("B", "logo") << "," << picture("C", "sky") << "]}";
    std::ofstream(dir / "assets" / "scenes" / "later.json") << R"({"objects": [)" << picture("D", "door") << "]}";
    std::ofstream(dir / "assets" / "settings.json") << "{}";
    engine::HeadlessPlatform platform;
    engine::Runtime runtime(platform, engine::RuntimeOptions{dir / "assets", dir / "prefs", "opening"},
                            game::registerGameTypes);
    // The list is filled by checkScenes, so it is empty until then.
    EXPECT_TRUE(runtime.firstScenePictures().empty());
    runtime.checkScenes();
    EXPECT_EQ(runtime.firstScenePictures(), (std::vector<std::string>{"sky", "logo"}));
    fs::remove_all(dir);
}

// A clip the folder lacks passes the scene check only when the backend says its file is on the way
// (the web page's later package), and is then noted for decoding like one that is there.
TEST(SceneCheck, TakesAClipOnlyWhenItsFileIsThereOrOnItsWay) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("escape-arriving-clips-" + std::to_string(::getpid()));
    struct Case {
        const char* clip;
        bool refused;
    };
    const Case cases[] = {{"here", false}, {"coming", false}, {"lost", true}};
    // Folder, options and runtime are made anew for each clip, so no answer carries over from the
    // case before.
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "scenes");
        fs::create_directories(dir / "assets" / "sounds");
        std::ofstream(dir / "assets" / "sounds" / "here.ogg") << "x";
        std::ofstream(dir / "assets" / "settings.json") << "{}";
        std::ofstream(dir / "assets" / "scenes" / "opening.json")
            << R"({"objects": [{"name": "Music", "components": [{"type": "SoundPlayer", "clip": ")" << c.clip << R"("}]}]})";
        // Declared before the runtime, because the callback writes to it by reference and must not
        // outlive it.
        std::vector<std::string> asked;
        engine::RuntimeOptions options{dir / "assets", dir / "prefs", "opening"};
        // Is asked with the path below the assets folder, extension included: the clip "coming"
        // arrives here as "sounds/coming.ogg".
        options.arriving = [&asked](const std::string& file) {
            asked.push_back(file);
            return file == "sounds/coming.ogg";
        };
        engine::HeadlessPlatform platform;
        engine::Runtime runtime(platform, options, game::registerGameTypes);
        if (c.refused) {
            try {
                runtime.checkScenes();
                ADD_FAILURE() << c.clip << ": not refused";
            } catch (const engine::SceneError& e) {
                EXPECT_EQ(e.object, "Music");
                EXPECT_NE(std::string(e.what()).find("lost"), std::string::npos) << e.what();
            }
        } else {
            runtime.checkScenes();
            // The clip on its way is noted by its plain name, just like the one that lies in the
            // folder.
            EXPECT_EQ(runtime.sceneAssets("opening").clips, std::vector<std::string>{c.clip});
        }
        // A file that is there is never asked about.
        EXPECT_EQ(asked.empty(), std::string(c.clip) == "here") << c.clip;
    }
    fs::remove_all(dir);
}

// Where files arrive after the start (the web page), a scene the start did not find is checked once
// it is there, a step a frame: its files parsed one a frame, then its objects built a slice a frame,
// noting what it names, and kept, so that its load takes those very objects. A scene at fault is not
// kept and its load refuses it with the file, the object and the word, as it did without the work
// ahead.
TEST(SceneAhead, ALateSceneIsBuiltAStepAFrameAndItsLoadTakesThoseObjects) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("escape-scene-ahead-" + std::to_string(::getpid()));
    // Both rounds use the same files apart from the last object, whose type is unknown in the
    // broken one.
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "broken" : "sound");
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "scenes" / "later");
        fs::create_directories(dir / "assets" / "pictures");
        std::ofstream(dir / "assets" / "pictures" / "door.png") << "x";
        std::ofstream(dir / "assets" / "settings.json") << "{}";
        std::ofstream(dir / "assets" / "scenes" / "opening.json") << R"({"objects": [{"name": "Still"}]})";
        engine::RuntimeOptions options{dir / "assets", dir / "prefs", "opening"};
        // Says no for each file, so nothing about the later scene is promised before it is there.
        options.arriving = [](const std::string&) { return false; };
        engine::HeadlessPlatform platform;
        engine::Runtime runtime(platform, options, game::registerGameTypes);
        // The check, the start and one frame all come before the later scene is written, so only
        // the work done in later frames can find it.
        runtime.checkScenes();
        runtime.start();
        runtime.frame();
        // The later scene arrives: two files, the second naming a picture, with more objects than
        // one step builds.
        std::ofstream(dir / "assets" / "scenes" / "later.json")
            << R"({"include": ["later/part.json"], "objects": [{"name": "Panel"}]})";
        // Door is always the last object, so the comma after each Spot is valid JSON. With the 300
        // Spots and Panel that makes 302 objects. The fault of the broken round thus sits at the
        // very end, after hundreds of sound objects.
        std::string part = R"({"objects": [)";
        for (int i = 0; i < 300; ++i) part += R"({"name": "Spot)" + std::to_string(i) + R"("}, )";
        part += broken ? R"({"name": "Door", "components": [{"type": "Nope"}]}]})"
                       : R"({"name": "Door", "parent": "Panel", "components": [{"type": "Picture", "picture": "door"}]}]})";
        std::ofstream(dir / "assets" / "scenes" / "later" / "part.json") << part;
        int frames = 0;
        // The limit is what ends the broken round: its count stays 0, so all 200 frames run and
        // the failed work ahead must do no harm in them.
        while (runtime.scenesBuiltAhead() == 0 && frames < 200) {
            runtime.frame();
            ++frames;
        }
        if (broken) {
            EXPECT_EQ(runtime.scenesBuiltAhead(), 0u);
            EXPECT_TRUE(runtime.builtAhead().empty());
            EXPECT_TRUE(runtime.sceneAssets("later").pictures.empty());
        } else {
            // A frame for each file, then one for each slice of the objects.
            EXPECT_GE(frames, 4);
            ASSERT_EQ(runtime.builtAhead().count("later"), 1u);
            EXPECT_EQ(runtime.sceneAssets("later").pictures, std::vector<std::string>{"door"});
        }
        // Remembers the address of the first built object, which is Panel, as the objects of the
        // including file come before those of its fragment. Taken before the load, which empties
        // builtAhead.
        const engine::SceneObject* built =
            broken ? nullptr : runtime.builtAhead().at("later").front().get();
        // Drops earlier messages so that the checks below count only what the load itself reports.
        platform.allLogs.clear();
        // The check comes after one more frame, which carries out the requested load.
        runtime.world().loadScene("later");
        runtime.frame();
        if (broken) {
            // A scene refused during play ends the game with one message, which names the
            // fragment, the object and the unknown type.
            EXPECT_TRUE(platform.quit);
            ASSERT_EQ(platform.allLogs.size(), 1u);
            EXPECT_NE(platform.allLogs[0].find("part.json: object \"Door\""), std::string::npos) << platform.allLogs[0];
            EXPECT_NE(platform.allLogs[0].find("Nope"), std::string::npos) << platform.allLogs[0];
        } else {
            EXPECT_EQ(runtime.world().sceneName(), "later");
            // Compares addresses: an equal name would also fit a second build, the same pointer
            // proves that the objects were handed over.
            EXPECT_EQ(runtime.world().findByName("Panel"), built) << "the objects built ahead";
            // The last Spot and Door show that the later slices came along too.
            EXPECT_NE(runtime.world().findByName("Spot299"), nullptr);
            EXPECT_NE(runtime.world().findByName("Door"), nullptr);
            EXPECT_TRUE(runtime.builtAhead().empty());
            EXPECT_TRUE(platform.allLogs.empty());
        }
    }
    fs::remove_all(dir);
}

// A file changed between its parse ahead and the build is read as it is now.
TEST(SceneAhead, AFileChangedAfterItsParseAheadIsBuiltAsItIsNow) {
    TestGame g({{"main", R"({"objects": [{"name": "Still"}]})"},
                {"later", R"({"include": ["later/part.json"], "objects": [{"name": "Panel"}]})"},
                {"later/part", R"({"objects": [{"name": "Old"}]})"}});
    g.start();
    // A loader apart from the runtime's own, so the test decides when each step happens.
    engine::SceneLoader loader(g.runtime().registry(), g.folder() / "assets" / "scenes");
    // One call parses one file: first later.json, which reveals the include, then the fragment.
    // The third call finds nothing left and returns false.
    EXPECT_TRUE(loader.parseAhead("later"));
    EXPECT_TRUE(loader.parseAhead("later"));
    EXPECT_FALSE(loader.parseAhead("later")) << "both files parsed";
    // The new text is exactly as long as the old one, so a check of the file size alone would miss
    // the change and build "Old".
    std::ofstream(g.folder() / "assets" / "scenes" / "later" / "part.json") << R"({"objects": [{"name": "New"}]})";
    // Each call does one step and returns true while more remains, so the loop ends once the scene
    // is fully built.
    while (loader.buildAhead(g.world(), "later")) {
    }
    // Hands over the objects built ahead and leaves none behind. They come in file order, Panel
    // from later.json first and then the fragment's object.
    auto objects = loader.load(g.world(), "later");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[1]->name(), "New");
    EXPECT_TRUE(loader.builtAhead().empty());
}
