// The game's services: one instance each for the whole run, later copies removing themselves, the
// "is nothing" report, and the two records in the preference store.
#include <gtest/gtest.h>

#include "platform/services/pref_store.h"
#include "shell/audio_manager.h"
#include "state/fade_manager.h"
#include "state/flag_manager.h"
#include "state/flags.h"
#include "state/save_data.h"
#include "tests/support/test_game.h"

using testing_support::TestGame;

namespace {

// The effects have three clips, numbers 0 to 2, so any higher number is a missing clip. The music
// volume of 0.4 differs from the second scene's 0.9, which lets a test tell the two players apart.
const char* kFirst = R"({"objects": [
  {"name": "Flags", "components": [{"type": "FlagManager"}]},
  {"name": "Consent", "components": [{"type": "GdManager"}]},
  {"name": "Fade", "components": [{"type": "FadeManager"}]},
  {"name": "Sound", "components": [{"type": "SoundPlayer", "loop": false},
                                   {"type": "AudioManager", "effectPlayer": "Sound", "clip": ["a", "b", "c"]}]},
  {"name": "Music", "components": [{"type": "SoundPlayer", "clip": "m", "volume": 0.4}, {"type": "BgmManager", "player": "Music"}]}
]})";

// A later scene that brings copies of every service; the copies' objects also carry a label.
const char* kSecond = R"({"objects": [
  {"name": "Flags2", "components": [{"type": "FlagManager"}, {"type": "Label", "text": "flags"}]},
  {"name": "Fade2", "components": [{"type": "FadeManager"}, {"type": "Label", "text": "fade"}]},
  {"name": "Sound2", "components": [{"type": "SoundPlayer"}, {"type": "AudioManager", "effectPlayer": "Sound2", "clip": ["d"]}]},
  {"name": "Music2", "components": [{"type": "SoundPlayer", "clip": "m2", "volume": 0.9}, {"type": "BgmManager", "player": "Music2"}]}
]})";

// Loads the scene from within a frame, as an input action. The action holds references to both
// parameters, so it must run during this call and not be kept for later. Callers run one more
// frame before they look at the new scene.
void change(TestGame& g, const std::string& scene) {
    engine::FrameInput input;
    input.action = [&] { g.world().loadScene(scene); };
    g.frame(input);
}

TEST(Services, LaterCopiesRemoveThemselvesAndTheFirstKeepTheirState) {
    TestGame g({{"main", kFirst}, {"second", kSecond}});
    g.start();
    g.frame();
    game::FlagManager* flags = game::FlagManager::Instance();
    // An assertion that ends the test, because the next line writes through the pointer.
    ASSERT_NE(flags, nullptr);
    // Raised on the first instance before the change, so that the check after it shows whose state
    // the lookup reads.
    flags->flags[game::flags::Box1Open] = true;
    change(g, "second");
    g.frame();
    EXPECT_EQ(game::FlagManager::Instance(), flags);
    EXPECT_TRUE(game::flagSet(game::flags::Box1Open));
    // A copy of FlagManager takes its whole object with it.
    EXPECT_EQ(g.world().findByName("Flags2"), nullptr);
    // A copy of FadeManager or AudioManager removes only itself.
    ASSERT_NE(g.world().findByName("Fade2"), nullptr);
    // The label beside the removed component is still there, which proves that the object itself
    // was kept.
    EXPECT_NE(g.object("Fade2").get<engine::Label>(), nullptr);
    EXPECT_EQ(g.object("Fade2").get<game::FadeManager>(), nullptr);
    EXPECT_EQ(g.object("Sound2").get<game::AudioManager>(), nullptr);
    EXPECT_NE(g.object("Sound2").get<engine::SoundPlayer>(), nullptr);
    // Compared by address: the manager in use still sits on the first scene's object, which has
    // therefore outlived the scene change.
    EXPECT_EQ(&game::AudioManager::Instance()->object(), &g.object("Sound"));
}

