"""Writes the room's gameplay layer, room1/gameplay.json: the picture and hot spots of every view,
the arrows between views, the five dial locks, the two timed sequences, the pictures that give way,
the lock clues, and the item pages' pictures, texts and controls. The design is
assets/scenes/room1/ROOM.md; the texts are in room_texts.py.

Every object is placed under an object of the base layer (gen_room1_base.py) by naming it as its
parent. Hot spots are invisible buttons named V<view>_<Thing> over the things drawn in the view's
picture; the play scripts tap them by these names. Where each thing lies comes with the drawings,
in the modules art_<wall>.py (views) and art_items.py (pages).
"""
from scene import obj, picture, button, label, localized, write
from flag_names import condition
from room_art import ART, PAGE_ART
import room_captions
from game_tables import TABLES
from room_layout import ARROW_BACK, ARROW_LEFT, ARROW_RIGHT, LOCKS, PAGES_PER_ITEM, SEQUENCES
import room_texts as T

NORTH, EAST, SOUTH, WEST = 1, 5, 6, 7

# The arrows of the walls: (left, right).
TURNS = {NORTH: (WEST, EAST), EAST: (NORTH, SOUTH), SOUTH: (EAST, WEST), WEST: (SOUTH, NORTH)}

# Where each close-up's Back control leads: its wall, or the close-up it was entered from.
BACK = {}
for wall, views in {NORTH: [2, 3, 4, 63, 64, 40, 41, 42],
                    # An opened box's views lead back to the wall, never to its dials.
                    EAST: [8, 17, 27, 31, 54, 55, 18, 25, 28],
                    25: [91, 94],
                    28: [32, 39],
                    31: [30, 36],
                    SOUTH: [53, 52, 84, 85, 86, 87, 13, 14, 69, 70, 90, 93],
                    WEST: [46, 48, 49, 50, 60, 61, 62, 66, 65, 67, 68, 9, 80, 81, 82],
                    9: [71, 74, 72, 73, 75, 57, 58]}.items():
    for view in views:
        BACK[view] = wall

