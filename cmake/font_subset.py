"""Cuts the CJK font down to the characters the game can show.

    font_subset.py [--exact] FONT OUTPUT TEXT_FILE...

The characters are every character of every string in the given JSON files (the scenes with their
labels, localized texts and options, the settings, and the texts the program draws itself as
tools/texts exports them: hint steps, stand-in ads, country names), plus the printable Latin
letters and punctuation unless --exact is given (a font for one scene's texts only, such as the
one the browser's first frame draws with while the whole font is on its way). The first font of a collection is taken; a character the font lacks is
named on stderr, as it would show as an empty box. The output is written aside and renamed, so a
failed run never leaves a font that looks cooked.
"""
import json
import os
import sys

from fontTools import subset

# Printable ASCII, Latin-1, Latin Extended-A, general punctuation, the replacement character.
ALWAYS = [(0x20, 0x7E), (0xA0, 0xFF), (0x100, 0x17F), (0x2010, 0x2027), (0x2030, 0x205E), (0xFFFD, 0xFFFD)]


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def main(argv):
    exact = len(argv) > 1 and argv[1] == "--exact"
    if exact:
        argv = argv[:1] + argv[2:]
    if len(argv) < 4:
        sys.exit("usage: font_subset.py [--exact] FONT OUTPUT TEXT_FILE...")
    font, output, sources = argv[1], argv[2], argv[3:]
    chars = set()
    for first, last in [] if exact else ALWAYS:
        chars.update(range(first, last + 1))
    wanted = {}  # character of a text -> the first file it came from
    for path in sources:
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            sys.exit(f"font_subset.py: cannot read the texts of {path}: {e}")
        for s in strings(data):
            for c in s:
                if ord(c) >= 0x20:
                    wanted.setdefault(ord(c), path)
    chars.update(wanted)

    part = output + ".part"
    options = subset.Options()
    options.font_number = 0
    options.hinting = False
    # The game's text library maps characters through the character map alone; the layout tables'
    # alternates stay in the whole font and keep a one-scene font to the glyphs its texts show.
    options.layout_features = [] if exact else ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    cmap = loaded.getBestCmap()
    for c in sorted(set(wanted) - set(cmap)):
        print(f"font_subset.py: {font} has no glyph for U+{c:04X} {chr(c)!r} ({wanted[c]})", file=sys.stderr)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(chars))
    subsetter.subset(loaded)
    subset.save_font(loaded, part, options)
    os.replace(part, output)


if __name__ == "__main__":
    main(sys.argv)
