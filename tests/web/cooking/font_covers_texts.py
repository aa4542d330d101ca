"""Every character of every scene's texts is in the cooked font, unless the full font lacks it too.

    font_covers_texts.py COOKED_FONT FULL_FONT SCENES

SCENES is the scene folder, or one scene file (the font cut to the first scene's texts).
"""
import json
import pathlib
import sys

from fontTools.ttLib import TTCollection, TTFont


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


cooked, full, scenes = sys.argv[1:4]
have = set(TTFont(cooked).getBestCmap())
source = TTCollection(full).fonts[0] if full.endswith(".ttc") else TTFont(full)
available = set(source.getBestCmap())
missing = {}
count = 0
scene_files = [pathlib.Path(scenes)] if pathlib.Path(scenes).is_file() else sorted(pathlib.Path(scenes).rglob("*.json"))
for path in scene_files:
    for text in strings(json.loads(path.read_text(encoding="utf-8"))):
        for ch in text:
            if ord(ch) < 0x20 or ord(ch) not in available:
                continue
            count += 1
            if ord(ch) not in have:
                missing.setdefault(ch, path.name)
if count == 0:
    sys.exit("no characters found in the scenes")
if missing:
    sys.exit("not in the cooked font: " + ", ".join(f"{c!r} (U+{ord(c):04X}, {f})" for c, f in missing.items()))
cjk = sum(1 for c in have if 0x3040 <= c <= 0x9FFF or 0xAC00 <= c <= 0xD7AF)
print(f"{len(have)} characters in the cooked font ({cjk} Japanese and Korean), all {count} of the scenes' covered")
