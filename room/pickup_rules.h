/*
 * Holds the pick-up operations as constant data, with no code of their own. Moves::bind registers
 * one operation for each row, and rules::run plays the row when the operation is called;
 * nextScreens plays the same row on a copy of the flags to learn which view and page it would
 * show. The table keeps no state, so whatever a pick-up changes lives in the flags. A row with a
 * single branch has no test and repeats all its effects at every call.
 */
#pragma once
// The pick-ups: an item lying in the room goes into the inventory, or a used-up item comes back.
// Each row: an optional one-shot test (its flag set: nothing happens), then the flag writes in
// order, the pick-up sound, and the item page and the view in the order listed.
#include <array>

#include "room/rule.h"
#include "state/flags.h"

namespace game::rules {

using namespace game::flags;

// The rows with two branches guard themselves, and the guard must come first because the first
// branch that holds ends the rule. Take Item9get3suv: while Box1Open is clear the guard fails, so
// the second branch clears Item9UsedUp, sets Box1Open, plays sound 1 and shows page 25. On the
// next call the guard holds, its list is empty and nothing happens. Such a row must therefore set
// the very flag it tests. The array size has to follow the number of rows: one too large leaves a
// row with an empty op, which the check below refuses.
inline constexpr std::array<Rule, 25> kPickupRules{{
    // First pick-ups.
    {.op = "Item1get1kol",
     .branches = {Branch{.then = {set(Item1Taken), set(HasItem1), sound(1), page(0), view(87)}}}},
    {.op = "Item2get1kol",
     .branches = {Branch{.then = {set(Item2Taken), set(HasItem2), sound(1), page(3), view(64)}}}},
    {.op = "Item3get1kol",
     .branches = {Branch{.then = {set(HasItem3), set(Item3Taken), sound(1), page(6), view(39)}}}},
    {.op = "Item4get1kol",
     .branches = {Branch{.then = {set(HasItem4), set(Item4Taken), sound(1), page(9), view(58)}}}},
    {.op = "Item5get1kol",
     .branches = {Branch{.then = {set(Item5Taken), set(HasItem5), sound(1), page(12), view(82)}}}},
    {.op = "Item5get2merl",
     .branches = {Branch{.then = {set(HasItem5), set(Item9Taken), sound(1), page(12), view(51)}}}},
    {.op = "Item6get1kol",
     .branches = {Branch{.then = {set(HasItem6), set(Item6Taken), sound(1), view(55), page(15)}}}},
    {.op = "Item7get1kol",
     .branches = {Branch{.then = {set(HasItem7), set(Item7Taken), sound(1), view(94), page(18)}}}},
    {.op = "Item7get2dask",
     .branches = {Branch{.then = {set(HasItem7), set(Item7get2daskDone), sound(1), view(50), page(18)}}}},
    {.op = "Item8get1kol",
     .branches = {Branch{.then = {set(HasItem8), set(Item8Taken), sound(1), view(42), page(21)}}}},
    {.op = "Item9get1kol",
     .branches = {Branch{.then = {set(HasItem9), set(Item9Taken), sound(1), page(25), view(50)}}}},
    {.op = "Item10get1kol",
     .branches = {Branch{.then = {set(HasItem10), set(Item10Taken), sound(1), view(14), page(29)}}}},
    // Give-backs of used-up items.
    {.op = "Item1get2dask",
     .branches = {Branch{.then = {set(Item2Taken), clear(Item1UsedUp), sound(1), page(1), view(92)}}}},
    {.op = "Item1get3merl",
     .branches = {Branch{.then = {clear(Item1UsedUp), set(Item2Taken), sound(1), page(1), view(57)}}}},
    {.op = "Item2get2dask",
     .branches = {Branch{.then = {set(Item4Taken), clear(Item2UsedUp), sound(1), page(4), view(86)}}}},
    {.op = "Item3get2dask",
     .branches = {Branch{.then = {clear(Item3UsedUp), set(Item6Taken), sound(1), page(7), view(37)}}}},
    {.op = "Item4get2dask",
     .branches = {Branch{.then = {clear(Item4UsedUp), set(Item8Taken), sound(1), page(10), view(68)}}}},
    {.op = "Item6get2dask",
     .branches = {Branch{.then = {clear(Item6UsedUp), set(Item6get2daskDone), sound(1), page(16), view(96)}}}},
    {.op = "Item7get3suv",
     .branches = {Branch{.when = all(on(Item7get3suvDone))},
                  Branch{.then = {clear(Item7UsedUp), set(Item7get3suvDone), sound(1), page(18)}}}},
    {.op = "Item8get2suv",
     .branches = {Branch{.then = {clear(Item8UsedUp), set(Item8get2suvDone), sound(1), view(29), page(22)}}}},
    {.op = "Item8get3suv",
     .branches = {Branch{.when = all(on(Item8get3suvDone))},
                  Branch{.then = {clear(Item8UsedUp), set(Item8get3suvDone), sound(1), page(21)}}}},
    {.op = "Item9get2kol",
     .branches = {Branch{.then = {clear(Item9AppliedFirst), clear(Item9UsedUp), sound(1), view(67), page(25)}}}},
    {.op = "Item9get3suv",
     .branches = {Branch{.when = all(on(Box1Open))},
                  Branch{.then = {clear(Item9UsedUp), set(Box1Open), sound(1), page(25)}}}},
    {.op = "Item10get2dask",
     .branches = {Branch{.then = {clear(Item10UsedUp), clear(Item9AppliedFirst), sound(1), view(21), page(32)}}}},
    {.op = "Item10get3dask",
     .branches = {Branch{.then = {clear(Item10UsedUp), clear(Item9AppliedFirst), sound(1), view(21), page(29)}}}},
}};

// Stops the build on a number out of range, an effect after a gap in its list, or an op used
// twice. Repeats are looked for in this table only, so a new op must also differ from those of the
// other operations of Moves.
static_assert(validTable(kPickupRules));

}  // namespace game::rules
