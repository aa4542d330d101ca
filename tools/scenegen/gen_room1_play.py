"""Writes the room's gameplay layer, room1/gameplay.json: the pictures and hot spots of every view,
the arrows between views, the five dial locks, the two timed sequences, the pictures that give way,
the lock clues, and the item pages' pictures, texts and controls. The design is
assets/scenes/room1/ROOM.md; the texts are in room_texts.py.

Every object is placed under an object of the base layer (gen_room1_base.py) by naming it as its
parent. Hot spots are invisible buttons named V<view>_<Thing>; the play scripts tap them by these
names. Where a wall's drawing exists (a module art_<wall>.py next to this file, written with the
drawings), a view shows its picture and the hot spots lie where the drawing puts the things; until
then a view shows captioned stand-ins on a 3 x 3 grid.
"""
import importlib

from scene import obj, picture, label, button, write
from room_layout import (ARROW_BACK, ARROW_LEFT, ARROW_RIGHT, BOX5_STATES, LOCKS, PAGES_PER_ITEM, SEQUENCES,
                         contrast_text, localized, page_number)
import room_texts as T

# ---------------------------------------------------------------- the drawings, where they exist

ART = {"PICTURES": {}, "SPOTS": {}, "KESI": {}, "DIALS": {}, "ANSWER": {}, "TILES": {}, "TILE_PICTURES": {},
       "CLUES": {}}
for wall in ("north", "east", "south", "west"):
    try:
        module = importlib.import_module("art_" + wall)
    except ImportError:
        continue
    for key in ART:
        ART[key].update(getattr(module, key, {}))


def drawn(view):
    return view in ART["PICTURES"]


objects = []


def under(parent, o):
    o["parent"] = parent
    objects.append(o)
    return o


def top(o):
    objects.append(o)
    return o


def view_obj(n):
    return "View%03d" % n


def vname(n, key):
    return "V%03d_%s" % (n, key)


def stage(view):
    return "Moves.STAGE%03d" % view


WOOD = (0.48, 0.31, 0.18, 1)
METAL = (0.55, 0.60, 0.66, 1)
PAPER = (0.94, 0.89, 0.78, 1)
DARK = (0.24, 0.29, 0.36, 1)
BRASS = (0.78, 0.63, 0.27, 1)
GREEN = (0.18, 0.35, 0.27, 1)

# A 3 x 3 grid of places inside a view (local coordinates; a view is 1080 x 1160).
GRID = {"A": (-270, 250), "B": (0, 250), "C": (270, 250),
        "D": (-270, -20), "E": (0, -20), "F": (270, -20),
        "G": (-270, -290), "H": (0, -290), "I": (270, -290)}
CELL = (240, 220)


def text3(texts, font, colour, size, name, pos):
    en, ja, ko = texts
    return obj(name, pos, size, [label(en, font, colour), localized(ja, ko)])


def caption(n):
    """The view's caption, on views whose picture is not drawn yet."""
    if drawn(n):
        return
    under(view_obj(n), text3(T.VIEW[n], 40, (0.17, 0.17, 0.20, 1), (1000, 80), vname(n, "Title"), (0, 500)))


def rect_of(n, key, place, size):
    if (n, key) in ART["SPOTS"]:
        x, y, w, h = ART["SPOTS"][(n, key)]
        return (x, y), (w, h)
    return (GRID[place] if isinstance(place, str) else place), size


def thing(n, key, op, place, tint=WOOD, size=CELL):
    """A hot spot bound to one operation, over a captioned stand-in where the view is not drawn."""
    pos, size = rect_of(n, key, place, size)
    if not drawn(n):
        under(view_obj(n), obj(vname(n, key + "Art"), pos, size, [
            picture("plain_white", tint, taps=False), label(T.THING[key][0], 40, contrast_text(tint)),
            localized(T.THING[key][1], T.THING[key][2])]))
    under(view_obj(n), obj(vname(n, key), pos, size, [button(op)]))


def arrows(n, left=None, right=None, back=None):
    for key, target, (pos, size, pic) in (("Left", left, ARROW_LEFT), ("Right", right, ARROW_RIGHT),
                                          ("Back", back, ARROW_BACK)):
        if target:
            under(view_obj(n), obj(vname(n, key), pos, size, [picture(pic), button(stage(target))]))


