"""Writes the frame of the room scene: the 120 views on the room panel, the 34 item pages on the item
panel, the inventory bar's slots with their selection frames, the music window and the room script.

room1.json includes the fragments in room1/; other fragments place hot spots, icons, locks and
windows onto these objects by naming them as their parent.
"""
import colorsys
from scene import obj, picture, label, button, text_button, write, volume_window, music, bgm_manager

VIEWS = 120
SPACING = 2500
VIEW_AREA = (0, 130)     # centre of the room's visible area
VIEW_SIZE = (1080, 1160)
PAGES_PER_ITEM = [3, 3, 3, 3, 3, 3, 3, 4, 4, 5]


def view_name(n):
    return "View%03d" % n


def view_tint(n):
    r, g, b = colorsys.hsv_to_rgb((n * 0.137) % 1.0, 0.18, 0.93)
    return (round(r, 3), round(g, 3), round(b, 3), 1)


views = [obj(view_name(n), ((n - 1) * SPACING, 0), VIEW_SIZE,
             [picture("plain_white", view_tint(n), taps=False)],
             children=[obj("%sCaption" % view_name(n), (0, 520), (600, 80), [label("View %d" % n, 36)])])
         for n in range(1, VIEWS + 1)]

write("room1/views.json", [
    obj("ViewArea", VIEW_AREA, VIEW_SIZE, clip=True, children=[
        obj("PanelRooms", (0, 0), VIEW_SIZE, children=views),
    ]),
], comment="The room panel: view N at x = (N-1)*2500; showing it moves the panel to -(N-1)*2500.")


def page_name(k):
    return "Page%02d" % k


pages = []
k = 0
for item, count in enumerate(PAGES_PER_ITEM, start=1):
    for m in range(1, count + 1):
        pages.append(obj(page_name(k), (-SPACING * k, 0), (900, 1000), [picture("window_plain")], children=[
            obj("%sCaption" % page_name(k), (0, 420), (800, 80), [label("Item %d, page %d" % (item, m), 40)]),
        ]))
        k += 1
assert k == 34

write("room1/items.json", [
    obj("ItemArea", VIEW_AREA, VIEW_SIZE, clip=True, children=[
        obj("PanelItems", (-SPACING, 0), VIEW_SIZE, children=pages),
    ]),
], comment="The item panel: page k shows at x = 2500*k, closed at -2500; page k sits at -2500*k within it.")

SLOT = 190
slots = []
for n in range(1, 11):
    row, col = divmod(n - 1, 5)
    # Tapping the slot selects or deselects item n; the icon shows while the item is held and not
    # used up, and carries the control that opens the selected item's first page.
    icon = obj("SlotIcon%02d" % n, (0, 0), (150, 150), [picture("room_item%02d" % n, taps=False)], active=False,
               children=[obj("Open%02d" % n, (58, 58), (64, 64),
                             [picture("room_look"), button("MoveAboutItems.OpenItem%d" % n)])])
    slots.append(obj("Slot%02d" % n, ((col - 2) * (SLOT + 12), -row * (SLOT + 12)), (SLOT, SLOT),
                     [picture("plain_white", (0.27, 0.33, 0.40, 1)), button("ItemWaku.ITEM%02dwaku" % n)],
                     children=[icon,
                               obj("Waku%d" % n, (0, 0), (SLOT, SLOT), [picture("slot_frame", taps=False)], active=False)]))

write("room1/inventory.json", [
    obj("InventoryBar", (0, -560), (1040, 2 * SLOT + 12), children=slots),
], comment="The inventory bar: slot n always belongs to item n.")

write("room1/shell.json", [
    obj("TopBar", (0, 760), (1080, 100), [picture("plain_white", (0.17, 0.23, 0.29, 1), taps=False)], children=[
        text_button("MusicButton", "Music", "BgmManager.OpenBgmWindow", (-400, 0), (220, 80), 32),
    ]),
    music("BgmPlayer", "room", 0.5),
    bgm_manager(),
    volume_window(),
], comment="Music and its volume window.")

frames = {"Waku%d" % n: "Waku%d" % n for n in range(1, 11)}
moves = {"type": "Moves", "PanelRooms": "PanelRooms", "PanelItems": "PanelItems", **frames}
item_waku = {"type": "ItemWaku", **frames, "PanelItems": "PanelItems"}
icons = {"type": "IconShowDel", **{"Item%d" % n: "SlotIcon%02d" % n for n in range(1, 11)}}
item_pages = {"type": "MoveAboutItems", "PanelItems": "PanelItems"}
write("room1.json", [
    obj("Background", (0, 0), (1080, 1920), [picture("plain_white", (0.12, 0.15, 0.19, 1), taps=False)]),
    obj("RoomScript", components=[moves, item_waku, icons, item_pages]),
], include=["room1/views.json", "room1/items.json", "room1/inventory.json", "room1/shell.json",
                  "room1/gameplay.json", "room1/windows.json"])
