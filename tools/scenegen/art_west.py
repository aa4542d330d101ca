"""Where things are in the west wall's pictures (assets/art/room/west).

Rects are view-local: (centre x, centre y, width, height), origin at the view's centre, y up.
"""

# view -> picture
PICTURES = {
    7: 'rv_007',
    9: 'rv_009',
    46: 'rv_046',
    48: 'rv_048',
    49: 'rv_049',
    50: 'rv_050',
    57: 'rv_057',
    58: 'rv_058',
    60: 'rv_060',
    61: 'rv_061',
    62: 'rv_062',
    65: 'rv_065',
    66: 'rv_066',
    67: 'rv_067',
    68: 'rv_068',
    71: 'rv_071',
    72: 'rv_072',
    73: 'rv_073',
    74: 'rv_074',
    75: 'rv_075',
    80: 'rv_080',
    81: 'rv_081',
    82: 'rv_082',
}

# (view, spot) -> rect
SPOTS = {
    (48, 'Pedestal'): (400, -120, 140, 280),
    (49, 'Pedestal'): (262, -120, 140, 280),
    (50, 'Pedestal'): (262, -120, 140, 280),
    (7, 'Cupboard'): (-311, -38, 194, 655),
    (7, 'Pedestal'): (-152, -184, 120, 368),
    (7, 'Alcove'): (55, -128, 280, 475),
    # the open arch, once the machine has run: straight into the alcove
    (7, 'AlcoveOpen'): (59, -130, 296, 474),
    (7, 'Machine'): (310, 15, 200, 340),
    (7, 'Safe'): (310, -268, 160, 195),
    (46, 'Keyhole'): (36, -16, 120, 166),
    (48, 'Doors'): (0, 13, 406, 858),
    (49, 'Crystal'): (0, -103, 120, 140),
    (60, 'Socket'): (-51, -262, 192, 192),
    (60, 'Lever'): (314, -290, 140, 344),
    (61, 'Lever'): (314, -290, 140, 344),
    (62, 'Alcove'): (-375, -107, 330, 722),
    (65, 'Alcove'): (-375, -107, 330, 722),
    (66, 'Cord'): (128, -266, 120, 314),
    (67, 'Cup'): (0, 115, 340, 180),
    (68, 'Crystal'): (0, 210, 280, 330),
    (9, 'Clockwork'): (-145, -130, 211, 410),
    (9, 'Stand'): (169, -149, 145, 398),
    # the panel stops short of the red button under its right corner, which answers for itself
    (9, 'Dial'): (-10, 256, 230, 358),
    (9, 'Floor'): (29, -330, 134, 240),
    (71, 'Hook'): (140, 0, 140, 184),
    (72, 'Holder'): (0, 370, 224, 213),
    (75, 'Press'): (429, -442, 130, 130),
    (57, 'Gear'): (0, -85, 240, 240),
    (81, 'Crank'): (50, -220, 459, 261),
}

# picture that gives way -> (view, rect, picture); it shows the state before
KESI = {
    3: (7, 310, 138, 90, 75, 'rk_3'),
    4: (9, 0, 400, 132, 132, 'rk_4'),
    5: (7, 151, -135, 478, 452, 'rk_5'),
    8: (9, -128, -185, 167, 211, 'rk_8'),
    9: (58, 0, 16, 484, 544, 'rk_9'),
    10: (9, 22, -330, 167, 246, 'rk_10'),
}

# lock view -> one rect per dial, left to right
DIALS = {
    80: [(-210, 210, 120, 160), (-70, 210, 120, 160), (70, 210, 120, 160), (210, 210, 120, 160)],
}

# lock view -> its Open control (the safe's wheel)
ANSWER = {
    80: (0, -150, 240, 240),
}

# sequence view -> one rect per tile, left to right
TILES = {
    66: [(-89, 29, 40, 224), (-49, 29, 40, 224), (-8, 29, 40, 224), (32, 29, 40, 224), (72, 29, 40, 224), (112, 29, 40, 224), (152, 29, 40, 224), (192, 29, 40, 224), (232, 29, 40, 224), (273, 29, 40, 224), (313, 29, 40, 224)],
    75: [(0, 270, 572, 72), (0, 181, 572, 72), (0, 92, 572, 72), (0, 3, 572, 72), (0, -86, 572, 72), (0, -176, 572, 72), (0, -265, 572, 72)],
}

# sequence view -> the picture each of its tiles shows (a brass slat, an iron bar)
TILE_PICTURES = {
    66: 'rt_066',
    75: 'rt_075',
}

# view -> rect of the drawn clue
CLUES = {
    62: (115, 30, 429, 112),
    65: (115, 30, 429, 112),
}

