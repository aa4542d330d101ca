"""Writes the room's gameplay layer, room1/gameplay.json: the furniture of every view with its hot
spots, the arrows between views, the five dial locks, the two timed sequences, the pictures that
give way, and the item pages' pictures, clues and controls. It also writes the room's placeholder
art under assets/art/room/ (item icons, the look control, the nine-dial lock's 36 symbols).

Every object is placed under an object of the base layer (gen_room1_base.py) by naming it as its
parent. Hot spots are invisible buttons named V<view>_<Thing>, drawn over a placeholder picture
V<view>_<Thing>Art; the play scripts tap them by these names. The layout is described in
assets/scenes/room1/ROOM.md.
"""
import os

from scene import ROOT, obj, picture, label, button, write

ART = os.path.join(ROOT, "assets", "art", "room")

# ---------------------------------------------------------------- art

ITEMS = {
    1: ("brass key", "#D9A441"),
    2: ("bag of seeds", "#8DB580"),
    3: ("screwdriver", "#D95B43"),
    4: ("gear wheel", "#8C8C99"),
    5: ("crank handle", "#6A7FDB"),
    6: ("glass fuse", "#E0C27A"),
    7: ("small silver key", "#B8C4CC"),
    8: ("weight", "#5E5A66"),
    9: ("blue crystal", "#4FA3D9"),
    10: ("music roll", "#E8DCC0"),
}

INK = "#2B3A4A"


def item_svg(n, colour):
    shapes = {
        1: '<circle cx="30" cy="50" r="16" fill="none" stroke="{c}" stroke-width="9"/>'
           '<rect x="44" y="45" width="44" height="10" fill="{c}"/><rect x="72" y="55" width="8" height="14" fill="{c}"/>'
           '<rect x="84" y="55" width="6" height="10" fill="{c}"/>',
        2: '<path d="M26 34 Q50 18 74 34 L80 82 Q50 92 20 82 Z" fill="{c}" stroke="{i}" stroke-width="4"/>'
           '<circle cx="42" cy="60" r="4" fill="{i}"/><circle cx="56" cy="68" r="4" fill="{i}"/>',
        3: '<rect x="16" y="40" width="34" height="20" rx="8" fill="{c}" stroke="{i}" stroke-width="4"/>'
           '<rect x="50" y="46" width="38" height="8" fill="#A9B4BD" stroke="{i}" stroke-width="3"/>',
        4: '<circle cx="50" cy="50" r="28" fill="none" stroke="{c}" stroke-width="16" stroke-dasharray="11 6"/>'
           '<circle cx="50" cy="50" r="20" fill="{c}" stroke="{i}" stroke-width="4"/><circle cx="50" cy="50" r="6" fill="{i}"/>',
        5: '<path d="M24 76 L24 30 L70 30" fill="none" stroke="{c}" stroke-width="12" stroke-linecap="round"/>'
           '<rect x="64" y="20" width="20" height="22" rx="5" fill="{i}"/>',
        6: '<rect x="28" y="38" width="44" height="24" rx="10" fill="{c}" fill-opacity="0.7" stroke="{i}" stroke-width="4"/>'
           '<rect x="14" y="40" width="14" height="20" fill="#A9B4BD" stroke="{i}" stroke-width="3"/>'
           '<rect x="72" y="40" width="14" height="20" fill="#A9B4BD" stroke="{i}" stroke-width="3"/>',
        7: '<circle cx="34" cy="50" r="11" fill="none" stroke="{c}" stroke-width="7"/>'
           '<rect x="44" y="46" width="36" height="8" fill="{c}"/><rect x="68" y="54" width="6" height="10" fill="{c}"/>',
        8: '<path d="M30 36 L70 36 L82 82 L18 82 Z" fill="{c}" stroke="{i}" stroke-width="4"/>'
           '<circle cx="50" cy="26" r="9" fill="none" stroke="{i}" stroke-width="5"/>',
        9: '<path d="M50 14 L76 44 L50 88 L24 44 Z" fill="{c}" stroke="{i}" stroke-width="4"/>'
           '<path d="M24 44 L76 44 M50 14 L40 44 L50 88 L60 44 Z" fill="none" stroke="{i}" stroke-width="2"/>',
        10: '<rect x="20" y="30" width="60" height="40" fill="{c}" stroke="{i}" stroke-width="4"/>'
            '<circle cx="20" cy="50" r="12" fill="{c}" stroke="{i}" stroke-width="4"/>'
            '<path d="M34 42 h8 M48 52 h12 M36 60 h6 M64 40 h8" stroke="{i}" stroke-width="4"/>',
    }
    body = shapes[n].format(c=colour, i=INK)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">\n'
            '  <rect x="3" y="3" width="94" height="94" rx="14" fill="#F4EFE6"/>\n  %s\n</svg>\n' % body)


