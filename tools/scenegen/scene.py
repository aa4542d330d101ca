"""Small helpers for writing the game's scene files (JSON) from Python.

The scene files under assets/scenes are the source the game reads; these scripts only write the
repetitive ones (the room's 120 views, 34 item pages, slots and dials). Run a script again after
editing it and commit the JSON it writes.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
# ESCAPE_SCENE_OUT writes the scenes elsewhere, to compare them with the committed ones.
SCENES = os.environ.get("ESCAPE_SCENE_OUT", os.path.join(ROOT, "assets", "scenes"))


def obj(name, pos=(0, 0), size=(100, 100), components=(), children=(), active=True, **extra):
    o = {"name": name, "pos": list(pos), "size": list(size)}
    if not active:
        o["active"] = False
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def picture(name, tint=None, drawn=True, taps=None):
    c = {"type": "Picture", "picture": name}
    if tint is not None:
        c["tint"] = list(tint)
    if not drawn:
        c["drawn"] = False
    if taps is not None:
        c["taps"] = taps
    return c


def label(text, size=40, color=(0.17, 0.23, 0.29, 1), align=None):
    c = {"type": "Label", "text": text, "fontSize": size, "color": list(color)}
    if align:
        c["align"] = align
    return c


def button(op, target=None):
    if target:
        return {"type": "Button", "onTap": {"op": op, "target": target}}
    return {"type": "Button", "onTap": op}


def localized(ja, ko, ja_size=0, ko_size=0):
    """The label on the same object reads `ja` on Japanese devices and `ko` on Korean ones."""
    return {"type": "TextLocalizer", "JapaneseText": ja, "JapaneseFontSize": ja_size,
            "koreanText": ko, "koreanFontSize": ko_size}


def text_button(name, text, op, pos, size=(420, 120), font=44, target=None):
    """A plain button with a caption."""
    return obj(name, pos, size, [picture("button_plain"), button(op, target), label(text, font)])


def write(relpath, objects, include=None, comment=None):
    doc = {}
    if comment:
        doc["comment"] = comment
    if include:
        doc["include"] = include
    doc["objects"] = objects
    path = os.path.join(SCENES, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


# The music of a scene and its volume window, the same in every scene that has music.
def volume_window(resting_x=-4500):
    """The music volume window with its slider; it rests outside the view until opened."""
    return obj("BgmWindow", (resting_x, 0), (900, 700), [picture("window_plain")], children=[
        obj("BgmTitle", (0, 220), (800, 100), [label("Music volume", 52)]),
        obj("slider3", (0, 40), (700, 120), [{"type": "Slider", "value": 0.6, "onChange": "BgmManager.click_slider"}]),
        text_button("BgmClose", "Close", "BgmManager.CloseBgmWindow", (0, -200), (360, 120)),
    ])


def music(name, clip, volume):
    return obj(name, (0, 0), (10, 10), [{"type": "SoundPlayer", "clip": clip, "loop": True, "volume": volume}])


def bgm_manager():
    return obj("Bgm", (0, 0), (10, 10), [{"type": "BgmManager", "BgmWindow": "BgmWindow", "player": "BgmPlayer",
                                          "slider3": "slider3"}])
