// The checker follows the game's own tables and code: the rules it runs are the ones the room
// script binds, and a rule changed in the game's tables changes what it finds in the room.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "locks/dial_lock.h"
#include "room/kol_anime.h"
#include "room/movement_rules.h"
#include "room/pickup_rules.h"
#include "room/use_rules.h"
#include "tools/roomcheck/explore.h"

namespace roomcheck {
namespace {

namespace rules = game::rules;

// The movement, pickup and use tables copied in that order into one list. As it is a copy, a test
// can alter a rule without touching the game's constants.
std::vector<rules::Rule> gameRules() {
    std::vector<rules::Rule> all(rules::kMovementRules.begin(), rules::kMovementRules.end());
    all.insert(all.end(), rules::kPickupRules.begin(), rules::kPickupRules.end());
    all.insert(all.end(), rules::kUseRules.begin(), rules::kUseRules.end());
    return all;
}

bool sameEffect(const rules::Effect& a, const rules::Effect& b) { return a.what == b.what && a.n == b.n; }

// Compares by position, so the same tests or effects in another order count as a difference. The
// op is left out: the caller has already paired the two rules by it. The loops take their bounds
// from the first rule's side and index the second with them.
bool sameRule(const rules::Rule& a, const rules::Rule& b) {
    if (!sameEffect(a.first, b.first)) return false;
    for (std::size_t i = 0; i < a.branches.size(); ++i) {
        const rules::Branch &x = a.branches[i], &y = b.branches[i];
        if (x.when.anyOf != y.when.anyOf) return false;
        for (std::size_t k = 0; k < x.when.tests.size(); ++k)
            if (x.when.tests[k].is != y.when.tests[k].is || x.when.tests[k].flag != y.when.tests[k].flag) return false;
        for (std::size_t k = 0; k < x.then.size(); ++k)
            if (!sameEffect(x.then[k], y.then[k])) return false;
    }
    return true;
}

// The pointer leads into t.rules and holds only while that vector is unchanged. An op that no rule
// has gives null.
const Rule* find(const Tables& t, std::string_view op) {
    auto it = std::find_if(t.rules.begin(), t.rules.end(), [&](const Rule& r) { return r.op == op; });
    return it == t.rules.end() ? nullptr : &*it;
}

// Tables and scene are read once for a whole suite and shared by its tests, so a test must not
// change them. ChangedRuleTest inherits the set-up and runs it again as a suite of its own, which
// points both statics at new objects after the earlier ones are deleted.
class GameRulesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tables_ = new Tables(readTables(ROOMCHECK_GAME_TABLES));
        scene_ = new SceneFiles(readSceneFiles(ROOMCHECK_ROOM_SCENE));
    }
    static void TearDownTestSuite() {
        delete tables_;
        delete scene_;
    }

    // The room with the game's rules as `rules` gives them, in place of the exported ones.
    static ExploreResult exploreWith(const std::vector<rules::Rule>& rules) {
        // Only the rules are swapped, and in a copy: locks, sequences and the rest stay as
        // exported, and the next test finds the shared tables intact.
        Tables t = *tables_;
        t.rules.clear();
        for (rules::Rule r : rules) {
            // The name has to be taken before the body's op is cleared, or the outer Rule would
            // carry an empty one. The loop variable is a copy, so the caller's rules keep their
            // ops.
            std::string op(r.op);
            r.op = {};
            t.rules.push_back(Rule{"Moves", op, r});
        }
        return explore(buildModel(std::move(t), *scene_), ExploreOptions{});
    }

    static Tables* tables_;
    static SceneFiles* scene_;
};

Tables* GameRulesTest::tables_ = nullptr;
SceneFiles* GameRulesTest::scene_ = nullptr;