# state overlay -> (view, rect, picture, flags): drawn over the view while every flag is set
# ("!": clear); each shows one thing of the view in that state
STATES = {
    'S007_CupboardKey': (7, -295, -60, 26, 80, 'rs_007_cupboardkey', ['Item7Applied', '!Item9Taken']),
    'S007_Cupboard': (7, -310, -50, 308, 664, 'rs_007_cupboard', ['Item9Taken', '!Item9AppliedFirst']),
    'S007_CupboardCup': (7, -294, -50, 340, 664, 'rs_007_cupboardcup', ['Item9AppliedFirst']),
    'S007_Link': (7, 119, 27, 486, 200, 'rs_007_link', ['Item9AppliedFirst']),
    'S007_Fuse': (7, 259, -62, 58, 58, 'rs_007_fuse', ['Item6Applied', '!PairOneSolved']),
    'S007_AlcoveLamp': (7, 55, 38, 54, 56, 'rs_007_alcovelamp', ['Item6Applied', '!PairOneSolved']),
    'S007_Clock': (7, -4, -226, 70, 92, 'rs_007_clock', ['Item8Applied']),
    'S007_Stand': (7, 130, -142, 54, 58, 'rs_007_stand', ['Item9AppliedSecond']),
    'S007_EmblemWeight': (7, 17, 38, 36, 36, 'rs_007_emblemweight', ['Item8Applied']),
    'S007_EmblemCrystal': (7, 93, 38, 36, 36, 'rs_007_emblemcrystal', ['Item9AppliedSecond']),
    'S007_Dial': (7, 55, -33, 92, 98, 'rs_007_dial', ['PairTwoSolved']),
    'S007_Floor': (7, 65, -295, 74, 108, 'rs_007_floor', ['PairTwoSolved', 'Item4Taken']),
    'S007_FloorGear': (7, 65, -295, 74, 108, 'rs_007_floorgear', ['PairTwoSolved', '!Item4Taken']),
    'S007_Safe': (7, 295, -276, 212, 198, 'rs_007_safe', ['Item5Taken']),
    'S007_SafeOpened': (7, 295, -276, 212, 198, 'rs_007_safeopened', ['Kolbox4Answer.opened', '!Item5Taken']),
    'S009_Link': (9, -85, 368, 890, 424, 'rs_009_link', ['Item9AppliedFirst']),
    'S009_Stand': (9, 165, 7, 118, 128, 'rs_009_stand', ['Item9AppliedSecond']),
    'S009_EmblemWeight': (9, -83, 402, 80, 80, 'rs_009_emblemweight', ['Item8Applied']),
    'S009_EmblemCrystal': (9, 84, 402, 80, 80, 'rs_009_emblemcrystal', ['Item9AppliedSecond']),
    'S009_Dial': (9, 0, 247, 202, 214, 'rs_009_dial', ['PairTwoSolved']),
    'S009_FloorGear': (9, 22, -399, 86, 36, 'rs_009_floorgear', ['PairTwoSolved', '!Item4Taken']),
    'S009_Safe': (9, 417, -289, 246, 434, 'rs_009_safe', ['Item5Taken']),
    'S009_SafeOpened': (9, 417, -289, 246, 434, 'rs_009_safeopened', ['Kolbox4Answer.opened', '!Item5Taken']),
    'S048_Cupboard': (48, 0, 0, 800, 1160, 'rs_048_cupboard', ['Item9Taken', '!Item9AppliedFirst']),
    'S048_CupboardCup': (48, 70, 0, 940, 1160, 'rs_048_cupboardcup', ['Item9AppliedFirst']),
    'S050_Arch': (50, 469, -184, 142, 768, 'rs_050_arch', ['PairOneSolved', '!Item8Applied']),
    'S050_ArchClock': (50, 469, -184, 142, 768, 'rs_050_archclock', ['Item8Applied']),
    'S050_Link': (50, 378, 99, 324, 334, 'rs_050_link', ['Item9AppliedFirst']),
    'S067_Cupboard': (67, -370, 0, 340, 1160, 'rs_067_cupboard', ['Item9Taken']),
    'S067_Arch': (67, 453, 0, 174, 1160, 'rs_067_arch', ['PairOneSolved']),
    'S068_Arch': (68, 453, 0, 174, 1160, 'rs_068_arch', ['PairOneSolved']),
    'S060_Link': (60, -131, 38, 818, 554, 'rs_060_link', ['Item9AppliedFirst']),
    'S061_Link': (61, -131, 38, 818, 554, 'rs_061_link', ['Item9AppliedFirst']),
    'S062_Link': (62, -131, 38, 818, 554, 'rs_062_link', ['Item9AppliedFirst']),
    'S065_Link': (65, -131, 38, 818, 554, 'rs_065_link', ['Item9AppliedFirst']),
    'S062_Stand': (62, -459, -502, 162, 156, 'rs_062_stand', ['Item9AppliedSecond']),
    'S065_Stand': (65, -459, -502, 162, 156, 'rs_065_stand', ['Item9AppliedSecond']),
    'S073_Floor': (73, -357, -351, 366, 458, 'rs_073_floor', ['PairTwoSolved', 'Item4Taken']),
    'S073_FloorGear': (73, -357, -351, 366, 458, 'rs_073_floorgear', ['PairTwoSolved', '!Item4Taken']),
    'S074_Floor': (74, 387, -408, 306, 344, 'rs_074_floor', ['PairTwoSolved']),
}
