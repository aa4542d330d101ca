"""Where things are in the pictures of the items, pages, dials, interface and screens.

Plain data for the scene generators. Rects are (centre x, centre y, width, height) with the origin at
the picture's centre and y up, in the picture's own units (a page picture is 640 x 520: drawn at
another size, scale the rects by the same factor). Every picture's native size is given, so that a
generator can place it at that size and keep its proportions.
"""
from game_tables import TABLES

# Item icons: item n -> picture; the object sits centred on a rounded paper tile.
ITEM_ICONS = {n: "room_item%02d" % n for n in range(1, 11)}
ITEM_ICON_SIZE = (256, 256)

# Item pages: page k (item n's pages in order, as the game numbers them) -> picture, drawn on paper.
PAGE_PICTURES = {k: "room_page%02d" % k for k in range(TABLES["pageCount"])}
PAGE_SIZE = (640, 520)

# The page pictures that give way: ItemIcon field -> (page k, x, y, w, h) on that page's picture.
ICON_RECTS = {
    "Icon1_1": (0, -155, 118, 242, 212),   # the key tag's front over its painted back
    "Icon2_1": (3, 76, 72, 64, 116),      # the loose end of the cord round the seed bag's neck
    "Icon3_1": (6, 167, 67, 120, 120),    # a glint of light on the screwdriver's blade
    "Icon4_1": (9, 0, 5, 460, 430),       # the green cloth wrapped round the gear
    "Icon6_1": (15, -62, 36, 120, 120),   # a glint of light on the fuse's glass
    "Icon7_1": (18, -216, 6, 160, 160),   # the red ribbon tied through the small key's bow
    "Icon9_1": (25, -32, 130, 100, 100),  # a glint of light at the crystal's point
    "Icon9_2": (26, 0, -5, 180, 180),     # the star that glows inside the crystal in the light
}
ICON_PICTURES = {
    "Icon1_1": "room_icon1_1", "Icon2_1": "room_icon2_1", "Icon3_1": "room_icon3_1", "Icon4_1": "room_icon4_1",
    "Icon6_1": "room_icon6_1", "Icon7_1": "room_icon7_1", "Icon9_1": "room_icon9_1", "Icon9_2": "room_icon9_2",
}

# Dials. Boxes 1 to 4 turn brass digit wheels; the chest's nine dials each show four inlaid symbols.
DIGIT_DIALS = ["dial_digit_%d" % d for d in range(10)]
DIGIT_DIAL_SIZE = (150, 200)
SYMBOL_STATES = ["circle", "triangle", "square", "star"]
SYMBOL_DIALS = {(dial, state): "box5_d%d_%s" % (dial, name)
                for dial in range(1, 10) for state, name in enumerate(SYMBOL_STATES)}
SYMBOL_DIAL_SIZE = (150, 150)
# The chest's dial colours, dial 1 to 9 (the key tag's painted code uses the same ones).
DIAL_COLOURS = ["#b0413e", "#d9822b", "#e6b81f", "#5f8f3e", "#2f8f83", "#3f6fb0", "#6a5ab0", "#9c4f8f", "#7a4e2f"]

# Interface pictures and the size each is drawn for.
INTERFACE = {
    "arrow_left": (110, 170),
    "arrow_right": (110, 170),
    "arrow_down": (170, 120),
    "button_plain": (400, 120),     # stretched to any button: a thin brass edge round a paper face
    "window_plain": (1000, 1380),   # paper in a brass frame; also fine at 900 x 1000 and 900 x 560
    "window_notice": (1000, 120),   # the same frame for one-line notices (a tall frame squashes badly)
    "slot_frame": (200, 150),
    "room_slot": (200, 150),
    "room_look": (130, 130),
    "loading_icon": (128, 128),     # turned as a whole by its component
    "shell_hint_bulb": (90, 120),
    "shell_saved_check": (80, 80),
    "shell_wifi_off": (90, 90),
}

# Screens (1080 x 1920 unless said). TEXT_PLAQUES: the paper plaque each is drawn with, where its
# heading and line of text read in dark ink; the middle of the title is left calm for its buttons.
SCREENS = {
    "splash_logo": "screen_splash_logo",   # 800 x 400, transparent, for the wall-coloured splash
    "title": "screen_title",
    "ending1": "screen_ending1",
    "ending2": "screen_ending2",
    "consent": "screen_consent",
}
SPLASH_LOGO_SIZE = (800, 400)
TEXT_PLAQUES = {
    "screen_title": (0, 490, 940, 340),
    "screen_ending1": (0, 495, 1052, 430),
    "screen_ending2": (0, 495, 1052, 430),
}