LOOK_SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
            '  <circle cx="32" cy="32" r="30" fill="#F4EFE6" stroke="%s" stroke-width="4"/>\n'
            '  <circle cx="28" cy="28" r="12" fill="none" stroke="%s" stroke-width="5"/>\n'
            '  <path d="M37 37 L48 48" stroke="%s" stroke-width="7" stroke-linecap="round"/>\n</svg>\n' % (INK, INK, INK))

# The nine-dial lock: each dial has its own colour; its four states are a circle, a triangle, a square
# and a star.
DIAL_COLOURS = ["#D95B43", "#E09F3E", "#C9B52B", "#7BAE4F", "#3E9E8E", "#4F86C6", "#6A5ACD", "#A85CA8", "#C2577A"]
STATE_NAMES = ["circle", "triangle", "square", "star"]
STATE_SHAPES = [
    '<circle cx="60" cy="86" r="32" fill="{c}" stroke="{i}" stroke-width="5"/>',
    '<path d="M60 48 L96 116 L24 116 Z" fill="{c}" stroke="{i}" stroke-width="5" stroke-linejoin="round"/>',
    '<rect x="28" y="54" width="64" height="64" fill="{c}" stroke="{i}" stroke-width="5"/>',
    '<path d="M60 46 L70 74 L100 75 L76 93 L85 122 L60 105 L35 122 L44 93 L20 75 L50 74 Z" fill="{c}" '
    'stroke="{i}" stroke-width="5" stroke-linejoin="round"/>',
]


def symbol_name(dial, state):
    return "box5_d%d_%s" % (dial, STATE_NAMES[state])


def symbol_svg(dial, state):
    colour = DIAL_COLOURS[dial - 1]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="160" viewBox="0 0 120 160">\n'
            '  <rect x="4" y="4" width="112" height="152" rx="14" fill="#F4EFE6" stroke="%s" stroke-width="6"/>\n'
            '  <text x="60" y="34" text-anchor="middle" font-family="Noto Sans CJK JP" font-weight="bold" '
            'font-size="24" fill="%s">%d</text>\n  %s\n</svg>\n'
            % (colour, INK, dial, STATE_SHAPES[state].format(c=colour, i=INK)))


def write_art():
    os.makedirs(ART, exist_ok=True)
    files = {"room_look.svg": LOOK_SVG}
    for n, (_, colour) in ITEMS.items():
        files["room_item%02d.svg" % n] = item_svg(n, colour)
    for d in range(1, 10):
        for s in range(4):
            files[symbol_name(d, s) + ".svg"] = symbol_svg(d, s)
    for name, text in files.items():
        with open(os.path.join(ART, name), "w", encoding="utf-8") as f:
            f.write(text)
    print("wrote %d pictures in %s" % (len(files), os.path.relpath(ART, ROOT)))


# ---------------------------------------------------------------- scene helpers

objects = []  # top-level objects of gameplay.json, each placed under a base object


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


WOOD = (0.55, 0.40, 0.28, 1)
METAL = (0.55, 0.60, 0.66, 1)
PAPER = (0.93, 0.90, 0.82, 1)
DARK = (0.25, 0.27, 0.32, 1)
GLOW = (0.95, 0.80, 0.35, 1)
GREEN = (0.45, 0.62, 0.42, 1)

# A 3 x 3 grid of places inside a view (local coordinates; a view is 1080 x 1160).
GRID = {"A": (-270, 250), "B": (0, 250), "C": (270, 250),
        "D": (-270, -20), "E": (0, -20), "F": (270, -20),
        "G": (-270, -290), "H": (0, -290), "I": (270, -290)}
CELL = (240, 220)


def place(p):
    return GRID[p] if isinstance(p, str) else p


def title(n, text):
    under(view_obj(n), obj(vname(n, "Title"), (0, 460), (900, 70), [label(text, 40)]))