// Unlike the other services here, the music manager belongs to its scene. A pointer to it must be
// fetched again after a change, and this test no longer touches the first one once the second
// scene is loaded.
TEST(Services, BgmManagerIsFoundAnewAfterASceneChange) {
    TestGame g({{"main", kFirst}, {"second", kSecond}});
    g.start();
    g.frame();
    game::BgmManager* first = game::BgmManager::Instance();
    ASSERT_NE(first, nullptr);
    // The 0.4 comes from the sound player on "Music", so the manager's player name was resolved to
    // that object.
    EXPECT_FLOAT_EQ(first->player->playerVolume(), 0.4f);
    change(g, "second");
    g.frame();
    game::BgmManager* second = game::BgmManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(&second->object(), &g.object("Music2"));
    EXPECT_TRUE(second->musicPlayer()->playing());
}

TEST(Services, AMissingServiceIsReportedOnEveryCall) {
    TestGame g({{"main", R"({"objects": [{"name": "Nothing"}]})"}});
    g.start();
    g.frame();
    // Drops what the start and the first frame logged, so the list below holds the lines of the
    // next three calls alone.
    g.platform().logs.clear();
    EXPECT_EQ(game::FlagManager::Instance(), nullptr);
    EXPECT_EQ(game::FadeManager::Instance(), nullptr);
    EXPECT_FALSE(game::flagSet(5));
    // The third line comes from flagSet, which looks the manager up itself and answers false
    // without one. The texts are matched exactly, including the absent space before "is".
    EXPECT_EQ(g.platform().logs, (std::vector<std::string>{"FlagManageris nothing", "FadeManageris nothing",
                                                           "FlagManageris nothing"}));
}

TEST(Services, ResetFlagsClearsAllOfThem) {
    TestGame g({{"main", kFirst}});
    g.start();
    g.frame();
    auto* f = game::FlagManager::Instance();
    // Every flag is raised first; otherwise a reset that missed some would go unnoticed.
    f->flags.fill(true);
    f->ResetFlags();
    EXPECT_EQ(f->flags.size(), 256u);
    for (bool b : f->flags) EXPECT_FALSE(b);
    auto* gd = game::GdManager::Instance();
    gd->flags = {true, true};
    gd->ResetFlags();
    EXPECT_FALSE(gd->flags[0] || gd->flags[1]);
}

TEST(Services, PlaySEPlaysClipNAndNothingWhenSwitchedOff) {
    TestGame g({{"main", kFirst}});
    g.start();
    g.frame();
    game::playSE(2);
    game::playSE(0);
    // Clip 2 is asked for again to show that a repeated effect is played again and not merged with
    // the earlier one.
    game::playSE(2);
    EXPECT_EQ(g.platform().sounds, (std::vector<int>{2, 0, 2}));
    game::AudioManager::Instance()->se = false;
    game::playSE(1);
    EXPECT_EQ(g.platform().sounds.size(), 3u);
    // Switched on again, so that the missing clip, and not the switch, is what keeps number 7
    // silent.
    game::AudioManager::Instance()->se = true;
    game::playSE(7);  // no clip 7 in this scene: a fault of the scene, logged, nothing played
    EXPECT_EQ(g.platform().sounds.size(), 3u);
    EXPECT_EQ(g.platform().logs.back(), "AudioManager: no clip for sound effect 7");
}