def kesi(k, n, place, size):
    """A picture that gives way once its flag is set (ImageDel): the state before, drawn over the view."""
    if k in ART["KESI"]:
        view, x, y, w, h, pic = ART["KESI"][k]
        assert view == n, "Kesi%d belongs to view %d" % (k, n)
        under(view_obj(n), obj("Kesi%d" % k, (x, y), (w, h), [picture(pic, taps=False)]))
        return
    tint = DARK
    under(view_obj(n), obj("Kesi%d" % k, GRID[place] if isinstance(place, str) else place, size, [
        picture("plain_white", tint, taps=False), label(T.KESI[k][0], 40, contrast_text(tint)),
        localized(T.KESI[k][1], T.KESI[k][2])]))


def clue(n, lock, stand_in, place=(0, -20), size=(900, 420)):
    """The object that shows a lock's code: drawn into the view's picture, or a stand-in picture."""
    c = {"type": "Clue", "lock": lock}
    if n in ART["CLUES"]:
        x, y, w, h = ART["CLUES"][n]
        under(view_obj(n), obj(vname(n, "Clue"), (x, y), (w, h), [c]))
    else:
        under(view_obj(n), obj(vname(n, "Clue"), place, size, [picture(stand_in, taps=False), c]))


def view_picture(n):
    if drawn(n):
        under(view_obj(n), obj(vname(n, "Picture"), (0, 0), (1080, 1160), [picture(ART["PICTURES"][n], taps=False)]))


# ---------------------------------------------------------------- the views, wall by wall

NORTH, EAST, SOUTH, WEST = 1, 5, 6, 7
WALL_OF = {}  # close-up -> the view its Back control returns to


def close_up(n, back):
    WALL_OF[n] = back


for n in range(1, 121):
    if n in T.VIEW:
        view_picture(n)

# North: the cabinet (place A), the top shelf, box 3.
thing(NORTH, "Cabinet", "Moves.Idou02kol", "D", WOOD, (280, 320))
thing(NORTH, "TopShelf", "Moves.Idou09kol", "B", WOOD)
thing(NORTH, "Shelf", "Moves.Idou05kol", "F", WOOD)
kesi(2, NORTH, (-270, -60), (240, 180))
kesi(1, NORTH, (-270, 80), (140, 120))
arrows(NORTH, left=WEST, right=EAST)

for n in (2, 3, 4, 63, 64, 40, 41, 42):
    close_up(n, NORTH)
thing(2, "Plate", "Moves.Item3use1kol", "E", METAL)
thing(3, "Handle", "Moves.Idou01kol", "E", METAL)
clue(4, "Kolbox3Answer", "room_clue_bottles")
thing(63, "Seeds", "Moves.Item2get1kol", "E", PAPER)
thing(41, "Weight", "Moves.Item8get1kol", "E", DARK)

# East: the painting, box 1, the desk, box 2, the plant.
thing(EAST, "Painting", stage(8), "A", PAPER)
thing(EAST, "Box1", stage(17), "D", BRASS)
thing(EAST, "Desk", stage(31), "E", WOOD)
thing(EAST, "Box2", stage(27), "F", METAL)
thing(EAST, "Plant", "Moves.Idou08kol", "H", GREEN)
arrows(EAST, left=NORTH, right=SOUTH)

for n in (8, 17, 27, 31, 54, 55):
    close_up(n, EAST)
if not drawn(8):
    under(view_obj(8), obj(vname(8, "Canvas"), (0, -20), (700, 560), [picture("room_clue_painting", taps=False)]))
for n in (18, 25, 91, 94):
    close_up(n, 17)
for n in (28, 32, 39):
    close_up(n, 27)
for n in (30, 36):
    close_up(n, 31)
thing(17, "Lid", "Moves.Idou03kol", (0, 360), BRASS, (560, 140))
for n in (18, 25):
    thing(n, "Compartment", "Moves.Idou21kol", "E", WOOD, (420, 300))