def prop(n, key, p, text, tint=WOOD, size=CELL):
    under(view_obj(n), obj(vname(n, key + "Art"), place(p), size,
                           [picture("plain_white", tint, taps=False), label(text, 30)]))


def spot(n, key, op, p, size=CELL):
    """An invisible hot spot bound to one operation."""
    under(view_obj(n), obj(vname(n, key), place(p), size, [button(op)]))


def thing(n, key, op, p, text, tint=WOOD, size=CELL):
    prop(n, key, p, text, tint, size)
    spot(n, key, op, p, size)


def note(n, key, p, text, size=(700, 90), font=44):
    under(view_obj(n), obj(vname(n, key), place(p), size, [label(text, font)]))


def stage(view):
    return "Moves.STAGE%03d" % view


def arrows(n, left=None, right=None, back=None):
    if left:
        under(view_obj(n), obj(vname(n, "Left"), (-475, 0), (90, 150), [picture("arrow_left"), button(stage(left))]))
    if right:
        under(view_obj(n), obj(vname(n, "Right"), (475, 0), (90, 150), [picture("arrow_right"), button(stage(right))]))
    if back:
        under(view_obj(n), obj(vname(n, "Back"), (0, -515), (150, 90), [picture("arrow_down"), button(stage(back))]))


def kesi(n, number, p, size, text, tint=DARK):
    """A picture that gives way once its flag is set (ImageDel)."""
    under(view_obj(n), obj("Kesi%d" % number, place(p), size, [picture("plain_white", tint, taps=False), label(text, 26,
                                                                                                         (1, 1, 1, 1))]))


# ---------------------------------------------------------------- the four walls

NORTH, EAST, SOUTH, WEST = 1, 5, 6, 7

title(NORTH, "North wall")
thing(NORTH, "Cabinet", "Moves.Idou02kol", "D", "Cabinet", WOOD, (260, 300))
thing(NORTH, "TopShelf", "Moves.Idou09kol", "B", "Top shelf")
thing(NORTH, "Shelf", "Moves.Idou05kol", "F", "Shelf with a box", WOOD)
thing(NORTH, "Drawers", "Moves.Idou04kol", "G", "Chest of drawers")
thing(NORTH, "SmallSafe", stage(99), "I", "Small safe", METAL)
kesi(NORTH, 2, (-270, -40), (200, 200), "closed doors", WOOD)
kesi(NORTH, 1, (-270, 25), (90, 90), "plate", METAL)
arrows(NORTH, left=WEST, right=EAST)

title(EAST, "East wall")
thing(EAST, "Painting", stage(8), "A", "Painting", PAPER)
thing(EAST, "JewelBox", stage(15), "B", "Jewel box", GLOW)
thing(EAST, "Bookcase", stage(10), "C", "Bookcase")
thing(EAST, "Box1", stage(17), "D", "Box with 4 dials", METAL)
thing(EAST, "Desk", stage(31), "E", "Desk")
thing(EAST, "Box2", stage(27), "F", "Case with 4 dials", METAL)
thing(EAST, "Plant", "Moves.Idou08kol", "H", "Potted plant", GREEN)
arrows(EAST, left=NORTH, right=SOUTH)

title(SOUTH, "South wall")
thing(SOUTH, "Mechanism", "Moves.Idou20kol", "A", "Door mechanism", METAL)
thing(SOUTH, "BirdCage", stage(12), "C", "Bird cage", METAL)
thing(SOUTH, "Door", stage(53), "E", "Door", WOOD, (260, 300))
thing(SOUTH, "Vase", "Moves.Idou21kol", "G", "Vase", PAPER)
thing(SOUTH, "MusicBox", "Moves.Idou17kol", "H", "Music box", GLOW)
thing(SOUTH, "Box5", stage(90), "I", "Chest with 9 dials", METAL)
kesi(SOUTH, 7, (0, -350), (200, 60), "silent")
arrows(SOUTH, left=EAST, right=WEST)

