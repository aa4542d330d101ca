#pragma once
// The names of the progress flags. The numbers are fixed: they are also the save keys "flag000"..
// "flag255". Item n owns flag n (held), 10+n (its slot selected), 20+n (used up) and 77+n (taken from
// its place in the room).

namespace game::flags {

enum Flag : int {
    HasItem1 = 1, HasItem2 = 2, HasItem3 = 3, HasItem4 = 4, HasItem5 = 5,
    HasItem6 = 6, HasItem7 = 7, HasItem8 = 8, HasItem9 = 9, HasItem10 = 10,
    Item1Selected = 11, Item2Selected = 12, Item3Selected = 13, Item4Selected = 14, Item5Selected = 15,
    Item6Selected = 16, Item7Selected = 17, Item8Selected = 18, Item9Selected = 19, Item10Selected = 20,
    Item1UsedUp = 21, Item2UsedUp = 22, Item3UsedUp = 23, Item4UsedUp = 24, Item5UsedUp = 25,
    Item6UsedUp = 26, Item7UsedUp = 27, Item8UsedUp = 28, Item9UsedUp = 29, Item10UsedUp = 30,
    Item1Taken = 78, Item2Taken = 79, Item3Taken = 80, Item4Taken = 81, Item5Taken = 82,
    Item6Taken = 83, Item7Taken = 84, Item8Taken = 85, Item9Taken = 86, Item10Taken = 87,
    NoNetwork = 0,  // no network is reachable
    Item6get2daskDone = 88,
    Item7get2daskDone = 89,
    Item8get2suvDone = 91,
    Item3Applied = 104,
    View4Reached = 105,  // Idou01kol has run; box 3 accepts its code
    Item2Applied = 106,
    Item1Applied = 107,
    Item7Applied = 108,
    Item6Applied = 110,
    Item9AppliedFirst = 111,  // item 9 used at its first spot and not taken back
    PairOneSolved = 112,
    SequenceOnePending = 113,
    Item8Applied = 114,
    Item9AppliedSecond = 115,
    PairTwoSolved = 116,
    SequenceTwoPending = 117,
    Item10Applied = 118,
    Item4Applied = 119,  // item 4 used at its spot and not taken back
    Item5Applied = 120,
    Item2use2daskDone = 122,
    Item1use3daskDone = 126,
    Item3use2daskDone = 127,
    Box1Open = 128,  // the four-dial lock of box 1 has been opened
    Item7get3suvDone = 129,
    Item8get3suvDone = 130,
    Item1use4merlDone = 134,
    Item2use3merlDone = 135,
    Item5use2suvDone = 137,
    StorySeen = 147,  // the story window has been closed once
    HowToPlaySeen = 148,  // the how-to-play window has been closed once
    VideoAdShowing = 150,  // a video ad has been started
};

constexpr int hasItem(int item) { return item; }
constexpr int selected(int item) { return 10 + item; }
constexpr int usedUp(int item) { return 20 + item; }
constexpr int taken(int item) { return 77 + item; }

static_assert(selected(10) == Item10Selected && usedUp(1) == Item1UsedUp && taken(10) == Item10Taken);

}  // namespace game::flags
