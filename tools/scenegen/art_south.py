"""Where things are in the south wall's pictures: view-local rects (centre x, centre y, width, height),
origin at the view's centre, y up."""

PICTURES = {6: "rv_006", 13: "rv_013", 14: "rv_014", 52: "rv_052", 53: "rv_053", 69: "rv_069", 70: "rv_070", 84: "rv_084", 85: "rv_085", 86: "rv_086", 87: "rv_087", 90: "rv_090", 93: "rv_093"}

SPOTS = {
    (6, "BirdCage"): (-309, 287, 226, 342),
    (6, "Chest"): (318, -291, 280, 266),
    (6, "Door"): (-4, 57, 360, 830),
    (6, "Mechanism"): (294, 189, 220, 334),
    (6, "MusicBox"): (-294, -28, 212, 216),
    (13, "Roll"): (90, -330, 256, 130),
    (52, "Exit"): (0, 20, 377, 880),
    (53, "Lock"): (106, -55, 183, 197),
    (69, "Holder"): (-23, -101, 543, 258),
    (69, "Disc"): (-22, 95, 600, 120),
    (84, "Axle"): (78, -6, 160, 160),
    (85, "Gear"): (78, -6, 264, 264),
    (86, "Key"): (-39, -312, 258, 180),
    (93, "Passage"): (0, 192, 672, 162),
}

KESI = {
    7: (69, -23, 124, 856, 746, "rk_7"),
}

DIALS = {
    90: [(-145, 142, 130, 130), (0, 142, 130, 130), (145, 142, 130, 130), (-145, -3, 130, 130), (0, -3, 130, 130), (145, -3, 130, 130), (-145, -148, 130, 130), (0, -148, 130, 130), (145, -148, 130, 130)],
}

TILES = {
}

ANSWER = {90: (0, -287, 160, 120)}

CLUES = {70: (0, 40, 780, 780)}

# state overlay -> (view, rect, picture, flags): drawn over the view while every flag is set
# ("!": clear); each shows one thing of the view in that state
STATES = {
    "S006_Cage": (6, -308, 282, 212, 344, "rs_006_cage", ["Item2Applied", "!Item10Taken"]),
    "S006_CageEmpty": (6, -308, 282, 212, 344, "rs_006_cageempty", ["Item10Taken"]),
    "S006_MusicBox": (6, -294, -29, 208, 216, "rs_006_musicbox", ["Item10Applied"]),
    "S006_MechGear": (6, 286, 186, 260, 340, "rs_006_mechgear", ["Item4Applied", "!Item5Applied"]),
    "S006_MechTurned": (6, 286, 186, 260, 340, "rs_006_mechturned", ["Item5Applied", "!Item1Taken"]),
    "S006_MechDone": (6, 286, 186, 260, 340, "rs_006_mechdone", ["Item1Taken"]),
    "S006_Chest": (6, 318, -256, 326, 364, "rs_006_chest", ["Kolbox5Answer.opened"]),
    "S053_Cage": (53, -426, 366, 228, 428, "rs_053_cage", ["Item2Applied", "!Item10Taken"]),
    "S053_CageEmpty": (53, -426, 366, 228, 428, "rs_053_cageempty", ["Item10Taken"]),
    "S053_MusicBox": (53, -417, -43, 246, 300, "rs_053_musicbox", ["Item10Applied"]),
    "S053_MechGear": (53, 366, 257, 348, 474, "rs_053_mechgear", ["Item4Applied", "!Item5Applied"]),
    "S053_MechTurned": (53, 366, 257, 348, 474, "rs_053_mechturned", ["Item5Applied", "!Item1Taken"]),
    "S053_MechDone": (53, 366, 257, 348, 474, "rs_053_mechdone", ["Item1Taken"]),
    "S053_Chest": (53, 382, -344, 316, 472, "rs_053_chest", ["Kolbox5Answer.opened"]),
    "S052_Chest": (52, 382, -344, 316, 472, "rs_052_chest", ["Kolbox5Answer.opened"]),
}
