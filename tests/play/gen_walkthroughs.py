"""Writes the walkthrough play scripts: a new player's way through the room, by taps only, from
the title to each ending, and the same way with a save, a quit and a continue half-way.

Run it after changing the room's path and commit what it writes.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def dial(view, taps):
    """Turns the dials of the lock in `view` by the given number of taps each, then opens it."""
    lines = []
    for d, n in enumerate(taps, start=1):
        lines += ["tap V%03d_Dial%d" % (view, d)] * n
    return lines + ["tap V%03d_Answer" % view]


def take(view, spot, page):
    """Picks up an item: its first page opens; close it."""
    return ["tap V%03d_%s" % (view, spot), "expect page %d" % page, "tap Page%02d_Close" % page, "expect page closed"]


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
    "expect flags 147 148",
]

FIRST_HALF = [
    "# The seeds on the shelf beside the tall cabinet feed the bird by the door; it drops a music roll.",
    "tap V001_TopShelf", "expect view 63",
] + take(63, "Seeds", 3) + [
    "tap V064_Back", "tap V001_Left", "tap V007_Left", "expect view 6",
    "# A refused tap says what the player met.",
    "tap V006_BirdCage", "expect label CaptionLine The little bird looks hungry.", "expect active CaptionLine 1",
    "tap Slot02", "forget", "tap V006_BirdCage", "expect sounds 4", "expect active SlotIcon02 0",
    "tap V006_BirdCage", "expect view 13",
] + take(13, "Roll", 29) + [
    "tap V014_Back",
    "# The roll makes the music box play; its birds give box 1's code.",
    "tap V006_MusicBox", "expect view 69", "expect active Kesi7 1",
    "tap Slot10", "tap V069_Holder", "expect flag 118 1", "expect active Kesi7 0",
    "tap V069_Back", "tap V006_MusicBox", "expect view 70",
    "tap V070_Back", "tap V006_Left", "expect view 5",
    "# Box 1 holds the small key.",
    "tap V005_Box1", "expect view 17",
    "tap V017_Answer", "expect label CaptionLine Click... the lock stays shut.", "expect view 17",
] + dial(17, [4, 6, 5, 1]) + [
    "expect view 18", "expect flag 128 1",
    "tap V018_Compartment", "expect view 91",
] + take(91, "SmallKey", 18) + [
    "tap V094_Back", "expect view 25", "tap V025_Back", "expect view 5",
    "tap V005_Plant", "expect view 54",
] + take(54, "Fuse", 15) + [
    "tap V055_Back", "tap V005_Right", "tap V006_Right", "expect view 7",
    "# The small key opens the cupboard: the crystal.",
    "tap V007_Cupboard", "expect view 46", "tap Slot07", "tap V046_Keyhole", "expect view 49",
] + take(49, "Crystal", 25) + [
    "tap V050_Back",
    "# The fuse powers the machine, the crystal sits in the pedestal's cup, the lever starts the tiles.",
    "tap V007_Machine", "expect view 60", "tap Slot06", "tap V060_Socket", "expect view 61",
    "tap V061_Lever", "expect view 61",
    "expect label CaptionLine The machine hums, but the lever is held fast. The cup on the pedestal beside it is empty.",
    "tap V061_Back",
    "tap V007_Pedestal", "expect view 67", "tap Slot09", "tap V067_Cup", "expect view 68", "tap V068_Back",
    "tap V007_Machine", "expect view 61", "tap V061_Lever", "expect view 66", "expect flag 112 1",
    "tap V066_Cord", "wait 16.5", "expect view 65", "expect flag 113 0",
    "tap V065_Back",
]

SECOND_HALF = [
    "# The tiles showed box 2's code; box 2 holds the screwdriver.",
    "tap V007_Left", "tap V006_Left", "tap V005_Box2", "expect view 27",
] + dial(27, [2, 6, 1, 0]) + [
    "expect view 28", "tap V028_Drawer", "expect view 32",
] + take(32, "Screwdriver", 6) + [
    "tap V039_Back", "expect view 28", "tap V028_Back", "expect view 5", "tap V005_Left", "expect view 1",
    "# The screwdriver takes the cabinet's plate off; the bottles inside give box 3's code.",
    "tap V001_Cabinet", "expect view 2", "tap Slot03", "tap V002_Plate", "expect view 3",
    "tap V003_Handle", "expect view 4", "tap V004_Back",
    "tap V001_Shelf", "expect view 40",
] + dial(40, [4, 2, 2, 4, 4]) + [
    "expect view 41",
] + take(41, "Weight", 21) + [
    "tap V042_Back", "tap V001_Left", "expect view 7",
    "# The crystal moves from the cup to the alcove's stand; the weight drives the clockwork.",
    "tap V007_Pedestal", "expect view 68",
] + take(68, "Crystal", 25) + [
    "tap V067_Back", "tap V007_AlcoveOpen", "expect view 9",
    "tap V009_Stand", "expect view 72", "tap Slot09", "tap V072_Holder", "expect view 73", "tap V073_Back",
    "tap V009_Clockwork", "expect view 71", "tap Slot08", "tap V071_Hook", "expect view 74",
    "expect active Kesi8 0", "tap V074_Back",
    "tap V009_Dial", "expect view 75", "expect flag 116 1", "tap V075_Press", "wait 5", "expect view 74",
    "expect label CaptionLine The bars are gone and the pendulum swings. Something clicked under the floor.",
    "tap V074_Back", "expect active Kesi10 0",
    "# The floor panel opened: the gear, with the safe's code on its back.",
    "tap V009_Floor", "expect view 57",
    "tap V057_Gear", "expect page 9", "tap Page09_Next", "expect page 10", "tap Page10_Close",
    "tap V058_Back", "tap V009_Back", "expect view 7",
    "tap V007_Safe", "expect view 80",
] + dial(80, [9, 5, 2, 3]) + [
    "expect view 81",
] + take(81, "Crank", 12) + [
    "tap V082_Back", "tap V007_Left", "expect view 6",
    "# Gear and crank rebuild the door's mechanism; it drops the brass key, its tag shows the chest's code.",
    "tap V006_Mechanism", "expect view 84", "tap Slot04", "tap V084_Axle", "expect view 85",
    "tap Slot05", "tap V085_Gear", "expect view 86",
    "tap V086_Key", "expect page 0", "tap Page00_Next", "expect page 1", "tap Page01_Close",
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
] + dial(90, [1, 2, 3, 2, 2, 0, 1, 1, 3]) + [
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
    "expect flag 147 1",
    "expect flag 112 1",
    "tap V001_Left",
]


def write(name, header, lines):
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
        f.write("# " + header + "\n# Written by gen_walkthroughs.py.\n")
        f.write("\n".join(lines) + "\n")


write("walkthrough_door.play", "A new player's way from the title through the door (ending 1), by taps only.",
      START + FIRST_HALF + SECOND_HALF + DOOR)
write("walkthrough_chest.play", "A new player's way from the title through the chest (ending 2), by taps only.",
      START + FIRST_HALF + SECOND_HALF + CHEST)
write("walkthrough_saved.play", "The way to the door with a save half-way; walkthrough_saved.then goes on.",
      START + FIRST_HALF + SAVE_AND_QUIT)
write("walkthrough_saved.then", "Continues the game saved half-way and finishes it through the door.",
      CONTINUE + SECOND_HALF + DOOR)