thing(91, "SmallKey", "Moves.Item7get1kol", "E", METAL)
thing(28, "Drawer", "Moves.Idou04kol", "E", WOOD, (420, 260))
thing(32, "Screwdriver", "Moves.Item3get1kol", "E", (0.69, 0.25, 0.24, 1))
thing(31, "TwoLidBox", "Moves.LRboxdask", "E", WOOD, (360, 260))
kesi(6, 31, (0, 250), (240, 120))
under(view_obj(36), text3(T.NOTE_36, 44, (0.17, 0.17, 0.20, 1), (960, 100), vname(36, "Note"), (0, -20)))
thing(54, "Fuse", "Moves.Item6get1kol", "E", BRASS)

# South: the door's mechanism, the bird cage, the door, the music box, the chest (box 5).
thing(SOUTH, "Mechanism", "Moves.Idou20kol", "A", METAL)
thing(SOUTH, "BirdCage", "Moves.Item2use1kol", "C", BRASS)
thing(SOUTH, "Door", stage(53), "E", WOOD, (280, 320))
thing(SOUTH, "MusicBox", "Moves.Idou17kol", "G", BRASS)
thing(SOUTH, "Chest", stage(90), "I", WOOD)
arrows(SOUTH, left=EAST, right=WEST)

for n in (53, 52, 84, 85, 86, 87, 13, 14, 69, 70, 90, 93):
    close_up(n, SOUTH)
thing(53, "Lock", "Moves.Item1use1kol", "E", METAL)
thing(52, "Exit", "Moves.GameEnding1", "E", BRASS, (360, 320))
thing(84, "Axle", "Moves.Item4use1kol", "E", METAL)
thing(85, "Gear", "Moves.Item5use1kol", "E", BRASS)
thing(86, "Key", "Moves.Item1get1kol", "E", BRASS)
thing(13, "Roll", "Moves.Item10get1kol", "H", PAPER)
thing(69, "Holder", "Moves.Item10use1kol", "H", BRASS, (300, 200))
kesi(7, 69, (0, 60), (600, 260))
clue(70, "Kolbox1Answer", "room_clue_birds")
thing(93, "Passage", "Moves.GameEnding2", "E", DARK, (360, 320))

# West: the cupboard, the machine, the pedestal, the alcove, the safe (box 4).
thing(WEST, "Cupboard", "Moves.Idou06kol", "A", WOOD)
thing(WEST, "Machine", "Moves.Idou11kol", "B", METAL)
thing(WEST, "Pedestal", "Moves.Idou12kol", "C", PAPER)
thing(WEST, "Alcove", stage(9), "E", DARK, (260, 240))
thing(WEST, "Safe", "Moves.Idou19kol", "H", METAL)
kesi(3, WEST, (-60, 390), (200, 80))
kesi(5, WEST, (190, 390), (200, 80))
arrows(WEST, left=SOUTH, right=NORTH)

for n in (46, 48, 49, 50, 60, 61, 62, 66, 65, 67, 68, 9, 80, 81, 82):
    close_up(n, WEST)
for n in (71, 74, 72, 73, 75, 57, 58):
    close_up(n, 9)
thing(46, "Keyhole", "Moves.Item7use1kol", "E", METAL)
thing(48, "Doors", "Moves.Idou07kol", "E", WOOD, (420, 320))
thing(49, "Crystal", "Moves.Item9get1kol", "E", (0.31, 0.50, 0.78, 1))
thing(60, "Socket", "Moves.Item6use1kol", "D", METAL)
thing(60, "Lever", "Moves.Idou10kol", "F", METAL)
thing(61, "Lever", "Moves.Idou10kol", "F", METAL)
clue(62, "Kolbox2Answer", "room_clue_dominoes")
clue(65, "Kolbox2Answer", "room_clue_dominoes")
thing(67, "Cup", "Moves.Item9use1kol", "E", PAPER)
thing(68, "Crystal", "Moves.Item9get2kol", "E", (0.31, 0.50, 0.78, 1))
thing(9, "Clockwork", "Moves.Idou16kol", "A", METAL)
thing(9, "Stand", "Moves.Idou13kol", "D", PAPER)
thing(9, "Dial", "Moves.Idou14kol", "F", BRASS)
thing(9, "Floor", "Moves.Idou18kol", "H", WOOD)
kesi(4, 9, (270, 250), (200, 80))
kesi(8, 9, (-270, 110), (220, 80))
kesi(10, 9, (0, -160), (240, 80))
thing(71, "Hook", "Moves.Item8use1kol", "E", METAL)
thing(72, "Holder", "Moves.Item9use2kol", "E", PAPER)
thing(57, "Gear", "Moves.Item4get1kol", "E", BRASS)
kesi(9, 58, (0, -20), (600, 400))
thing(81, "Crank", "Moves.Item5get1kol", "E", METAL)