TEST(Services, SceneChosenEffectsAndTheSecondMusicPlayer) {
    TestGame g({{"main", R"({"objects": [
      {"name": "Sound", "components": [{"type": "SoundPlayer", "loop": false},
                                       {"type": "AudioManager", "effectPlayer": "Sound", "clip": ["a", "b", "c", "d"]}]},
      {"name": "Go", "components": [{"type": "Se_go", "noSE": 3}, {"type": "Se_go2", "noSE": 1}]},
      {"name": "Water", "components": [{"type": "SoundPlayer", "clip": "water"}, {"type": "SEmizu", "Taki_BGM": "Water"}]}
    ]})"}});
    g.start();
    g.frame();
    // The two components ask for different clips, 3 and 1, so the recorded order shows that each
    // used its own number.
    g.call("Se_go.Sego");
    g.call("Se_go2.Sego2");
    EXPECT_EQ(g.platform().sounds, (std::vector<int>{3, 1}));
    auto& water = g.component<game::SEmizu>();
    EXPECT_FALSE(water.musicPlayer()->playing()) << "nothing plays when it starts";
    g.call("SEmizu.BgmPlay");
    EXPECT_TRUE(water.musicPlayer()->playing());
    g.call("SEmizu.BgmStop");
    EXPECT_FALSE(water.musicPlayer()->playing());
}

TEST(SaveData, TheProgressRecordIsExactlyFlag000ToFlag255) {
    TestGame g({{"main", kFirst}});
    g.start();
    g.frame();
    auto* f = game::FlagManager::Instance();
    // The first flag, one in the middle and the last, so that a range that is one short at either
    // end is caught.
    f->flags[0] = f->flags[150] = f->flags[255] = true;
    game::writeProgressRecord();
    const auto& values = g.runtime().prefs().values();
    EXPECT_EQ(values.size(), 256u);
    // Three-digit keys sort as text in number order, "flag099" before "flag100", so the two ends
    // of the sorted values are the lowest and the highest flag.
    EXPECT_EQ(values.begin()->first, "flag000");
    EXPECT_EQ(values.rbegin()->first, "flag255");
    EXPECT_EQ(values.at("flag150"), 1);
    // A clear flag is stored as 0 and not left out; reading the record back relies on that to
    // clear flag 7 below.
    EXPECT_EQ(values.at("flag149"), 0);
    EXPECT_EQ(values.count("flag256"), 0u);

    // Cleared first, so the three flags found set afterwards can only have come from the store.
    f->ResetFlags();
    f->flags[7] = true;  // every flag is read back, none keeps its value
    game::readProgressRecord();
    for (int i = 0; i < 256; ++i) EXPECT_EQ(f->flags[i], i == 0 || i == 150 || i == 255) << i;
}

TEST(SaveData, AnyValueButZeroReadsSetAndIsWrittenBackAsOne) {
    TestGame g({{"main", kFirst}});
    g.start();
    g.frame();
    auto& prefs = g.runtime().prefs();
    // These values go into the store directly and are not committed; the read functions take them
    // from its memory.
    prefs.setInt("flag010", 7);
    prefs.setInt("flag011", -1);
    prefs.setInt("gd001", 2);
    game::readProgressRecord();
    game::readConsentRecord();
    EXPECT_TRUE(game::flagSet(10));
    EXPECT_TRUE(game::flagSet(11));
    // Nothing was stored for flag012, and a key without an entry reads as clear.
    EXPECT_FALSE(game::flagSet(12));
    EXPECT_TRUE(game::GdManager::Instance()->flags[1]);
    EXPECT_FALSE(game::GdManager::Instance()->flags[0]);
    game::writeProgressRecord();
    game::writeConsentRecord();
    // The 7 was read as a set flag, and the flag holds no more than that, so 1 is what goes back.
    EXPECT_EQ(prefs.getInt("flag010"), 1);
    EXPECT_EQ(prefs.getInt("gd001"), 1);
    EXPECT_EQ(prefs.getInt("gd000"), 0);
    // The zero is a written entry, not merely the answer for a key that is absent.
    EXPECT_TRUE(prefs.has("gd000"));
}

TEST(SaveData, KeysHaveThreeDigits) {
    // Short numbers are padded with zeros, 42 becoming "042"; saved records are found by these
    // exact keys.
    EXPECT_EQ(game::progressKey(0), "flag000");
    EXPECT_EQ(game::progressKey(42), "flag042");
    EXPECT_EQ(game::progressKey(255), "flag255");
    EXPECT_EQ(game::consentKey(1), "gd001");
}

}  // namespace
