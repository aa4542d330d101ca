"""Writes the frame of the room scene: the views on the room panel, the item pages on the item panel,
the inventory bar's slots with their selection frames, the music window and the room script.

room1.json includes the fragments in room1/; other fragments place hot spots, icons, locks and
windows onto these objects by naming them as their parent.
"""
import colorsys

from scene import obj, picture, label, button, localized, write
from scene_parts import bgm_manager, music, volume_window
from game_tables import TABLES
from room_layout import (INVENTORY_Y, LOOK_POS, LOOK_SIZE, SLOT_POS, SLOT_SIZE, TOP_BAR,
                         TOP_BAR_BUTTON_SIZE, TOP_BAR_BUTTONS, VIEW_AREA, VIEW_SIZE)

VIEWS = TABLES["viewCount"]
VIEW_SPACING = TABLES["viewSpacing"]
PAGE_SPACING = TABLES["pageSpacing"]
PANEL_CLOSED_X = TABLES["itemPanelClosedX"]
SLOTS = sorted(SLOT_POS)


def view_name(n):
    return "View%03d" % n


def view_tint(n):
    r, g, b = colorsys.hsv_to_rgb((n * 0.137) % 1.0, 0.18, 0.93)
    return (round(r, 3), round(g, 3), round(b, 3), 1)


def room_panel():
    views = [obj(view_name(n), ((n - 1) * VIEW_SPACING, 0), VIEW_SIZE,
                 [picture("plain_white", view_tint(n), taps=False)])
             for n in range(1, VIEWS + 1)]
    write("room1/views.json", [
        # A tap that meets no hot spot lands on the area itself and answers with a soft sound.
        obj("ViewArea", VIEW_AREA, VIEW_SIZE, [button("Se_go.Sego", "RoomNothing")], clip=True, children=[
            obj("PanelRooms", (0, 0), VIEW_SIZE, children=views),
        ]),
    ], comment="The room panel: view N at x = (N-1)*%d; showing it moves the panel to -(N-1)*%d."
       % (VIEW_SPACING, VIEW_SPACING))


def page_name(k):
    return "Page%02d" % k


def item_panel():
    pages = [obj(page_name(k), (-PAGE_SPACING * k, 0), (960, 1100), [picture("window_plain")])
             for k in range(TABLES["pageCount"])]
    write("room1/items.json", [
        obj("ItemArea", VIEW_AREA, VIEW_SIZE, clip=True, children=[
            obj("PanelItems", (PANEL_CLOSED_X, 0), VIEW_SIZE, children=pages),
        ]),
    ], comment="The item panel: page k shows at x = %d*k, closed at %d; page k sits at -%d*k within it."
       % (PAGE_SPACING, PANEL_CLOSED_X, PAGE_SPACING))


def look_control(n, x, y):
    """The look control of item n: a plaque with a magnifier and the word. It lies under slot n's
    selection frame, so it shows only while the slot is selected."""
    lx, ly = LOOK_POS[n]
    return obj("Open%02d" % n, (lx - x, ly - (INVENTORY_Y + y)), LOOK_SIZE,
               [picture("room_look_button"), button("MoveAboutItems.OpenItem%d" % n)], children=[
                   obj("Open%02dText" % n, (30, 0), (116, 90), [label("Look", 42), localized("見る", "보기")])])


def inventory_bar():
    slots = []
    for n in SLOTS:
        x, y = SLOT_POS[n]
        # Tapping the slot selects or deselects item n; the icon shows while the item is held and not
        # used up. The look control opens the item's first page.
        icon = obj("SlotIcon%02d" % n, (0, 0), (130, 130), [picture("room_item%02d" % n, taps=False)], active=False)
        slots.append(obj("Slot%02d" % n, (x, y), SLOT_SIZE,
                         [picture("room_slot"), button("ItemWaku.ITEM%02dwaku" % n)],
                         children=[icon, obj("Waku%d" % n, (0, 0), SLOT_SIZE, [picture("slot_frame", taps=False)],
                                             active=False, children=[look_control(n, x, y)])]))
    write("room1/inventory.json", [
        obj("InventoryBar", (0, INVENTORY_Y), (1080, 320), children=slots),
    ], comment="The inventory bar: slot n always belongs to item n.")


def shell():
    write("room1/shell.json", [
        obj("TopBar", TOP_BAR[0], TOP_BAR[1], [picture("plain_white", (0.17, 0.23, 0.29, 1), taps=False)], children=[
            obj("MusicButton", TOP_BAR_BUTTONS["music"], TOP_BAR_BUTTON_SIZE,
                [picture("button_plain"), button("BgmManager.OpenBgmWindow"), label("Music", 44),
                 localized("音楽", "음악")]),
        ]),
        music("BgmPlayer", "room", 0.5),
        bgm_manager(),
        volume_window(),
    ], comment="Music and its volume window.")


def room():
    frames = {"Waku%d" % n: "Waku%d" % n for n in SLOTS}
    moves = {"type": "Moves", "PanelRooms": "PanelRooms", "PanelItems": "PanelItems", **frames}
    item_waku = {"type": "ItemWaku", **frames, "PanelItems": "PanelItems"}
    icons = {"type": "IconShowDel", **{"Item%d" % n: "SlotIcon%02d" % n for n in SLOTS}}
    item_pages = {"type": "MoveAboutItems", "PanelItems": "PanelItems"}
    write("room1.json", [
        obj("Background", (0, 0), (1080, 1920), [picture("plain_white", (0.12, 0.15, 0.19, 1), taps=False)]),
        obj("RoomScript", components=[moves, item_waku, icons, item_pages]),
    ], include=["room1/views.json", "room1/inventory.json", "room1/items.json", "room1/shell.json",
                "room1/gameplay.json", "room1/windows.json"])


def main():
    room_panel()
    item_panel()
    inventory_bar()
    shell()
    room()


if __name__ == "__main__":
    main()