# ---------------------------------------------------------------- the dial locks

for lock in LOCKS:
    n, count = lock["view"], lock["dials"]
    close_up(n, lock["back"])
    names = []
    rects = ART["DIALS"].get(n)
    for i in range(count):
        if rects:
            (x, y, w, h) = rects[i]
            pos, size = (x, y), (w, h)
        elif count <= 5:
            step = 190
            pos, size = (-(count - 1) * step / 2 + i * step, 80), (150, 200)
        else:
            row, col = divmod(i, 3)
            pos, size = (-190 + col * 190, 270 - row * 190), (150, 150)
        name = vname(n, "Dial%d" % (i + 1))
        names.append(name)
        under(view_obj(n), obj(name, pos, size, [picture(lock["pictures"][lock["firsts"][i]]),
                                                 button("%s.PushBotton%d" % (lock["component"], i + 1))]))
        marks = lock.get("marks")
        if marks and not rects:
            under(view_obj(n), obj(vname(n, "Mark%d" % (i + 1)), (pos[0], pos[1] + 150), (70, 70),
                                   [picture(marks[i], taps=False)]))
    if n in ART["ANSWER"]:
        # The drawing has its own button (or wheel) there: the control lies over it unseen.
        x, y, w, h = ART["ANSWER"][n]
        under(view_obj(n), obj(vname(n, "Answer"), (x, y), (w, h), [button(lock["component"] + ".AnswerButton")]))
    else:
        under(view_obj(n), obj(vname(n, "Answer"), (0, -200 if count <= 5 else -330), (320, 130), [
            picture("button_plain"), button(lock["component"] + ".AnswerButton"), label(T.OPEN[0], 48),
            localized(T.OPEN[1], T.OPEN[2])]))
    top(obj("Box%dLock" % lock["box"], (0, 0), (10, 10),
            [{"type": lock["component"], "PanelRooms": "PanelRooms", "boxButton": names,
              "boxPicture": lock["pictures"]}]))

# ---------------------------------------------------------------- the timed sequences

for seq in SEQUENCES:
    n = seq["view"]
    rects = ART["TILES"].get(n)
    if not drawn(n):
        under(view_obj(n), obj(vname(n, "Under"), (0, 80), (900, 560), [picture(seq["under"], taps=False)]))
    for b in range(1, seq["beds"] + 1):
        pos, size = (rects[b - 1][:2], rects[b - 1][2:]) if rects else seq["bed_rect"](b)
        tile = (picture(ART["TILE_PICTURES"][n], taps=False) if n in ART["TILE_PICTURES"]
                else picture("plain_white", seq["tint"], taps=False))
        under(view_obj(n), obj(seq["bed_name"] % b, pos, size, [tile]))
    thing(n, seq["start_key"], seq["component"] + ".Anime1", "H", BRASS)
    close_up(n, seq["back"])
    top(obj(seq["object"], (0, 0), (10, 10), [dict(
        {"type": seq["component"], "PanelRooms": "PanelRooms"},
        **{"bed%d" % b: seq["bed_name"] % b for b in range(1, seq["beds"] + 1)})]))

# ---------------------------------------------------------------- captions and ways back

for n in sorted(T.VIEW):
    caption(n)
    if n in WALL_OF:
        arrows(n, back=WALL_OF[n])

# ---------------------------------------------------------------- the pictures that give way