title(WEST, "West wall")
thing(WEST, "Cupboard", "Moves.Idou06kol", "A", "Cupboard")
thing(WEST, "Machine", "Moves.Idou11kol", "B", "Machine", METAL)
thing(WEST, "Pedestal", "Moves.Idou12kol", "C", "Pedestal", PAPER)
thing(WEST, "Alcove", stage(9), "E", "Alcove", DARK, (260, 240))
thing(WEST, "Safe", "Moves.Idou19kol", "G", "Safe with 4 dials", METAL)
thing(WEST, "Fireplace", stage(11), "I", "Fireplace", WOOD)
kesi(WEST, 3, (-60, 330), (80, 50), "lamp off")
kesi(WEST, 5, (0, 200), (200, 60), "shutter")
kesi(WEST, 10, (0, -20), (220, 200), "curtain", (0.50, 0.20, 0.25, 1))
arrows(WEST, left=SOUTH, right=NORTH)

# ---------------------------------------------------------------- north wall: place A, drawer, box 3

title(2, "Cabinet: a plate with a slot covers the lock")
thing(2, "Plate", "Moves.Item3use1kol", "E", "Screwed plate", METAL)
arrows(2, back=NORTH)
title(3, "Cabinet: the plate is off")
thing(3, "Handle", "Moves.Idou01kol", "E", "Handle", METAL)
arrows(3, back=NORTH)
title(4, "Cabinet: open")
note(4, "Clue", "B", "Five marks inside the door:")
note(4, "ClueCode", "E", "4  2  2  4  4", font=90, size=(800, 140))
arrows(4, back=NORTH)

title(32, "Drawer: a screwdriver lies inside")
thing(32, "Screwdriver", "Moves.Item3get1kol", "E", "Screwdriver", (0.85, 0.36, 0.26, 1))
arrows(32, back=NORTH)
title(39, "Drawer: empty")
thing(39, "FalseBottom", "Moves.Item1use4merl", "H", "False bottom")
arrows(39, back=NORTH)
title(37, "Drawer")
arrows(37, back=NORTH)

title(63, "Top shelf: a bag of seeds")
thing(63, "Seeds", "Moves.Item2get1kol", "E", "Bag of seeds", GREEN)
arrows(63, back=NORTH)
title(64, "Top shelf: empty")
arrows(64, back=NORTH)

title(99, "Small safe with a keyhole")
thing(99, "Keyhole", "Moves.Item1use3dask", "E", "Keyhole", METAL)
arrows(99, back=NORTH)
title(100, "Small safe: open and empty")
arrows(100, back=NORTH)

# ---------------------------------------------------------------- east wall

title(8, "Painting")
note(8, "Clue", "B", "Four birds on a wire, numbered:")
note(8, "ClueCode", "E", "4  6  5  1", font=90, size=(800, 140))
arrows(8, back=EAST)

title(10, "Bookcase")
thing(10, "Gap", "Moves.Item2use3merl", "A", "Gap between books")
thing(10, "Hook", "Moves.Item3use2dask", "C", "Loose hook", METAL)
thing(10, "Lamp", "Moves.Item6use2dask", "E", "Reading lamp", GLOW)
thing(10, "Globe", "Moves.Item7use2dask", "G", "Globe", PAPER)
thing(10, "Gramophone", "Moves.Item10use2dask", "I", "Gramophone", METAL)
arrows(10, back=EAST)
title(106, "Bookcase: the seeds fell behind the books")
arrows(106, back=10)
title(109, "Bookcase: the hook came loose")
thing(109, "Screwdriver", "Moves.Item3get2dask", "E", "Screwdriver in the hook", METAL)
arrows(109, back=10)
title(113, "Bookcase: the lamp lights up")
thing(113, "Fuse", "Moves.Item6get2dask", "E", "Fuse in the lamp", GLOW)
arrows(113, back=10)
title(96, "Bookcase: the lamp is dark again")
arrows(96, back=10)

title(15, "Jewel box with a keyhole")
thing(15, "Keyhole", "Moves.Item1use2kol", "E", "Keyhole", GLOW)
arrows(15, back=EAST)
title(16, "Jewel box: open and empty")
arrows(16, back=EAST)

title(31, "Desk")
thing(31, "LRbox", "Moves.LRboxdask", "E", "Box with two lids", WOOD, (320, 240))
kesi(31, 6, (0, 120), (180, 50), "lamp off")
arrows(31, back=EAST)
title(30, "The box with two lids stays shut")
arrows(30, back=31)
title(36, "The box with two lids is open")
thing(36, "Roll", "Moves.Item10get2dask", "E", "Paper inside", PAPER)
arrows(36, back=31)
title(21, "Basket")
arrows(21, back=EAST)