# The hot spots, view by view: (spot, operation[, condition]). A use needs the item selected; a
# refusal is the rule's own answer (a sound) with a caption of room_captions.py. A spot with a
# condition (flag names, "!" for clear, or a lock opened since the room loaded), or a list of
# conditions any of which may hold, is there only while it holds: a wall routes its tap by the saved
# flags and the locks opened, so an opened box opens to its open view, never to its dials; such a
# spot lies where the art puts the spot it stands in for (the name before "Open").
SPOTS = {
    NORTH: [("Cabinet", "Moves.Idou02kol"), ("TopShelf", "Moves.Idou09kol"),
            ("Shelf", "Moves.Idou05kol", [["!Kolbox3Answer.opened"], ["Item8Taken"]]),
            ("ShelfOpen", "Moves.STAGE041", ["Kolbox3Answer.opened", "!Item8Taken"])],
    2: [("Plate", "Moves.Item3use1kol")],
    3: [("Handle", "Moves.Idou01kol")],
    63: [("Seeds", "Moves.Item2get1kol")],
    41: [("Weight", "Moves.Item8get1kol")],
    EAST: [("Painting", "Moves.STAGE008"), ("Box1", "Moves.STAGE017", ["!Box1Open"]),
           ("Box1Open", "Moves.Idou03kol", ["Box1Open"]), ("Desk", "Moves.STAGE031"),
           ("Box2", "Moves.STAGE027", ["!Item3Taken", "!Kolbox2Answer.opened"]),
           ("Box2Open", "Moves.STAGE028", [["Item3Taken"], ["Kolbox2Answer.opened"]]),
           ("Plant", "Moves.Idou08kol")],
    17: [("Lid", "Moves.Idou03kol")],
    18: [("Compartment", "Moves.Idou21kol")],
    25: [("Compartment", "Moves.Idou21kol")],
    91: [("SmallKey", "Moves.Item7get1kol")],
    28: [("Drawer", "Moves.Idou04kol")],
    32: [("Screwdriver", "Moves.Item3get1kol")],
    31: [("TwoLidBox", "Moves.LRboxdask")],
    54: [("Fuse", "Moves.Item6get1kol")],
    SOUTH: [("Mechanism", "Moves.Idou20kol"), ("BirdCage", "Moves.Item2use1kol"), ("Door", "Moves.STAGE053"),
            ("MusicBox", "Moves.Idou17kol"), ("Chest", "Moves.STAGE090", ["!Kolbox5Answer.opened"]),
            ("ChestOpen", "Moves.STAGE093", ["Kolbox5Answer.opened"])],
    53: [("Lock", "Moves.Item1use1kol")],
    52: [("Exit", "Moves.GameEnding1")],
    84: [("Axle", "Moves.Item4use1kol")],
    85: [("Gear", "Moves.Item5use1kol")],
    86: [("Key", "Moves.Item1get1kol")],
    13: [("Roll", "Moves.Item10get1kol")],
    69: [("Holder", "Moves.Item10use1kol"), ("Disc", "Moves.STAGE070", ["Item10Applied"])],
    93: [("Passage", "Moves.GameEnding2")],
    # The alcove's arch is barred until the machine has run: from the wall it leads to the machine's
    # corner, whose close-up shows the arch open once the machine has run.
    WEST: [("Cupboard", "Moves.Idou06kol", ["!Item9Taken"]), ("CupboardOpen", "Moves.STAGE050", ["Item9Taken"]), ("Machine", "Moves.Idou11kol"), ("Pedestal", "Moves.Idou12kol"),
           ("Grille", None, ["!PairOneSolved"]), ("AlcoveOpen", "Moves.STAGE009", ["PairOneSolved"]),
           ("Safe", "Moves.Idou19kol", [["!Kolbox4Answer.opened"], ["Item5Taken"]]),
           ("SafeOpen", "Moves.STAGE081", ["Kolbox4Answer.opened", "!Item5Taken"])],
    46: [("Keyhole", "Moves.Item7use1kol")],
    48: [("Doors", "Moves.Idou07kol"), ("Pedestal", "Moves.Idou12kol")],
    49: [("Crystal", "Moves.Item9get1kol"), ("Pedestal", "Moves.Idou12kol")],
    50: [("Pedestal", "Moves.Idou12kol")],
    60: [("Socket", "Moves.Item6use1kol"), ("Lever", "Moves.Idou10kol")],
    61: [("Lever", "Moves.Idou10kol")],
    62: [("Alcove", "Moves.STAGE009")],
    65: [("Alcove", "Moves.STAGE009")],
    67: [("Cup", "Moves.Item9use1kol")],
    68: [("Crystal", "Moves.Item9get2kol")],
    9: [("Clockwork", "Moves.Idou16kol"), ("Stand", "Moves.Idou13kol"), ("Dial", "Moves.Idou14kol"),
        ("Floor", "Moves.Idou18kol")],
    71: [("Hook", "Moves.Item8use1kol")],
    72: [("Holder", "Moves.Item9use2kol")],
    57: [("Gear", "Moves.Item4get1kol")],
    81: [("Crank", "Moves.Item5get1kol")],
}

# The views whose picture shows a lock's code.
CLUES = {4: "Kolbox3Answer", 70: "Kolbox1Answer", 62: "Kolbox2Answer", 65: "Kolbox2Answer"}
# The item pages that show a lock's code: (item, page) -> lock.
PAGE_CLUES = {(1, 2): "Kolbox5Answer", (4, 2): "Kolbox4Answer"}

# The spot of the art that a routed spot lies over, where the art gives it no place of its own.
STANDS_FOR = {"Box1Open": "Box1", "Box2Open": "Box2", "ShelfOpen": "Shelf", "SafeOpen": "Safe", "ChestOpen": "Chest",
              "CupboardOpen": "Cupboard", "AlcoveOpen": "Alcove", "Grille": "Alcove"}

VIEWS = sorted(ART["PICTURES"])
PAGE_ART_Y = 150  # where the page's picture sits on the page
TEXT_COLOUR = (0.17, 0.17, 0.20, 1)


def view_obj(n):
    return "View%03d" % n


def vname(n, key):
    return "V%03d_%s" % (n, key)


def art_rect(table, key, what):
    if key not in ART[table]:
        raise SystemExit("the drawings give no place for %s" % what)
    x, y, w, h = ART[table][key]
    return (x, y), (w, h)


def caption_text(texts):
    en, ja, ko = texts
    return {"text": en, "ja": ja, "ko": ko}


