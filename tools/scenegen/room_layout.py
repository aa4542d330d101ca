"""Where the room's fixed pieces go, and the game's numbers the room's scene files are built from.

The numbers the C++ code also knows (view spacing, pages per item, the locks' dials and codes, the
sequences' beds) come from game_tables.py, which reads them from the game's own tables.
"""
from game_tables import TABLES

PAGES_PER_ITEM = TABLES["pagesPerItem"]


def page_number(item, m):
    """Item page k of page m of item n."""
    return sum(PAGES_PER_ITEM[:item - 1]) + m - 1


# The room's screen, top to bottom: the top banner (150 units), the top bar, the views, the
# inventory band, the bottom banner (150 units); nothing of the room lies under a banner.
TOP_BAR = ((0, 745), (1080, 130))
VIEW_AREA = (0, 100)
VIEW_SIZE = (1080, 1160)
INVENTORY_Y = -650
SLOT_SIZE = (200, 150)
SLOT_POS = {n: (((n - 1) % 5 - 2) * 212, 80 if n <= 5 else -80) for n in range(1, 11)}
TOP_BAR_BUTTONS = {"music": (-135, 0), "hint": (135, 0), "menu": (405, 0)}

# The look control of the selected item stands on the view's bottom edge, just above the slots.
# Only two places there are clear of every view's arrows and hot spots (the back arrow holds the
# middle, hot spots of views 62, 65 and 75 the two ends); each slot's control takes the nearer one.
LOOK_SIZE = (186, 120)
LOOK_SPOTS = (-185, 247)
LOOK_Y = -430
LOOK_POS = {n: (LOOK_SPOTS[0] if SLOT_POS[n][0] <= 0 else LOOK_SPOTS[1], LOOK_Y) for n in SLOT_POS}
TOP_BAR_BUTTON_SIZE = (250, 120)

# The arrows of a view: (position, size, picture), view-local.
ARROW_LEFT = ((-470, 0), (120, 180), "arrow_left")
ARROW_RIGHT = ((470, 0), (120, 180), "arrow_right")
ARROW_BACK = ((0, -510), (170, 120), "arrow_down")

DIGITS = ["dial_digit_%d" % d for d in range(10)]
STATE_NAMES = ["circle", "triangle", "square", "star"]
SYMBOLS = ["box5_d%d_%s" % (d, s) for d in range(1, 10) for s in STATE_NAMES]


def _lock(component):
    for lock in TABLES["locks"]:
        if lock["component"] == component:
            return lock
    raise KeyError(component)


BOX5_STATES = [v - 4 * d for d, v in enumerate(_lock("Kolbox5Answer")["combination"])]

# The five locks as the room shows them: which view holds the dials, the pictures of the values and
# the one each dial shows when the scene loads.
LOCKS = []
for box, (component, view, pictures) in enumerate([
        ("Kolbox1Answer", 17, DIGITS), ("Kolbox2Answer", 27, DIGITS), ("Kolbox3Answer", 40, DIGITS),
        ("Kolbox4Answer", 80, DIGITS), ("Kolbox5Answer", 90, SYMBOLS)], start=1):
    table = _lock(component)
    LOCKS.append({"box": box, "component": component, "view": view, "dials": table["dials"],
                  "pictures": pictures[:table["pictures"]],
                  "firsts": [table["states"] * d if component == "Kolbox5Answer" else 0
                             for d in range(table["dials"])]})


SEQUENCES = [
    {"component": "KolAnime1", "object": "SequenceOne", "view": 66, "beds": 11, "bed_name": "Seq1Bed%02d",
     "start_key": "Cord"},
    {"component": "KolAnime2", "object": "SequenceTwo", "view": 75, "beds": 7, "bed_name": "Seq2Bed%02d",
     "start_key": "Press"},
]
for seq in SEQUENCES:
    table = next(s for s in TABLES["sequences"] if s["component"] == seq["component"])
    assert table["beds"] == seq["beds"], seq["component"]