title(54, "Potted plant: a fuse among the leaves")
thing(54, "Fuse", "Moves.Item6get1kol", "E", "Glass fuse", GLOW)
arrows(54, back=EAST)
title(55, "Potted plant")
arrows(55, back=EAST)

# ---------------------------------------------------------------- south wall

title(53, "Door: locked")
thing(53, "Lock", "Moves.Item1use1kol", "E", "Door lock", METAL)
arrows(53, back=SOUTH)
title(52, "Door: unlocked")
thing(52, "Exit", "Moves.GameEnding1", "E", "Step outside", GLOW, (320, 300))
arrows(52, back=SOUTH)

title(84, "Door mechanism: an empty axle")
thing(84, "Axle", "Moves.Item4use1kol", "E", "Empty axle", METAL)
arrows(84, back=SOUTH)
title(85, "Door mechanism: the gear sits on its axle")
thing(85, "Socket", "Moves.Item5use1kol", "E", "Gear (crank socket)", METAL)
arrows(85, back=SOUTH)
title(86, "Door mechanism: a key dropped out")
thing(86, "Key", "Moves.Item1get1kol", "E", "Brass key", GLOW)
arrows(86, back=SOUTH)
title(87, "Door mechanism: turning")
thing(87, "Tray", "Moves.Item2use2dask", "H", "Feed tray")
arrows(87, back=SOUTH)
title(88, "Door mechanism: the tray is full")
thing(88, "Seeds", "Moves.Item2get2dask", "E", "Seeds in the tray", GREEN)
arrows(88, back=SOUTH)

title(91, "Vase: something glints inside")
thing(91, "SmallKey", "Moves.Item7get1kol", "E", "Small silver key", METAL)
arrows(91, back=SOUTH)
title(94, "Vase: empty")
thing(94, "Bottom", "Moves.Item7get3suv", "G", "Vase bottom", PAPER)
thing(94, "Catch", "Moves.Item1get2dask", "I", "Hidden catch", METAL)
arrows(94, back=SOUTH)
title(92, "Vase: the catch opened a slot")
arrows(92, back=SOUTH)

title(90, "Chest with nine dials")
arrows(90, back=SOUTH)
title(93, "The chest opens onto a passage")
thing(93, "Passage", "Moves.GameEnding2", "E", "Crawl through", DARK, (320, 300))
arrows(93, back=SOUTH)

title(12, "Bird cage: a hungry bird")
thing(12, "Bird", "Moves.Item2use1kol", "E", "Bird", GREEN)
arrows(12, back=SOUTH)
title(13, "Bird cage: the bird dropped a music roll")
thing(13, "Roll", "Moves.Item10get1kol", "E", "Music roll", PAPER)
arrows(13, back=SOUTH)
title(14, "Bird cage: the bird is asleep")
arrows(14, back=SOUTH)

title(69, "Music box: its roll is missing")
thing(69, "Slot", "Moves.Item10use1kol", "E", "Roll holder", GLOW)
arrows(69, back=SOUTH)
title(70, "Music box: playing")
arrows(70, back=SOUTH)

# ---------------------------------------------------------------- west wall

title(46, "Cupboard: locked")
thing(46, "Keyhole", "Moves.Item7use1kol", "E", "Small keyhole", METAL)
arrows(46, back=WEST)
title(48, "Cupboard: unlocked")
thing(48, "Inside", "Moves.Idou07kol", "E", "Look inside")
arrows(48, back=WEST)
title(49, "Cupboard: a crystal inside")
thing(49, "Crystal", "Moves.Item9get1kol", "E", "Blue crystal", (0.31, 0.64, 0.85, 1))
arrows(49, back=WEST)
title(50, "Cupboard: empty")
thing(50, "Key", "Moves.Item7get2dask", "G", "Key in the lock", METAL)
thing(50, "Peg", "Moves.Item8use2merl", "I", "Peg", WOOD)
arrows(50, back=WEST)

