"""Where the room's fixed pieces go, and the game's numbers the room's scene files are built from.

The numbers the C++ code also knows (view spacing, pages per item, the locks' dials and codes, the
sequences' beds) come from game_tables.py, which reads them from the game's own tables.
"""
from game_tables import TABLES

SPACING = TABLES["viewSpacing"]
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
LOOK_POS = (-405, 745)
TOP_BAR_BUTTONS = {"look": (-405, 0), "music": (-135, 0), "hint": (135, 0), "menu": (405, 0)}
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

# The five locks as the room shows them: which view holds the dials, where Back leads, the
# pictures of the values and the one each dial shows when the scene loads, and the small marks
# drawn above the dials that tie them to their clue.
LOCKS = []
for box, (component, view, back, pictures, marks) in enumerate([
        ("Kolbox1Answer", 17, 5, DIGITS, ["room_gem_red", "room_gem_blue", "room_gem_green", "room_gem_yellow"]),
        ("Kolbox2Answer", 27, 5, DIGITS, None),
        ("Kolbox3Answer", 40, 1, DIGITS[:5], ["room_mark_bottle"] * 5),
        ("Kolbox4Answer", 80, 7, DIGITS, None),
        ("Kolbox5Answer", 90, 6, SYMBOLS, None)], start=1):
    table = _lock(component)
    LOCKS.append({"box": box, "component": component, "view": view, "dials": table["dials"],
                  "back": back, "pictures": pictures[:table["pictures"]], "marks": marks,
                  "firsts": [table["states"] * d if component == "Kolbox5Answer" else 0
                             for d in range(table["dials"])]})


def _seq1_bed(b):
    row, col = divmod(b - 1, 6)
    return (-375 + col * 150, 260 - row * 190), (130, 170)


def _seq2_bed(b):
    return (-390 + (b - 1) * 130, 100), (110, 420)


SEQUENCES = [
    {"component": "KolAnime1", "object": "SequenceOne", "view": 66, "beds": 11, "bed_name": "Seq1Bed%02d",
     "bed_rect": _seq1_bed, "tint": (0.61, 0.42, 0.25, 1), "start_key": "Cord", "back": 7,
     "under": "room_clue_dominoes"},
    {"component": "KolAnime2", "object": "SequenceTwo", "view": 75, "beds": 7, "bed_name": "Seq2Bed%02d",
     "bed_rect": _seq2_bed, "tint": (0.33, 0.40, 0.48, 1), "start_key": "Press", "back": 9,
     "under": "room_dial_face"},
]
for seq in SEQUENCES:
    table = next(s for s in TABLES["sequences"] if s["component"] == seq["component"])
    assert table["beds"] == seq["beds"], seq["component"]


def localized(ja, ko, ja_size=0, ko_size=0):
    """The label on the same object reads `ja` on Japanese devices and `ko` on Korean ones."""
    return {"type": "TextLocalizer", "JapaneseText": ja, "JapaneseFontSize": ja_size,
            "koreanText": ko, "koreanFontSize": ko_size}


def _luminance(c):
    def channel(v):
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * channel(c[0]) + 0.7152 * channel(c[1]) + 0.0722 * channel(c[2])


INK = (0.17, 0.17, 0.20, 1)
LIGHT = (0.98, 0.95, 0.88, 1)


def contrast(a, b):
    la, lb = sorted((_luminance(a), _luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def contrast_text(tint):
    """Dark ink or light paper, whichever reads better on `tint`."""
    return INK if contrast(INK, tint) >= contrast(LIGHT, tint) else LIGHT
