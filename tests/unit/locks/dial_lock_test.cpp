// The five dial locks, held against their rows written out by hand: how far each dial runs before
// it wraps, the combination, the extra condition and what success does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/builtin.h"
#include "tests/unit/room/room_fixture.h"

namespace {

using testing_support::TestGame;

// One row of data drives every test below. The rows further down are filled by position, so a
// field added, removed or moved here has to be changed in each of them too.
struct LockRow {
    const char* type;
    int dials;
    int pictures;
    std::vector<int> starts;   // each dial's first value (the index of its first picture)
    // Smaller than pictures when the dials share one picture list. Box 5 has 36 pictures for nine
    // dials, so each dial runs through 4 of them.
    int states;                // values a dial runs through before it wraps
    std::vector<int> answer;   // taps per dial from the start to the combination
    std::vector<int> needed;   // flags the extra condition needs set
    std::vector<int> blocking; // flags that make the extra condition fail
    float successX;            // the room panel after success
    std::vector<int> setsOnSuccess;
};

// Lets a failed parameterised test print the lock's type name as its parameter.
std::ostream& operator<<(std::ostream& out, const LockRow& r) { return out << r.type; }

std::string dialName(int i) { return "Dial" + std::to_string(i); }
std::string pictureName(int v) { return std::string("p").append(std::to_string(v)); }

// Each dial's JSON ends in a comma because the Lock object follows in the same string. The order
// of boxButton decides which dial each PushBotton number turns, so it must match the order of
// answer.
std::string lockScene(const LockRow& r) {
    std::string dials, buttons, pictures;
    for (int i = 0; i < r.dials; ++i) {
        dials += R"({"name": ")" + dialName(i + 1) + R"(", "components": [{"type": "Picture", "picture": ")" +
                 pictureName(r.starts[static_cast<std::size_t>(i)]) + R"("}]},)";
        buttons += std::string(i ? ", " : "") + "\"" + dialName(i + 1) + "\"";
    }
    for (int v = 0; v < r.pictures; ++v) pictures += std::string(v ? ", " : "") + "\"" + pictureName(v) + "\"";
    return room_test::roomScene({dials + R"({"name": "Lock", "components": [{"type": ")" + r.type +
                                 R"(", "PanelRooms": "PanelRooms", "boxButton": [)" + buttons +
                                 "], \"boxPicture\": [" + pictures + "]}]}"});
}

class LockTest : public ::testing::TestWithParam<LockRow> {
protected:
    TestGame g{{{"main", lockScene(GetParam())}}};
    void SetUp() override {
        g.start();
        g.frame();
        // Drops whatever start-up played, so the tests count only sounds from their own calls.
        g.platform().sounds.clear();
    }
    void push(int dial, int times = 1) {
        for (int i = 0; i < times; ++i) g.call(std::string(GetParam().type) + ".PushBotton" + std::to_string(dial));
    }
    void answer() { g.call(std::string(GetParam().type) + ".AnswerButton"); }
    std::string shown(int dial) { return g.object(dialName(dial)).get<engine::Picture>()->picture().name; }
    // Dials are numbered from 1, as in the operation names, while answer is indexed from 0.
    void enterCombination() {
        for (int d = 1; d <= GetParam().dials; ++d) push(d, GetParam().answer[static_cast<std::size_t>(d - 1)]);
    }
    // Reading also empties the record. A bare call to sounds() therefore throws away what was
    // played so far, and a second read sees only newer sounds.
    std::vector<int> sounds() { return std::exchange(g.platform().sounds, {}); }
};

TEST_P(LockTest, EachDialRunsThroughItsOwnPicturesAndWraps) {
    const LockRow& r = GetParam();
    for (int d = 1; d <= r.dials; ++d) {
        int start = r.starts[static_cast<std::size_t>(d - 1)];
        // Stops one tap short of a full turn, and the tap after the loop must bring back the first
        // picture. Box 5's second dial starts at p4, shows p5, p6 and p7, then p4 again.
        for (int step = 1; step < r.states; ++step) {
            push(d);
            ASSERT_EQ(shown(d), pictureName(start + step)) << "dial " << d << " after " << step << " taps";
        }
        push(d);
        EXPECT_EQ(shown(d), pictureName(start)) << "dial " << d << " wraps";
    }
    // Every tap plays sound 3, the wrapping one included. Box 1 gives 4 * 10 = 40 entries. The
    // round brackets matter: they mean a count and a value, where braces would make a list of two
    // numbers.
    EXPECT_EQ(sounds(), std::vector<int>(static_cast<std::size_t>(r.dials * r.states), 3));
}

