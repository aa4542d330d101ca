// The room's rule tables, held against rows written out by hand from the room's rule sheet: for a
// given set of flags, the exact sequence of effects an operation produces.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "room/movement_rules.h"
#include "room/pickup_rules.h"
#include "room/use_rules.h"

namespace {

using game::rules::Rule;

// Records every effect in order and keeps the flags it writes.
class Recorder : public game::rules::RuleHost {
public:
    // Takes the set by value and moves it in, so a run that writes flags changes the recorder's
    // copy and leaves the test parameter as it was for the checks and messages that follow.
    explicit Recorder(std::set<int> flags) : flags_(std::move(flags)) {}
    // A flag is set when its number is in the set, and any number not listed reads as clear. That
    // is why a row names only the flags that are set and {} stands for a room with every flag
    // clear.
    bool flag(int n) const override { return flags_.count(n) != 0; }
    // The write is traced whether or not it changes anything: Item4get2dask starts from {} and
    // still yields "clear 24". The set is updated as well, so a flag read later in the same run
    // gives the new value.
    void writeFlag(int n, bool v) override {
        // The parentheses matter: the conditional first picks one of the two literals, then
        // std::to_string turns the sum into a string. Flag 105 set to true gives "set 105", with
        // the single space the rows are written with.
        trace.push_back((v ? "set " : "clear ") + std::to_string(n));
        if (v) flags_.insert(n);
        else flags_.erase(n);
    }
    // This effect and the three after it change no state. Each leaves one word and its number in
    // the trace, so the rows can show how it falls between the flag writes.
    void sound(int n) override { trace.push_back("se " + std::to_string(n)); }
    void view(int n) override { trace.push_back("view " + std::to_string(n)); }
    void page(int k) override { trace.push_back("page " + std::to_string(k)); }
    void hideWaku(int n) override { trace.push_back("waku " + std::to_string(n)); }

