"""Writes the walkthrough play scripts: a new player's way through the room, by taps only, from
the title to each ending, and the same way with a save, a quit and a continue half-way.

The lock codes, the item pages and the flags come from the game's own tables; run
tools/scenegen/generate after changing the room's path and commit what it writes.
"""
from play_scripts import flags, write
from game_tables import TABLES
from room_layout import LOCKS, page_number


def lock_view(component):
    """The view that shows the lock's dials."""
    return next(lock["view"] for lock in LOCKS if lock["component"] == component)


def dial(component):
    """Sets the lock's dials to its code, each tapped on from its first value, then opens it."""
    table = next(lock for lock in TABLES["locks"] if lock["component"] == component)
    view = lock_view(component)
    lines = []
    for d, ((first, _last), value) in enumerate(zip(table["ranges"], table["combination"]), start=1):
        lines += ["tap V%03d_Dial%d" % (view, d)] * (value - first)
    return lines + ["tap V%03d_Answer" % view]


def take(view, spot, item):
    """Picks up an item: its first page opens; close it."""
    k = page_number(item, 1)
    return ["tap V%03d_%s" % (view, spot), "expect page %d" % k, "tap Page%02d_Close" % k, "expect page closed"]


def look(item):
    """Reads an item's first two pages, the second by its arrow, and closes them."""
    first, second = page_number(item, 1), page_number(item, 2)
    return ["expect page %d" % first, "tap Page%02d_Next" % first, "expect page %d" % second,
            "tap Page%02d_Close" % second]


START = [
    "pref gd000 1",
    "start",
    "wait 2.5",
    "tap NewGameButton",
    "wait 5",
    "expect scene room1",
    "expect view 1",
    "# The how-to-play window slides in over the story window; close both.",
    "tap HowtoClose",
    "wait 3.5",
    "tap StoryClose",
    "expect flags %s" % flags("StorySeen", "HowToPlaySeen"),
]

FIRST_HALF = [
    "# The seeds on the shelf beside the tall cabinet feed the bird by the door; it drops a music roll.",
    "tap V001_TopShelf", "expect view 63",
] + take(63, "Seeds", 2) + [
    "tap V064_Back", "tap V001_Left", "tap V007_Left", "expect view 6",
    "# A refused tap says what the player met.",
    "tap V006_BirdCage", "expect label CaptionLine The little bird looks hungry.", "expect active CaptionLine 1",
    "tap Slot02", "forget", "tap V006_BirdCage", "expect sounds 4", "expect active SlotIcon02 0",
    "tap V006_BirdCage", "expect view 13",
] + take(13, "Roll", 10) + [
    "tap V014_Back",
    "# The roll makes the music box play; its birds give box 1's code.",
    "tap V006_MusicBox", "expect view 69", "expect active Kesi7 1",
    "tap Slot10", "tap V069_Holder", "expect flag %s 1" % flags("Item10Applied"), "expect active Kesi7 0",
    "tap V069_Back", "tap V006_MusicBox", "expect view 70",
    "tap V070_Back", "tap V006_Left", "expect view 5",
    "# Box 1 holds the small key.",
    "tap V005_Box1", "expect view 17",
    "tap V%03d_Answer" % lock_view("Kolbox1Answer"), "expect label CaptionLine Click... the lock stays shut.",
    "expect view 17",
] + dial("Kolbox1Answer") + [
    "expect view 18", "expect flag %s 1" % flags("Box1Open"),
    "tap V018_Compartment", "expect view 91",
] + take(91, "SmallKey", 7) + [
    "tap V094_Back", "expect view 25", "tap V025_Back", "expect view 5",
    "tap V005_Plant", "expect view 54",
] + take(54, "Fuse", 6) + [
    "tap V055_Back", "tap V005_Right", "tap V006_Right", "expect view 7",
    "# The small key opens the cupboard: the crystal.",
    "tap V007_Cupboard", "expect view 46", "tap Slot07", "tap V046_Keyhole", "expect view 49",
] + take(49, "Crystal", 9) + [
    "tap V050_Back",
    "# The fuse powers the machine, the crystal sits in the pedestal's cup, the lever starts the tiles.",
    "tap V007_Machine", "expect view 60", "tap Slot06", "tap V060_Socket", "expect view 61",
    "tap V061_Lever", "expect view 61",
    "expect label CaptionLine The machine hums, but the lever is held fast. The cup on the pedestal beside it is empty.",
    "tap V061_Back",
    "tap V007_Pedestal", "expect view 67", "tap Slot09", "tap V067_Cup", "expect view 68", "tap V068_Back",
    "tap V007_Machine", "expect view 61", "tap V061_Lever", "expect view 66", "expect flag %s 1" % flags("PairOneSolved"),
    "tap V066_Cord", "wait 16.5", "expect view 65", "expect flag %s 0" % flags("SequenceOnePending"),
    "tap V065_Back",
]