title(60, "Machine: its fuse is missing")
thing(60, "Socket", "Moves.Item6use1kol", "D", "Fuse socket", METAL)
thing(60, "Lever", "Moves.Idou10kol", "F", "Lever", METAL)
arrows(60, back=WEST)
title(61, "Machine: humming")
thing(61, "Lever", "Moves.Idou10kol", "F", "Lever", METAL)
arrows(61, back=WEST)
title(62, "Machine: done")
thing(62, "Tray", "Moves.Item4use2dask", "D", "Small tray", METAL)
thing(62, "Lever", "Moves.Idou10kol", "F", "Lever", METAL)
arrows(62, back=WEST)
title(66, "Machine: the tiles are about to turn")
for b in range(1, 12):
    row, col = divmod(b - 1, 6)
    under(view_obj(66), obj("Seq1Bed%02d" % b, (-375 + col * 150, 200 - row * 170), (130, 150),
                            [picture("plain_white", (0.75, 0.55, 0.30, 1), taps=False), label(str(b), 36)]))
thing(66, "Start", "KolAnime1.Anime1", "H", "Pull the cord", GLOW)
arrows(66, back=WEST)
title(65, "Machine: all tiles have turned")
arrows(65, back=WEST)

title(67, "Pedestal: an empty cup on top")
thing(67, "Cup", "Moves.Item9use1kol", "E", "Empty cup", PAPER)
arrows(67, back=WEST)
title(68, "Pedestal: the crystal glows in its cup")
thing(68, "Crystal", "Moves.Item9get2kol", "E", "Crystal in the cup", (0.31, 0.64, 0.85, 1))
arrows(68, back=WEST)

title(80, "Safe with four dials")
arrows(80, back=WEST)
title(81, "Safe: open")
thing(81, "Crank", "Moves.Item5get1kol", "E", "Crank handle", (0.42, 0.50, 0.86, 1))
arrows(81, back=WEST)
title(82, "Safe: empty")
arrows(82, back=WEST)

title(11, "Fireplace")
thing(11, "Ashes", "Moves.Item1get3merl", "A", "Ashes")
thing(11, "Grate", "Moves.Item4get2dask", "C", "Grate", METAL)
thing(11, "Mantel", "Moves.Item5get2merl", "D", "Mantel shelf")
thing(11, "Poker", "Moves.Item10get3dask", "F", "Poker stand", METAL)
thing(11, "Chimney", "Moves.Item10use3dask", "G", "Chimney", DARK)
thing(11, "Bellows", "Moves.Item10use4dask", "I", "Bellows")
arrows(11, back=WEST)
title(51, "Fireplace: the mantel shelf tipped over")
arrows(51, back=11)

title(9, "Alcove: a clockwork with three stands")
thing(9, "Clockwork", "Moves.Idou16kol", "A", "Clockwork", METAL)
thing(9, "LeftStand", "Moves.Idou13kol", "D", "Left stand", PAPER)
thing(9, "Dial", "Moves.Idou14kol", "E", "Big dial", GLOW)
thing(9, "RightStand", "Moves.Idou15kol", "F", "Right stand", PAPER)
thing(9, "Floor", "Moves.Idou18kol", "H", "Floor panel", WOOD)
kesi(9, 4, (270, 250), (160, 60), "lamp off")
kesi(9, 8, (-270, 330), (200, 50), "stopped")
kesi(9, 9, (0, -290), (200, 160), "closed panel", (0.40, 0.30, 0.22, 1))
arrows(9, back=WEST)

title(71, "Clockwork: its weight is missing")
thing(71, "Hook", "Moves.Item8use1kol", "E", "Weight hook", METAL)
arrows(71, back=9)
title(74, "Clockwork: ticking")
thing(74, "Weight", "Moves.Item8get3suv", "H", "Weight", DARK)
arrows(74, back=9)
title(72, "Left stand: an empty holder")
thing(72, "Holder", "Moves.Item9use2kol", "E", "Holder", PAPER)
arrows(72, back=9)
title(73, "Left stand: the crystal sits in the holder")
arrows(73, back=9)
title(76, "Right stand: an empty holder")
thing(76, "Holder", "Moves.Item9use3kol", "E", "Holder", PAPER)
arrows(76, back=9)
title(77, "Right stand: the crystal sits in the holder")
arrows(77, back=9)
title(75, "Big dial: the bars are about to drop")
for b in range(1, 8):
    under(view_obj(75), obj("Seq2Bed%02d" % b, (-390 + (b - 1) * 130, 150), (110, 300),
                            [picture("plain_white", (0.40, 0.45, 0.55, 1), taps=False), label(str(b), 36)]))
thing(75, "Start", "KolAnime2.Anime1", "H", "Press the dial", GLOW)
arrows(75, back=9)
title(57, "Floor panel: a gear lies in the opening")
thing(57, "Gear", "Moves.Item4get1kol", "E", "Gear wheel", METAL)
arrows(57, back=9)
title(58, "Floor panel: nothing there")
arrows(58, back=9)