    // Public because the test compares it directly with the row. It starts empty and is only
    // appended to, so one recorder serves one run.
    std::vector<std::string> trace;

private:
    // Holds the starting flags plus whatever the rule has written so far; the end state is not
    // compared, since each write is already in the trace.
    std::set<int> flags_;
};

// Looks through the movement, pickup and use tables in that order and returns the first rule with
// this name. The pointer refers to the table's own element, because the loops bind by reference,
// so nothing has to be freed. A name held twice would hide its second rule here, which is why the
// last test of this file counts names.
const Rule* findRule(const std::string& op) {
    for (const Rule& r : game::rules::kMovementRules)
        if (r.op == op) return &r;
    for (const Rule& r : game::rules::kPickupRules)
        if (r.op == op) return &r;
    for (const Rule& r : game::rules::kUseRules)
        if (r.op == op) return &r;
    // An unknown name is reported as null and not as a failure here, so that the caller can name
    // the operation in its message.
    return nullptr;
}

// One row of the rule sheet: the operation, the flags set before it runs, and the complete list of
// effects expected. An empty trace is a real expectation, meaning that the operation does nothing
// with those flags.
struct Case {
    const char* op;
    std::set<int> flags;
    std::vector<std::string> trace;
};

// Lets the test framework show a parameter by its operation name when it lists or reports a case.
// Several rows share a name, so the flags have to be found from the row's index in the suite.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.op; }

// Adds no state of its own. The three tables below instantiate this one suite under different
// prefixes, so a failure shows which sheet it belongs to.
class RuleRows : public ::testing::TestWithParam<Case> {};

// Runs one operation once from a fresh set of flags. Rows never build on each other, so a second
// press of the same button needs its own row with the flags that the first press left behind.
TEST_P(RuleRows, ProduceTheirEffectsInOrder) {
    const Case& c = GetParam();
    const Rule* rule = findRule(c.op);
    // Has to stop the test, because the pointer is dereferenced two lines further on. A misspelt
    // name in a row ends here.
    ASSERT_NE(rule, nullptr) << c.op;
    Recorder host(c.flags);
    game::rules::run(*rule, host);
    // Vector equality compares length, order and text, so an effect that is missing, added or
    // moved fails the row. "se 4" before "view 52" is not the same as the reverse.
    EXPECT_EQ(host.trace, c.trace);
}

using T = std::vector<std::string>;

// Rows of one operation step through its conditions. Idou02kol gives view 4 with 104 and 105 set,
// view 3 with 104 alone, view 2 with neither, and nothing with 105 alone. Idou10kol writes 112 and
// 113 only when 110 and 111 are set and 112 is still clear; with one of the pair missing, or 112
// already set, the result is just "se 23".
INSTANTIATE_TEST_SUITE_P(Movement, RuleRows, ::testing::Values(
    Case{"LRboxdask", {}, T{"se 5", "view 30"}},
    Case{"LRboxdask", {113}, T{"se 5", "se 4", "view 36"}},
    Case{"Idou01kol", {}, T{"set 105", "se 9", "view 4"}},
    Case{"Idou02kol", {104, 105}, T{"view 4"}},
    Case{"Idou02kol", {104}, T{"view 3"}},
    Case{"Idou02kol", {}, T{"view 2"}},
    Case{"Idou02kol", {105}, T{}},
    Case{"Idou03kol", {128}, T{"view 25", "se 17"}},
    Case{"Idou03kol", {}, T{"se 14"}},
    Case{"Idou04kol", {80}, T{"view 39", "se 18"}},
    Case{"Idou07kol", {86}, T{"se 11", "view 50"}},
    Case{"Idou08kol", {}, T{"se 16", "view 54"}},
    Case{"Idou10kol", {110}, T{"se 23"}},
    Case{"Idou10kol", {111}, T{"se 23"}},
    Case{"Idou10kol", {110, 111, 112}, T{"se 23"}},
    Case{"Idou10kol", {110, 111}, T{"set 112", "set 113", "se 21", "se 22", "view 66"}},
    Case{"Idou11kol", {110, 112}, T{"view 62"}},
    Case{"Idou11kol", {110}, T{"view 61"}},
    Case{"Idou14kol", {114, 115}, T{"set 116", "set 117", "se 23", "se 24", "view 75"}},
    Case{"Idou14kol", {115}, T{"se 23"}},
    Case{"Idou14kol", {114, 115, 116}, T{"se 23"}},
    Case{"Idou15kol", {}, T{"se 11", "view 76"}},
    Case{"Idou17kol", {118}, T{"view 70"}},
    Case{"Idou18kol", {116}, T{"view 57"}},
    Case{"Idou18kol", {116, 81}, T{"view 58"}},
    Case{"Idou18kol", {}, T{"view 58"}},
    Case{"Idou19kol", {82}, T{"view 82", "se 26"}},
    Case{"Idou20kol", {119, 120, 78}, T{"view 87", "se 26"}},
    Case{"Idou20kol", {119, 120}, T{"view 86", "se 26"}},
    Case{"Idou20kol", {119}, T{"view 85", "se 26"}},
    Case{"Idou20kol", {}, T{"view 84", "se 26"}},
    Case{"Idou20kol", {78}, T{}},
    Case{"Idou20kol", {120}, T{}},
    Case{"Idou21kol", {}, T{"view 91", "se 26"}}));

// Some rows start with the flags already written: Item3get1kol runs with 3 and 80 set and still
// traces both writes. Others show a guard: Item7get3suv acts from {} and sets 129, and with 129
// set it does nothing. The order of page and view differs between operations, so copy it row by
// row and do not make it uniform.
INSTANTIATE_TEST_SUITE_P(Pickups, RuleRows, ::testing::Values(
    Case{"Item1get1kol", {}, T{"set 78", "set 1", "se 1", "page 0", "view 87"}},
    Case{"Item3get1kol", {3, 80}, T{"set 3", "set 80", "se 1", "page 6", "view 39"}},
    Case{"Item6get1kol", {}, T{"set 6", "set 83", "se 1", "view 55", "page 15"}},
    Case{"Item5get2merl", {}, T{"set 5", "set 86", "se 1", "page 12", "view 51"}},
    Case{"Item10get1kol", {}, T{"set 10", "set 87", "se 1", "view 14", "page 29"}},
    Case{"Item1get3merl", {21}, T{"clear 21", "set 79", "se 1", "page 1", "view 57"}},
    Case{"Item4get2dask", {}, T{"clear 24", "set 85", "se 1", "page 10", "view 68"}},
    Case{"Item7get3suv", {}, T{"clear 27", "set 129", "se 1", "page 18"}},
    Case{"Item7get3suv", {129}, T{}},
    Case{"Item8get3suv", {130, 28}, T{}},
    Case{"Item9get3suv", {29}, T{"clear 29", "set 128", "se 1", "page 25"}},
    Case{"Item9get3suv", {128, 29}, T{}},
    Case{"Item9get2kol", {111, 29}, T{"clear 111", "clear 29", "se 1", "view 67", "page 25"}},
    Case{"Item8get2suv", {28}, T{"clear 28", "set 91", "se 1", "view 29", "page 22"}},
    Case{"Item10get2dask", {}, T{"clear 30", "clear 111", "se 1", "view 21", "page 32"}},
    Case{"Item10get3dask", {}, T{"clear 30", "clear 111", "se 1", "view 21", "page 29"}}));

// Many uses need two flags and refuse without them. Item1use2kol with 11 and 78 sets 21 and 107
// and clears 11; with 107 set it only gives "se 13" and view 16, even if 11 and 78 are set again.
// Item5use1kol acts on 15 and 82 together, while either one alone leads to the same other branch,
// which clears 24 and 119 and goes to view 84.
INSTANTIATE_TEST_SUITE_P(Uses, RuleRows, ::testing::Values(
    Case{"Item1use1kol", {11, 78}, T{"se 4", "view 52"}},
    Case{"Item1use1kol", {11}, T{"se 14"}},
    Case{"Item1use2kol", {107, 11, 78}, T{"se 13", "view 16"}},
    Case{"Item1use2kol", {11, 78}, T{"set 21", "set 107", "clear 11", "se 4", "waku 1"}},
    Case{"Item1use2kol", {78}, T{"se 16"}},
    Case{"Item1use3dask", {126, 79}, T{"se 9", "view 100"}},
    Case{"Item1use3dask", {11, 78}, T{"set 21", "set 126", "clear 11", "se 4", "waku 1"}},
    Case{"Item1use3dask", {11, 78, 79}, T{"se 23"}},
    Case{"Item1use4merl", {11, 80}, T{"se 4", "set 134", "set 21", "clear 11", "waku 1"}},
    Case{"Item1use4merl", {11, 80, 134}, T{}},
    Case{"Item2use1kol", {106, 87}, T{"view 14", "se 13"}},
    Case{"Item2use1kol", {106, 12, 79}, T{"view 13", "se 13"}},
    Case{"Item2use1kol", {12, 79}, T{"set 106", "set 22", "clear 12", "se 4", "waku 2"}},
    Case{"Item2use1kol", {12}, T{"se 16"}},
    Case{"Item2use2dask", {12, 81}, T{"set 122", "set 22", "clear 12", "se 21", "view 88", "waku 2"}},
    Case{"Item3use1kol", {13, 80}, T{"set 104", "set 23", "clear 13", "waku 3", "se 1", "view 3"}},
    Case{"Item3use1kol", {80}, T{}},
    Case{"Item4use1kol", {14, 81}, T{"set 119", "se 20", "set 24", "clear 14", "waku 4", "view 85"}},
    Case{"Item4use2dask", {14, 84}, T{"set 119", "set 120", "set 24", "clear 14", "se 29", "waku 4", "view 62"}},
    Case{"Item4use2dask", {14, 84, 85}, T{}},
    Case{"Item5use1kol", {15, 82}, T{"set 120", "set 25", "clear 15", "se 4", "waku 5", "view 86"}},
    Case{"Item5use1kol", {82, 24, 119}, T{"clear 24", "clear 119", "page 9", "view 84", "se 1"}},
    Case{"Item5use1kol", {15}, T{"clear 24", "clear 119", "page 9", "view 84", "se 1"}},
    Case{"Item5use2suv", {15, 105}, T{"clear 105", "set 137", "se 32", "view 93"}},
    Case{"Item5use2suv", {15}, T{}},
    Case{"Item6use1kol", {16, 83}, T{"set 110", "set 26", "clear 16", "se 20", "waku 6", "view 61"}},
    Case{"Item6use2dask", {16, 87}, T{"set 112", "set 26", "clear 16", "se 2", "view 113", "waku 6"}},
    Case{"Item6use2dask", {16, 87, 88}, T{}},
    Case{"Item6use3suv", {16, 86, 87}, T{"set 108", "set 26", "clear 16", "se 18", "view 18", "waku 6"}},
    Case{"Item7use1kol", {17, 84}, T{"set 108", "se 19", "view 49"}},
    Case{"Item7use2dask", {17, 84}, T{}},
    Case{"Item8use1kol", {18, 85}, T{"set 28", "clear 18", "set 114", "se 20", "view 74", "waku 8"}},
    Case{"Item8use2merl", {18, 89}, T{"se 8", "view 69"}},
    Case{"Item8use2merl", {18}, T{}},
    Case{"Item9use1kol", {19, 86}, T{"set 111", "set 29", "clear 19", "se 20", "waku 9", "view 68"}},
    Case{"Item9use3kol", {19, 86}, T{"set 115", "set 29", "clear 19", "se 20", "waku 9", "view 77"}},
    Case{"Item10use1kol", {20, 87}, T{"set 118", "set 30", "clear 20", "waku 10", "se 25"}},
    Case{"Item10use1kol", {20, 87, 118}, T{}},
    Case{"Item10use4dask", {20, 87}, T{}}));

// Every operation name of the three rule sheets, as the room's scenes bind them.
TEST(RuleTables, HoldExactlyTheRoomsOperations) {
    // A set, so each name is expected exactly once. An operation added to a table, renamed or
    // removed needs the same change here, even if no row above exercises it.
    std::set<std::string> expected = {
        "LRboxdask", "Idou01kol", "Idou02kol", "Idou03kol", "Idou04kol", "Idou05kol", "Idou06kol", "Idou07kol",
        "Idou08kol", "Idou09kol", "Idou10kol", "Idou11kol", "Idou12kol", "Idou13kol", "Idou14kol", "Idou15kol",
        "Idou16kol", "Idou17kol", "Idou18kol", "Idou19kol", "Idou20kol", "Idou21kol",
        "Item1get1kol", "Item2get1kol", "Item3get1kol", "Item4get1kol", "Item5get1kol", "Item5get2merl",
        "Item6get1kol", "Item7get1kol", "Item7get2dask", "Item8get1kol", "Item9get1kol", "Item10get1kol",
        "Item1get2dask", "Item1get3merl", "Item2get2dask", "Item3get2dask", "Item4get2dask", "Item6get2dask",
        "Item7get3suv", "Item8get2suv", "Item8get3suv", "Item9get2kol", "Item9get3suv", "Item10get2dask",
        "Item10get3dask",
        "Item1use1kol", "Item1use2kol", "Item1use3dask", "Item1use4merl", "Item2use1kol", "Item2use2dask",
        "Item2use3merl", "Item3use1kol", "Item3use2dask", "Item4use1kol", "Item4use2dask", "Item5use1kol",
        "Item5use2suv", "Item6use1kol", "Item6use2dask", "Item6use3suv", "Item7use1kol", "Item7use2dask",
        "Item8use1kol", "Item8use2merl", "Item9use1kol", "Item9use2kol", "Item9use3kol", "Item10use1kol",
        "Item10use2dask", "Item10use3dask", "Item10use4dask"};
    // A multiset keeps repeats, so a name entered twice, in one table or across two, makes the
    // comparison fail; a plain set would swallow it, and findRule would go on returning the first
    // of the two.
    std::multiset<std::string> names;
    for (const Rule& r : game::rules::kMovementRules) names.insert(std::string(r.op));
    for (const Rule& r : game::rules::kPickupRules) names.insert(std::string(r.op));
    for (const Rule& r : game::rules::kUseRules) names.insert(std::string(r.op));
    // Equality works in both directions: a table entry that is not expected fails as surely as an
    // expected name that no table holds.
    EXPECT_EQ(names, std::multiset<std::string>(expected.begin(), expected.end()));
}

}  // namespace