SECOND_HALF = [
    "# The tiles showed box 2's code; box 2 holds the screwdriver.",
    "tap V007_Left", "tap V006_Left", "tap V005_Box2", "expect view 27",
] + dial("Kolbox2Answer") + [
    "expect view 28", "tap V028_Drawer", "expect view 32",
] + take(32, "Screwdriver", 3) + [
    "tap V039_Back", "expect view 28", "tap V028_Back", "expect view 5", "tap V005_Left", "expect view 1",
    "# The screwdriver takes the cabinet's plate off; the bottles inside give box 3's code.",
    "tap V001_Cabinet", "expect view 2", "tap Slot03", "tap V002_Plate", "expect view 3",
    "tap V003_Handle", "expect view 4", "tap V004_Back",
    "tap V001_Shelf", "expect view 40",
] + dial("Kolbox3Answer") + [
    "expect view 41",
] + take(41, "Weight", 8) + [
    "tap V042_Back", "tap V001_Left", "expect view 7",
    "# The crystal moves from the cup to the alcove's stand; the weight drives the clockwork.",
    "tap V007_Pedestal", "expect view 68",
] + take(68, "Crystal", 9) + [
    "tap V067_Back", "tap V007_AlcoveOpen", "expect view 9",
    "tap V009_Stand", "expect view 72", "tap Slot09", "tap V072_Holder", "expect view 73", "tap V073_Back",
    "tap V009_Clockwork", "expect view 71", "tap Slot08", "tap V071_Hook", "expect view 74",
    "expect active Kesi8 0", "tap V074_Back",
    "tap V009_Dial", "expect view 75", "expect flag %s 1" % flags("PairTwoSolved"), "tap V075_Press", "wait 5",
    "expect view 74",
    "expect label CaptionLine The bars are gone and the pendulum swings. Something clicked under the floor.",
    "tap V074_Back", "expect active Kesi10 0",
    "# The floor panel opened: the gear, with the safe's code on its back.",
    "tap V009_Floor", "expect view 57",
    "tap V057_Gear"] + look(4) + [
    "tap V058_Back", "tap V009_Back", "expect view 7",
    "tap V007_Safe", "expect view 80",
] + dial("Kolbox4Answer") + [
    "expect view 81",
] + take(81, "Crank", 5) + [
    "tap V082_Back", "tap V007_Left", "expect view 6",
    "# Gear and crank rebuild the door's mechanism; it drops the brass key, its tag shows the chest's code.",
    "tap V006_Mechanism", "expect view 84", "tap Slot04", "tap V084_Axle", "expect view 85",
    "tap Slot05", "tap V085_Gear", "expect view 86",
    "tap V086_Key"] + look(1) + [
    "tap V087_Back", "expect view 6",
]

DOOR = [
    "# Ending 1: the brass key opens the door.",
    "tap V006_Door", "expect view 53",
    "tap V053_Lock", "expect label CaptionLine The door is locked. Its keyhole is large and old.", "tap Slot01", "tap V053_Lock", "expect view 52",
    "tap V052_Exit", "wait 8", "expect scene ending1",
]

CHEST = [
    "# Ending 2: the chest's nine dials set as the key's tag shows; the crawl-way.",
    "tap V006_Chest", "expect view 90",
] + dial("Kolbox5Answer") + [
    "expect view 93", "tap V093_Passage", "wait 8", "expect scene ending2",
]

SAVE_AND_QUIT = [
    "# Save from the menu half-way; the program then ends.",
    "tap MenuButton", "wait 1.5", "tap MenuSave", "expect active SavedNotice 1", "tap MenuClose", "wait 3.5",
]

CONTINUE = [
    "pref gd000 1",
    "start",
    "wait 2.5",
    "tap ContinueButton",
    "wait 5",
    "expect scene room1",
    "expect view 1",
    "expect flag %s 1" % flags("StorySeen"),
    "expect flag %s 1" % flags("PairOneSolved"),
    "tap V001_Left",
]


def main():
    write("walkthrough_door.play", "A new player's way from the title through the door (ending 1), by taps only.",
          START + FIRST_HALF + SECOND_HALF + DOOR)
    write("walkthrough_chest.play", "A new player's way from the title through the chest (ending 2), by taps only.",
          START + FIRST_HALF + SECOND_HALF + CHEST)
    write("walkthrough_saved.play", "The way to the door with a save half-way; walkthrough_saved.then goes on.",
          START + FIRST_HALF + SAVE_AND_QUIT)
    write("walkthrough_saved.then", "Continues the game saved half-way and finishes it through the door.",
          CONTINUE + SECOND_HALF + DOOR)


if __name__ == "__main__":
    main()
