"""Every character of every text the game can draw is in the cooked font.

    font_covers_texts.py COOKED_FONT SCENE_DIR PROGRAM_TEXTS

The texts are every string of every scene file under SCENE_DIR and every list of PROGRAM_TEXTS (the
texts the program draws itself, as tools/texts exports them: {"table": [text, ...], ...}). They are
read here on their own, not from the list the font was cut with, so a text left out of the cutting
is caught. Exits 1 naming each missing character with where it comes from.
"""
import json
import pathlib
import sys

from fontTools.ttLib import TTFont


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def texts(scene_dir, program_texts):
    """Yields (where, text) for every text of the scenes and of the program's tables."""
    scenes = sorted(pathlib.Path(scene_dir).rglob("*.json"))
    if not scenes:
        sys.exit(f"no scene files under {scene_dir}")
    for path in scenes:
        for text in strings(json.loads(path.read_text(encoding="utf-8"))):
            yield path.name, text
    tables = json.loads(pathlib.Path(program_texts).read_text(encoding="utf-8"))
    if not tables:
        sys.exit(f"no tables in {program_texts}")
    for table, rows in tables.items():
        if not rows:
            sys.exit(f"the program's table {table!r} in {program_texts} has no texts")
        for text in rows:
            yield f"program table {table!r}", text


def main(argv):
    if len(argv) != 4:
        sys.exit("usage: font_covers_texts.py COOKED_FONT SCENE_DIR PROGRAM_TEXTS")
    cooked, scene_dir, program_texts = argv[1:]
    have = set(TTFont(cooked).getBestCmap())
    missing = {}
    count = 0
    for where, text in texts(scene_dir, program_texts):
        for ch in text:
            if ord(ch) < 0x20:
                continue
            count += 1
            if ord(ch) not in have:
                missing.setdefault(ch, (where, text))
    if missing:
        for ch, (where, text) in missing.items():
            print(f"not in the cooked font: U+{ord(ch):04X} {ch!r}, in {where}: {text!r}")
        sys.exit(1)
    cjk = sum(1 for c in have if 0x3040 <= c <= 0x9FFF or 0xAC00 <= c <= 0xD7AF)
    print(f"{len(have)} characters in the cooked font ({cjk} Japanese and Korean); all {count} of the texts covered")


if __name__ == "__main__":
    main(sys.argv)
