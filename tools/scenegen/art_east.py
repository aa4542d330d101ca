"""Where things are in the east wall's pictures (assets/art/room/east).

Rects are (centre x, centre y, width, height) in view-local units: origin at the view's
centre, x to the right, y up.
"""

# view -> picture stem
PICTURES = {
    5: 'rv_005',
    8: 'rv_008',
    17: 'rv_017',
    18: 'rv_018',
    25: 'rv_025',
    27: 'rv_027',
    28: 'rv_028',
    30: 'rv_030',
    31: 'rv_031',
    32: 'rv_032',
    36: 'rv_036',
    39: 'rv_039',
    54: 'rv_054',
    55: 'rv_055',
    91: 'rv_091',
    94: 'rv_094',
}

# (view, spot name) -> rect of the drawn object
SPOTS = {
    (5, 'Box1'): (-300, 202, 190, 150),
    (5, 'Box1Open'): (-300, 220, 190, 186),
    (5, 'Box2'): (-310, -185, 190, 150),
    (5, 'Box2Open'): (-326, -186, 206, 132),
    # the desk's top only: the drawers under it answer for themselves
    (5, 'Desk'): (20, -95, 420, 130),
    (5, 'Painting'): (0, 280, 320, 250),
    (5, 'Plant'): (323, -208, 164, 304),
    (17, 'Lid'): (0, 150, 780, 160),
    (18, 'Compartment'): (0, 134, 419, 170),
    (25, 'Compartment'): (0, 134, 419, 170),
    (28, 'Drawer'): (60, -85, 576, 269),
    (31, 'TwoLidBox'): (190, -149, 429, 247),
    (32, 'Screwdriver'): (0, 40, 620, 260),
    (54, 'Fuse'): (84, 129, 190, 150),
    (91, 'SmallKey'): (-90, -30, 580, 230),
}

# Kesi number -> (view, rect, picture of the state before it gives way)
KESI = {
    6: (31, -250, -30, 420, 560, 'rk_6'),
}

# state name -> (view, rect, picture drawn over the view while every flag holds; "!" for clear)
STATES = {
    'S005_Box1': (5, -300, 228, 188, 188, 'rs_005_box1', ['Box1Open']),
    'S005_Box2': (5, -332, -186, 228, 136, 'rs_005_box2', ['Item3Taken']),
    'S005_Box2Opened': (5, -332, -186, 228, 136, 'rs_005_box2', ['Kolbox2Answer.opened', '!Item3Taken']),
    'S005_TwoLidBox': (5, 108, -102, 140, 128, 'rs_005_twolid', ['SequenceOnePending']),
    'S005_Lamp': (5, -88, -92, 236, 152, 'rs_005_lamp', ['PairOneSolved']),
    'S005_Plant': (5, 358, -183, 72, 62, 'rs_005_plant', ['Item6Taken']),
    'S031_TwoLidBox': (31, 190, -18, 432, 184, 'rs_031_twolid', ['SequenceOnePending']),
}

# lock view -> one rect per dial, left to right
DIALS = {
    17: [(-252, -121, 140, 140), (-84, -121, 140, 140), (84, -121, 140, 140), (252, -121, 140, 140)],
    27: [(-245, 16, 140, 140), (-82, 16, 140, 140), (82, 16, 140, 140), (245, 16, 140, 140)],
}

# lock view -> rect of its Open button
ANSWER = {
    17: (0, -289, 260, 120),
    27: (0, -176, 260, 120),
}

# sequence view -> rect per tile or bar (none on this wall)
TILES = {}

# view -> rect of the drawn clue
CLUES = {
}