class Layer:
    """The gameplay layer's objects in the order the file lists them, and the objects that are there
    only in some states: (object name, condition)."""

    def __init__(self):
        self.objects = []
        self.state_rows = []

    def under(self, parent, o):
        o["parent"] = parent
        self.objects.append(o)
        return o

    def arrow(self, n, key, target, placement):
        pos, size, pic = placement
        self.under(view_obj(n), obj(vname(n, key), pos, size, [picture(pic), button("Moves.STAGE%03d" % target)]))

    def views(self):
        for n in VIEWS:
            self.under(view_obj(n), obj(vname(n, "Picture"), (0, 0), (1080, 1160),
                                        [picture(ART["PICTURES"][n], taps=False)]))
        # The pictures that give way (ImageDel) show the state before, over the view's picture of the
        # state after; a lower-numbered one is drawn over a higher one where they meet (the plate over
        # the doors).
        for k in sorted(ART["KESI"], reverse=True):
            view, x, y, w, h, pic = ART["KESI"][k]
            self.under(view_obj(view), obj("Kesi%d" % k, (x, y), (w, h), [picture(pic, taps=False)]))
        # A state's picture over its view, above the view's pictures that give way.
        for name, (view, x, y, w, h, pic, when) in sorted(ART["STATES"].items()):
            self.under(view_obj(view), obj(name, (x, y), (w, h), [picture(pic, taps=False)], active=False))
            self.state_rows.append((name, when))

    def spots(self):
        for n, spots in SPOTS.items():
            for key, op, *when in spots:
                art_key = STANDS_FOR.get(key, key) if (n, key) not in ART["SPOTS"] else key
                pos, size = art_rect("SPOTS", (n, art_key), "%s in view %d" % (key, n))
                # A spot without an operation answers with its caption only (and the soft sound of a
                # tap on nothing).
                spot = self.under(view_obj(n), obj(vname(n, key), pos, size,
                                                   [button(op) if op else button("Se_go.Sego", "RoomNothing")]))
                if when:
                    alternatives = when[0] if isinstance(when[0][0], list) else [when[0]]
                    self.state_rows.extend((spot["name"], w) for w in alternatives)
        # Things a player may take for a puzzle that answer with a caption only (and the soft sound
        # of a tap that meets nothing): (view, name, rect).
        for n, key, (x, y, w, h) in room_captions.CAPTION_SPOTS:
            self.under(view_obj(n), obj(vname(n, key), (x, y), (w, h), [button("Se_go.Sego", "RoomNothing")]))
        for n, lock in CLUES.items():
            pos, size = art_rect("CLUES", n, "the clue in view %d" % n)
            self.under(view_obj(n), obj(vname(n, "Clue"), pos, size, [{"type": "Clue", "lock": lock}]))
        self.under(view_obj(36), obj(vname(36, "Note"), (0, -20), (960, 100),
                                     [label(T.NOTE_36[0], 44, TEXT_COLOUR), localized(*T.NOTE_36[1:])]))

    def locks(self):
        for lock in LOCKS:
            n = lock["view"]
            if n not in ART["DIALS"]:
                raise SystemExit("the drawings give no places for the dials in view %d" % n)
            names = []
            for i in range(lock["dials"]):
                x, y, w, h = ART["DIALS"][n][i]
                name = vname(n, "Dial%d" % (i + 1))
                names.append(name)
                self.under(view_obj(n), obj(name, (x, y), (w, h), [
                    picture(lock["pictures"][lock["firsts"][i]]),
                    button("%s.PushBotton%d" % (lock["component"], i + 1))]))
            # The drawing has the lock's own button (or wheel) there: the control lies over it unseen.
            pos, size = art_rect("ANSWER", n, "the answer control in view %d" % n)
            self.under(view_obj(n), obj(vname(n, "Answer"), pos, size, [button(lock["component"] + ".AnswerButton")]))
            self.objects.append(obj("Box%dLock" % lock["box"], (0, 0), (10, 10),
                                    [{"type": lock["component"], "PanelRooms": "PanelRooms", "boxButton": names,
                                      "boxPicture": lock["pictures"]}]))

    def sequences(self):
        for seq in SEQUENCES:
            n = seq["view"]
            if n not in ART["TILES"] or n not in ART["TILE_PICTURES"]:
                raise SystemExit("the drawings give no tiles for view %d" % n)
            for b, (x, y, w, h) in enumerate(ART["TILES"][n], start=1):
                self.under(view_obj(n), obj(seq["bed_name"] % b, (x, y), (w, h),
                                            [picture(ART["TILE_PICTURES"][n], taps=False)]))
            pos, size = art_rect("SPOTS", (n, seq["start_key"]), "%s in view %d" % (seq["start_key"], n))
            self.under(view_obj(n), obj(vname(n, seq["start_key"]), pos, size, [button(seq["component"] + ".Anime1")]))
            self.objects.append(obj(seq["object"], (0, 0), (10, 10), [dict(
                {"type": seq["component"], "PanelRooms": "PanelRooms"},
                **{"bed%d" % b: seq["bed_name"] % b for b in range(1, seq["beds"] + 1)})]))

    def ways(self):
        for n in VIEWS:
            if n in TURNS:
                self.arrow(n, "Left", TURNS[n][0], ARROW_LEFT)
                self.arrow(n, "Right", TURNS[n][1], ARROW_RIGHT)
            elif n in BACK:
                self.arrow(n, "Back", BACK[n], ARROW_BACK)
            else:
                raise SystemExit("view %d has no way back" % n)

    def states(self):
        self.objects.append(obj("RoomStates", components=[{"type": "RoomStates", "rows": [
            dict({"object": name}, **condition(when)) for name, when in self.state_rows]}]))

    def captions(self):
        # The caption line over the bottom of the view (above the back arrow), and its table.
        self.under("ViewArea", obj("CaptionLine", (0, -365), (1000, 170), [
            picture("plain_white", (0.13, 0.12, 0.14, 0.86), taps=False),
            label("", 40, (0.94, 0.89, 0.78, 1))], active=False))
        tap_rows = []
        for control, when, texts, *shake in room_captions.TAPS:
            row = dict({"control": control}, **condition(when), **caption_text(texts))
            if shake:
                row["shake"] = shake[0]
            tap_rows.append(row)
        event_rows = [dict({"flag": condition([flag])["set"][0], "becomes": becomes}, **caption_text(texts))
                      for flag, becomes, texts in room_captions.EVENTS]
        self.objects.append(obj("Captions", components=[
            {"type": "Captions", "line": "CaptionLine", "PanelRooms": "PanelRooms", "PanelItems": "PanelItems",
             "taps": tap_rows, "events": event_rows, "seconds": 2.5}]))

    def pictures(self):
        self.objects.append(obj("RoomPictures", (0, 0), (10, 10), [
            {"type": "ImageDel", **{"Kesi%d" % k: "Kesi%d" % k for k in range(1, 11)}},
            {"type": "ItemIcon", **{f: f for f in PAGE_ART["ICON_RECTS"]}},
        ]))

    def pages(self):
        if len(T.PAGE) != TABLES["pageCount"]:
            raise SystemExit("room_texts.py gives %d page texts for the game's %d item pages"
                             % (len(T.PAGE), TABLES["pageCount"]))
        k = 0
        for item, count in enumerate(PAGES_PER_ITEM, start=1):
            for m in range(1, count + 1):
                self.page(k, item, m, count)
                k += 1

    def page(self, k, item, m, count):
        page = "Page%02d" % k
        key = "Page%02d_" % k
        self.under(page, obj(key + "Art", (0, PAGE_ART_Y), PAGE_ART["PAGE_SIZE"],
                             [picture(PAGE_ART["PAGE_PICTURES"][k], taps=False)]))
        for name, (pk, x, y, w, h) in PAGE_ART["ICON_RECTS"].items():
            if pk == k:
                self.under(page, obj(name, (x, y + PAGE_ART_Y), (w, h),
                                     [picture(PAGE_ART["ICON_PICTURES"][name], taps=False)]))
        if (item, m) in PAGE_CLUES:
            self.under(page, obj(key + "Clue", (0, PAGE_ART_Y), PAGE_ART["PAGE_SIZE"],
                                 [{"type": "Clue", "lock": PAGE_CLUES[(item, m)]}]))
        self.under(page, obj(key + "Text", (0, -180), (820, 130), [label(T.PAGE[k][0], 42, TEXT_COLOUR),
                                                                 localized(*T.PAGE[k][1:])]))
        if m > 1:
            self.under(page, obj(key + "Prev", (-330, -390), (140, 140),
                                 [picture("arrow_left"), button("MoveAboutItems.ITEM%d_%d" % (item, m - 1))]))
        if m < count:
            self.under(page, obj(key + "Next", (330, -390), (140, 140),
                                 [picture("arrow_right"), button("MoveAboutItems.ITEM%d_%d" % (item, m + 1))]))
        self.under(page, obj(key + "Close", (360, 420), (130, 130), [picture("button_plain"),
                                                                     button("ItemWaku.ITEM_CLOSE"), label("\u00d7", 64)]))


def main():
    layer = Layer()
    layer.views()
    layer.spots()
    layer.locks()
    layer.sequences()
    layer.ways()
    layer.states()
    layer.captions()
    layer.pictures()
    layer.pages()
    # A tap on no hot spot at all answers with a soft sound of its own (the view area's own control).
    layer.objects.append(obj("RoomNothing", components=[{"type": "Se_go", "noSE": 33}]))
    write("room1/gameplay.json", layer.objects,
          comment="The room's pictures, hot spots, arrows, locks, sequences, clues and item-page contents "
                  "(design in room1/ROOM.md).")


if __name__ == "__main__":
    main()