top(obj("RoomPictures", (0, 0), (10, 10), [
    {"type": "ImageDel", **{"Kesi%d" % k: "Kesi%d" % k for k in range(1, 11)}},
    {"type": "ItemIcon", **{f: f for f in ["Icon1_1", "Icon2_1", "Icon3_1", "Icon4_1", "Icon6_1", "Icon7_1", "Icon9_1",
                                            "Icon9_2"]}},
]))

# ---------------------------------------------------------------- the item pages

try:
    from art_items import ICON_RECTS, PAGE_PICTURES, PAGE_SIZE
except ImportError:
    ICON_RECTS, PAGE_PICTURES, PAGE_SIZE = {}, {}, (560, 460)
PAGE_ART_Y = 150  # the page picture's centre on the page

# Stand-ins for the page pictures that give way: (page k, position, size).
ICON_STAND_INS = {"Icon1_1": (0, (110, 240), (120, 80)), "Icon2_1": (3, (120, 120), (150, 80)),
                  "Icon3_1": (6, (0, 170), (260, 90)), "Icon4_1": (9, (0, 170), (300, 300)),
                  "Icon6_1": (15, (0, 140), (160, 70)), "Icon7_1": (18, (-90, 230), (150, 80)),
                  "Icon9_1": (25, (0, 90), (320, 140)), "Icon9_2": (26, (0, 170), (120, 120))}

k = 0
for item, count in enumerate(PAGES_PER_ITEM, start=1):
    for m in range(1, count + 1):
        page = "Page%02d" % k
        key = "Page%02d_" % k
        under(page, obj(key + "Art", (0, PAGE_ART_Y), PAGE_SIZE,
                        [picture(PAGE_PICTURES.get(k, "room_item%02d" % item), taps=False)]))
        for name, (pk, pos, size) in ICON_STAND_INS.items():
            if pk != k:
                continue
            if name in ICON_RECTS:
                _, x, y, w, h = ICON_RECTS[name]
                under(page, obj(name, (x, y + PAGE_ART_Y), (w, h), [picture("room_" + name.lower(), taps=False)]))
            else:
                under(page, obj(name, pos, size, [picture("plain_white", (0.90, 0.84, 0.66, 0.85), taps=False)]))
        under(page, text3(T.PAGE[k], 42, (0.17, 0.17, 0.20, 1), (820, 130), key + "Text", (0, -180)))
        if k == page_number(1, 2) and k not in PAGE_PICTURES:
            for d, state in enumerate(BOX5_STATES, start=1):
                row, col = divmod(d - 1, 3)
                under(page, obj(key + "Clue%d" % d, (-110 + col * 110, 260 - row * 110), (100, 100),
                                [picture(LOCKS[4]["pictures"][4 * (d - 1) + state], taps=False)]))
        if k == page_number(4, 2) and k not in PAGE_PICTURES:
            under(page, obj(key + "Dots", (0, PAGE_ART_Y), (520, 160), [picture("room_clue_gear", taps=False)]))
        if k in (page_number(1, 2), page_number(4, 2)):
            lock = "Kolbox5Answer" if k == page_number(1, 2) else "Kolbox4Answer"
            under(page, obj(key + "Clue", (0, PAGE_ART_Y), PAGE_SIZE, [{"type": "Clue", "lock": lock}]))
        if m > 1:
            under(page, obj(key + "Prev", (-330, -390), (140, 140),
                            [picture("arrow_left"), button("MoveAboutItems.ITEM%d_%d" % (item, m - 1))]))
        if m < count:
            under(page, obj(key + "Next", (330, -390), (140, 140),
                            [picture("arrow_right"), button("MoveAboutItems.ITEM%d_%d" % (item, m + 1))]))
        under(page, obj(key + "Close", (360, 420), (130, 130), [picture("button_plain"), button("ItemWaku.ITEM_CLOSE"),
                                                                label("\u00d7", 64)]))
        k += 1
assert k == 34

# A tap on no hot spot at all answers with a soft sound of its own.
top(obj("RoomNothing", components=[{"type": "Se_go", "noSE": 33}]))

write("room1/gameplay.json", objects,
      comment="The room's pictures, hot spots, arrows, locks, sequences, clues and item-page contents "
              "(tools/scenegen/gen_room1_play.py; design in room1/ROOM.md).")