TEST_P(LockTest, TheCombinationOpensTheLock) {
    const LockRow& r = GetParam();
    room_test::setFlags(r.needed);
    enterCombination();
    sounds();
    answer();
    EXPECT_EQ(sounds(), std::vector<int>{4});
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelRooms"), r.successX);
    for (int f : r.setsOnSuccess) EXPECT_TRUE(game::flagSet(f)) << "flag " << f;
    // The dials keep their values after an answer.
    for (int d = 1; d <= r.dials; ++d) {
        std::size_t i = static_cast<std::size_t>(d - 1);
        // For box 5's third dial this is 8 + 3 % 4 = 11, so p11.
        EXPECT_EQ(shown(d), pictureName(r.starts[i] + r.answer[i] % r.states));
    }
}

TEST_P(LockTest, AWrongCombinationPlaysTheFailureSoundOnly) {
    const LockRow& r = GetParam();
    room_test::setFlags(r.needed);
    enterCombination();
    // One tap too many on the last dial spoils the combination. On box 4 it goes from 3 to 4; on
    // box 3 it wraps from 4 to 0.
    push(r.dials);
    sounds();
    answer();
    EXPECT_EQ(sounds(), std::vector<int>{5});
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelRooms"), 0);
    // setFlagNumbers lists flags in ascending order, so a row with several needed flags must list
    // them ascending as well.
    EXPECT_EQ(room_test::setFlagNumbers(), r.needed);
}

// Boxes 1, 3 and 4 also test a flag.
class ConditionalLockTest : public LockTest {};

TEST_P(ConditionalLockTest, TheRightCombinationFailsWithoutItsCondition) {
    const LockRow& r = GetParam();
    // Box 1 fails because flag 128 is set. Boxes 3 and 4 have no blocking flags and fail because
    // their needed flag was left out.
    room_test::setFlags(r.blocking);
    enterCombination();
    sounds();
    answer();
    EXPECT_EQ(sounds(), std::vector<int>{5});
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelRooms"), 0);
}

TEST_P(LockTest, OnlyBox1RemembersItWasOpened) {
    const LockRow& r = GetParam();
    room_test::setFlags(r.needed);
    enterCombination();
    answer();
    // Puts the panel back by hand, so a second success shows up as a new move and a refusal leaves
    // it at 0.
    g.object("PanelRooms").setLocalPosition({0, 0, 0});
    sounds();
    answer();
    // Box 1's success sets flag 128, which is also its blocking flag, so the same answer then
    // fails with sound 5. The other locks set nothing and open again with sound 4.
    bool once = !r.setsOnSuccess.empty();
    EXPECT_EQ(sounds(), std::vector<int>{once ? 5 : 4});
    EXPECT_FLOAT_EQ(room_test::panelX(g, "PanelRooms"), once ? 0 : r.successX);
}

const std::vector<int> kDigitStarts4(4, 0), kDigitStarts5(5, 0);

// Views lie 2500 apart with view 1 at 0, so -42500 is 17 steps along, which is view 18.
const LockRow kBox1{"Kolbox1Answer", 4, 10, kDigitStarts4, 10, {4, 6, 5, 1}, {}, {128}, -42500, {128}};
const LockRow kBox2{"Kolbox2Answer", 4, 10, kDigitStarts4, 10, {2, 6, 1, 0}, {}, {}, -67500, {}};
const LockRow kBox3{"Kolbox3Answer", 5, 5, kDigitStarts5, 5, {4, 2, 2, 4, 4}, {105}, {}, -100000, {}};
const LockRow kBox4{"Kolbox4Answer", 4, 10, kDigitStarts4, 10, {9, 5, 2, 3}, {81}, {}, -200000, {}};
// Each dial starts 4 pictures after the one before it, and 9 * 4 uses up all 36. The sixth dial's
// answer is 0, so it stays on p20.
const LockRow kBox5{"Kolbox5Answer", 9, 36, {0, 4, 8, 12, 16, 20, 24, 28, 32}, 4, {1, 2, 3, 2, 2, 0, 1, 1, 3}, {}, {},
                    -230000, {}};

INSTANTIATE_TEST_SUITE_P(All, LockTest, ::testing::Values(kBox1, kBox2, kBox3, kBox4, kBox5));
// Runs only the ConditionalLockTest case, since a derived fixture does not inherit the TEST_P
// cases of LockTest. Boxes 2 and 5 have no condition to fail.
INSTANTIATE_TEST_SUITE_P(WithACondition, ConditionalLockTest, ::testing::Values(kBox1, kBox3, kBox4));

}  // namespace