TEST_F(GameRulesTest, RunsTheRulesLocksAndSequencesTheGameBinds) {
    std::vector<rules::Rule> game = gameRules();
    // Equal counts, together with each game rule being found below, leave no room for an exported
    // rule that the game lacks, as long as the ops are distinct.
    ASSERT_EQ(tables_->rules.size(), game.size());
    for (const rules::Rule& r : game) {
        const Rule* checked = find(*tables_, r.op);
        ASSERT_NE(checked, nullptr) << r.op;
        EXPECT_TRUE(sameRule(checked->body, r)) << r.op;
    }
    // Locks are matched by position, so the export has to list them in this order, from kBox1 to
    // kBox5.
    const game::LockDesign* locks[] = {&game::kBox1, &game::kBox2, &game::kBox3, &game::kBox4, &game::kBox5};
    ASSERT_EQ(tables_->locks.size(), std::size(locks));
    for (std::size_t i = 0; i < std::size(locks); ++i) {
        const game::LockDesign &a = tables_->locks[i].design, &b = *locks[i];
        EXPECT_EQ(a.dials, b.dials);
        EXPECT_EQ(a.combination, b.combination);
        EXPECT_EQ(a.extra, b.extra);
        EXPECT_EQ(a.extraFlag, b.extraFlag);
        EXPECT_EQ(a.setsFlag, b.setsFlag);
        EXPECT_EQ(a.view, b.view);
        // Only the ranges of dials in use are compared; entries past b.dials do not matter.
        for (int d = 0; d < b.dials; ++d) {
            EXPECT_EQ(a.ranges[d].first, b.ranges[d].first) << tables_->locks[i].component;
            EXPECT_EQ(a.ranges[d].last, b.ranges[d].last) << tables_->locks[i].component;
        }
    }
    const game::SequenceDesign* sequences[] = {&game::kSequenceOne, &game::kSequenceTwo};
    ASSERT_EQ(tables_->sequences.size(), std::size(sequences));
    for (std::size_t i = 0; i < std::size(sequences); ++i) {
        game::SequenceDesign a = tables_->sequences[i].design();
        const game::SequenceDesign& b = *sequences[i];
        EXPECT_EQ(a.pendingFlag, b.pendingFlag);
        EXPECT_EQ(a.finalView, b.finalView);
        // This has to stop the test on a mismatch, since the loop below indexes a.steps up to the
        // size of b.steps.
        ASSERT_EQ(a.steps.size(), b.steps.size());
        for (std::size_t s = 0; s < b.steps.size(); ++s) EXPECT_EQ(a.steps[s].hidesBed, b.steps[s].hidesBed);
    }
}

// One rule of the game's tables changed, and the fault the room then shows.
struct Change {
    const char* name;
    const char* op;
    // Index into the rule's branches, counted from 0.
    std::size_t branch;
    // They replace the old effects rather than add to them, so an effect that should survive must
    // be listed again, as CrankNotKept does with its flag, sound, page and view.
    std::vector<rules::Effect> then;  // the branch's new effects
    // Compared whole, while `mentions` need only occur somewhere in the message.
    const char* kind;                 // a fault the checker must then find
    const char* mentions;             // in its message
};

// GoogleTest finds this by argument type and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class ChangedRuleTest : public GameRulesTest, public ::testing::WithParamInterface<Change> {};

// The baseline for ChangesTheVerdict: since the unchanged rules give no fault at all, a fault
// found there comes from the changed branch.
TEST_F(GameRulesTest, TheRoomHoldsWithTheGamesRules) {
    ExploreResult r = exploreWith(gameRules());
    EXPECT_FALSE(r.cut);
    for (const Fault& f : r.faults) ADD_FAILURE() << f.kind << ": " << f.message;
    for (const EndingPath& e : r.endings) EXPECT_TRUE(e.reached) << e.op;
}

TEST_P(ChangedRuleTest, ChangesTheVerdict) {
    const Change& c = GetParam();
    std::vector<rules::Rule> changed = gameRules();
    auto it = std::find_if(changed.begin(), changed.end(), [&](const rules::Rule& r) { return r.op == c.op; });
    ASSERT_NE(it, changed.end()) << c.op;
    rules::Branch& b = it->branches[c.branch];
    // Cleared first so that no old effect survives behind a shorter new list: KeyOpensNoDoor
    // copies in a single sound, and the places after it must be empty.
    b.then = {};
    std::copy(c.then.begin(), c.then.end(), b.then.begin());
    // A malformed rule would make the verdict meaningless, so the change must still pass the
    // game's own check.
    ASSERT_TRUE(rules::validRule(*it));

    ExploreResult r = exploreWith(changed);
    // One fault has to match both kind and text. Other faults may appear beside it, as one broken
    // rule can have several consequences.
    bool found = std::any_of(r.faults.begin(), r.faults.end(), [&](const Fault& f) {
        return f.kind == c.kind && f.message.find(c.mentions) != std::string::npos;
    });
    EXPECT_TRUE(found) << "no " << c.kind << " mentioning " << c.mentions << " among " << r.faults.size() << " faults";
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, ChangedRuleTest,
    ::testing::Values(
        // The key turns in the door's lock but the door stays shut.
        Change{"KeyOpensNoDoor", "Item1use1kol", 0, {rules::sound(4)}, "unreachable ending", "GameEnding1"},
        // The crank is picked up but never lands in the inventory: its page shows an item not held.
        Change{"CrankNotKept", "Item5get1kol", 0,
               {rules::set(game::flags::Item5Taken), rules::sound(1), rules::page(12), rules::view(82)}, "false page",
               "page 12"}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomcheck
