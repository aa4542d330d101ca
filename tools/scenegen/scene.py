"""Small helpers for writing the game's scene files (JSON) from Python.

The scene files under assets/scenes are what the game reads; the generators beside this module write
every one of them (the room's views, item pages, slots and dials among them) and each file names its
generator in its first line. Run tools/scenegen/generate after editing one and commit what it writes.
"""
import json
import os
import sys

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


def generator():
    """The script that runs, as the files it writes name it."""
    return os.path.relpath(os.path.abspath(sys.modules["__main__"].__file__), ROOT)


def write(relpath, objects, include=None, comment=None):
    """Writes one scene file; its first key, `comment` (which the loader passes over), names the
    generator that wrote it."""
    doc = {"comment": " ".join(filter(None, ["Written by %s." % generator(), comment]))}
    if include:
        doc["include"] = include
    doc["objects"] = objects
    path = os.path.join(SCENES, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))
