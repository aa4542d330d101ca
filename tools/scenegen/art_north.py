"""Where things are in the north wall's pictures: view-local rects (centre x, centre y, width, height),
origin at the view's centre, y up."""

PICTURES = {1: "rv_001", 2: "rv_002", 3: "rv_003", 4: "rv_004", 40: "rv_040", 41: "rv_041", 42: "rv_042", 63: "rv_063", 64: "rv_064"}

SPOTS = {
    (1, "Cabinet"): (0, -25, 340, 690),
    (1, "Shelf"): (296, 65, 226, 230),
    (1, "TopShelf"): (289, 380, 234, 180),
    (2, "Plate"): (29, 83, 150, 184),
    (3, "Handle"): (30, 83, 130, 170),
    (41, "Weight"): (0, 120, 250, 280),
    (63, "Seeds"): (133, 76, 360, 425),
}

KESI = {
    1: (1, 20, -20, 104, 128, "rk_1"),
    2: (1, 1, -28, 470, 516, "rk_2"),
}

# state name -> (view, rect, picture drawn over the view while every flag holds; "!" for clear)
STATES = {
    "S001_TopShelf": (1, 326, 390, 120, 124, "rs_001_topshelf", ["Item2Taken"]),
    "S001_Box3": (1, 296, 101, 256, 250, "rs_001_box3", ["Item8Taken"]),
    "S001_Box3Weight": (1, 296, 101, 256, 250, "rs_001_box3_weight", ["Kolbox3Answer.opened", "!Item8Taken"]),
    "S040_Cabinet": (40, -408, 0, 264, 1160, "rs_040_cabinet", ["!View4Reached"]),
    "S063_Cabinet": (63, -405, -546, 210, 68, "rs_063_cabinet", ["!View4Reached"]),
    "S064_Cabinet": (64, -405, -546, 210, 68, "rs_064_cabinet", ["!View4Reached"]),
}

DIALS = {
    40: [(-343, -54, 132, 132), (-171, -54, 132, 132), (0, -54, 132, 132), (171, -54, 132, 132), (343, -54, 132, 132)],
}

TILES = {
}

ANSWER = {40: (0, -215, 170, 120)}

CLUES = {4: (0, -61, 882, 298)}