# ---------------------------------------------------------------- the dial locks

# Boxes 1 to 4 show digits; box 5 shows each dial's own four symbols.
DIGITS = ["dial_digit_%d" % d for d in range(10)]
SYMBOLS = [symbol_name(d, s) for d in range(1, 10) for s in range(4)]
assert len(SYMBOLS) == 36

LOCKS = [
    # component, view of its dials, dials, boxPicture, the picture each dial shows at its first value
    ("Kolbox1Answer", 17, 4, DIGITS, [0] * 4),
    ("Kolbox2Answer", 27, 4, DIGITS, [0] * 4),
    ("Kolbox3Answer", 40, 5, DIGITS[:5], [0] * 5),
    ("Kolbox4Answer", 80, 4, DIGITS, [0] * 4),
    ("Kolbox5Answer", 90, 9, SYMBOLS, [4 * d for d in range(9)]),
]


def dial_place(count, i):
    if count <= 5:
        step = 190
        return (-(count - 1) * step / 2 + i * step, 80), (150, 200)
    row, col = divmod(i, 3)
    return (-200 + col * 200, 250 - row * 200), (130, 170)


for box, (comp, n, count, pictures, firsts) in enumerate(LOCKS, start=1):
    names = []
    for i in range(count):
        pos, size = dial_place(count, i)
        name = vname(n, "Dial%d" % (i + 1))
        names.append(name)
        under(view_obj(n), obj(name, pos, size, [picture(pictures[firsts[i]]), button("%s.PushBotton%d" % (comp, i + 1))]))
    answer_y = -160 if count <= 5 else -250
    under(view_obj(n), obj(vname(n, "Answer"), (0, answer_y), (300, 110),
                           [picture("button_plain"), button(comp + ".AnswerButton"), label("Open", 44)]))
    top(obj("Box%dLock" % box, (0, 0), (10, 10),
            [{"type": comp, "PanelRooms": "PanelRooms", "boxButton": names, "boxPicture": pictures}]))

# Box 1 also opens from its lid once solved; its keyhole and fuse slot are side spots.
thing(17, "Lid", "Moves.Idou03kol", (0, 330), "Lid", WOOD, (500, 110))
thing(17, "Keyhole", "Moves.Item9get3suv", (-300, -330), "Crystal slot", METAL, (200, 120))
thing(17, "FuseSlot", "Moves.Item6use3suv", (300, -330), "Fuse slot", METAL, (200, 120))
arrows(17, back=EAST)
title(17, "Box with four dials")
title(18, "Box: open, a note inside")
title(25, "Box: open")
for n in (18, 25):
    note(n, "Clue", "B", "The note reads:")
    note(n, "ClueCode", "E", "2  6  1  0", font=90, size=(800, 140))
    arrows(n, back=EAST)
title(27, "Case with four dials")
arrows(27, back=EAST)
title(28, "Case: open, a hook inside")
thing(28, "Hook", "Moves.Item8get2suv", "H", "Hook", METAL)
arrows(28, back=EAST)
title(29, "Case: the hook holds the weight")
arrows(29, back=EAST)
title(40, "Box with five dials")
title(41, "Box: open, a weight inside")
thing(41, "Weight", "Moves.Item8get1kol", "E", "Weight", DARK)
arrows(41, back=NORTH)
title(42, "Box: empty")
arrows(42, back=NORTH)
thing(90, "Gap", "Moves.Item5use2suv", (330, -380), "Gap under the lid", DARK, (200, 110))

# ---------------------------------------------------------------- the timed sequences

top(obj("SequenceOne", (0, 0), (10, 10), [dict(
    {"type": "KolAnime1", "PanelRooms": "PanelRooms"}, **{"bed%d" % b: "Seq1Bed%02d" % b for b in range(1, 12)})]))
top(obj("SequenceTwo", (0, 0), (10, 10), [dict(
    {"type": "KolAnime2", "PanelRooms": "PanelRooms"}, **{"bed%d" % b: "Seq2Bed%02d" % b for b in range(1, 8)})]))

# ---------------------------------------------------------------- the pictures that give way

top(obj("RoomPictures", (0, 0), (10, 10), [
    {"type": "ImageDel", **{"Kesi%d" % k: "Kesi%d" % k for k in range(1, 11)}},
    {"type": "ItemIcon", **{f: f for f in ["Icon1_1", "Icon2_1", "Icon3_1", "Icon4_1", "Icon6_1", "Icon7_1", "Icon9_1",
                                            "Icon9_2"]}},
]))

# ---------------------------------------------------------------- the item pages

PAGES_PER_ITEM = [3, 3, 3, 3, 3, 3, 3, 4, 4, 5]

PAGE_TEXT = {
    (1, 1): "A heavy brass key with a paper tag.",
    (1, 2): "Symbols are drawn on the tag:",
    (1, 3): "The bit is cut in a strange pattern.",
    (2, 1): "A small bag of bird seed, with a price label.",
    (2, 2): "The seeds smell of sunflowers.",
    (3, 1): "A screwdriver with a red handle, in a paper sleeve.",
    (3, 2): "Its tip fits a slotted screw.",
    (4, 1): "A gear wheel, wrapped in cloth.",
    (4, 2): "Numbers are engraved on its back:",
    (6, 1): "A glass fuse with a warning sticker.",
    (6, 2): "The wire inside is intact.",
    (7, 1): "A small silver key on a ribbon.",
    (8, 1): "An iron weight with a ring.",
    (8, 2): "It is heavier than it looks.",
    (9, 1): "A blue crystal in a velvet pouch.",
    (9, 2): "A faint star shines inside it.",
    (10, 1): "A paper roll full of punched holes.",
    (10, 4): "The holes form a tune.",
}

# Pictures on pages that give way (ItemIcon): page (item, page) -> (object, text).
PAGE_PICTURES = {
    (1, 1): ("Icon1_1", "paper tag"), (2, 1): ("Icon2_1", "price label"), (3, 1): ("Icon3_1", "paper sleeve"),
    (4, 1): ("Icon4_1", "cloth"), (6, 1): ("Icon6_1", "sticker"), (7, 1): ("Icon7_1", "ribbon"),
    (9, 1): ("Icon9_1", "pouch"), (9, 2): ("Icon9_2", "star"),
}

# The nine-dial lock's answer, one state per dial.
BOX5_STATES = [1, 2, 3, 2, 2, 0, 1, 1, 3]

k = 0
for item, count in enumerate(PAGES_PER_ITEM, start=1):
    for m in range(1, count + 1):
        page = "Page%02d" % k
        key = "Page%02d_" % k
        under(page, obj(key + "Art", (0, 170), (300, 300), [picture("room_item%02d" % item, taps=False)]))
        if (item, m) in PAGE_PICTURES:
            name, text = PAGE_PICTURES[(item, m)]
            under(page, obj(name, (130, 60), (170, 70), [picture("plain_white", (0.93, 0.86, 0.62, 1), taps=False),
                                                         label(text, 28)]))
        under(page, obj(key + "Text", (0, -40), (820, 70), [label(PAGE_TEXT.get((item, m), ITEMS[item][0].capitalize()
                                                                                + ", page %d." % m), 36)]))
        if (item, m) == (4, 2):
            under(page, obj(key + "Clue", (0, -170), (800, 140), [label("9  5  2  3", 90)]))
        if (item, m) == (1, 2):
            for d, state in enumerate(BOX5_STATES, start=1):
                under(page, obj(key + "Clue%d" % d, (-360 + (d - 1) * 90, -190), (80, 107),
                                [picture(symbol_name(d, state), taps=False)]))
        if m > 1:
            under(page, obj(key + "Prev", (-360, -420), (110, 110),
                            [picture("arrow_left"), button("MoveAboutItems.ITEM%d_%d" % (item, m - 1))]))
        if m < count:
            under(page, obj(key + "Next", (360, -420), (110, 110),
                            [picture("arrow_right"), button("MoveAboutItems.ITEM%d_%d" % (item, m + 1))]))
        under(page, obj(key + "Close", (395, 445), (90, 90), [picture("button_plain"), button("ItemWaku.ITEM_CLOSE"),
                                                              label("X", 44)]))
        k += 1
assert k == 34

write_art()
write("room1/gameplay.json", objects,
      comment="The room's furniture, hot spots, arrows, locks, sequences and item-page contents "
              "(tools/scenegen/gen_room1_play.py; layout in room1/ROOM.md).")
