"""Finds the size at which the scenes draw each picture, so that it is cooked at that size.

    picture_sizes.py OUTPUT PICTURE_NAMES_FILE SCENE_FILE...

A picture is drawn stretched over the rectangle of the object whose picture control shows it
("type": "Picture", "picture": NAME on an object with a "size"); the largest width and height of
those win. A list that names several pictures (the faces of a dial, the frames of an animation)
lists pictures shown in one place in turn: each of them takes the largest size of the others.
Pictures that are never drawn this way are left out (they are cooked at their own size). OUTPUT holds one line
per picture, "name width height", and is rewritten only when it changes, so that an edit to a
scene that moves nothing leaves the pictures cooked.
"""
import json
import os
import sys


def names_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from names_in(v)
    elif isinstance(value, list):
        for v in value:
            yield from names_in(v)


def grow(sizes, name, w, h):
    old = sizes.get(name, (0, 0))
    sizes[name] = (max(old[0], w), max(old[1], h))


def visit(node, pictures, sizes, groups):
    if isinstance(node, dict):
        size = node.get("size")
        if isinstance(size, list) and len(size) == 2 and all(isinstance(v, (int, float)) for v in size):
            w, h = (int(round(abs(v))) for v in size)
            components = node.get("components", [])
            if w > 0 and h > 0 and isinstance(components, list):
                for c in components:
                    if isinstance(c, dict) and c.get("type") == "Picture" and c.get("picture") in pictures:
                        grow(sizes, c["picture"], w, h)
        for v in node.values():
            visit(v, pictures, sizes, groups)
    elif isinstance(node, list):
        named = [v for v in node if isinstance(v, str) and v in pictures]
        if len(named) > 1:
            groups.append(named)
        for v in node:
            visit(v, pictures, sizes, groups)


def main(argv):
    if len(argv) < 3:
        sys.exit("usage: picture_sizes.py OUTPUT PICTURE_NAMES_FILE SCENE_FILE...")
    output, names_file, scenes = argv[1], argv[2], argv[3:]
    with open(names_file, encoding="utf-8") as f:
        pictures = set(f.read().split())
    sizes, groups = {}, []
    for path in scenes:
        try:
            with open(path, encoding="utf-8") as f:
                visit(json.load(f), pictures, sizes, groups)
        except (OSError, ValueError) as e:
            sys.exit(f"picture_sizes.py: cannot read {path}: {e}")
    # Groups may share members; spreading until nothing grows reaches every linked picture.
    changed = True
    while changed:
        changed = False
        for group in groups:
            known = [sizes[n] for n in group if n in sizes]
            if not known:
                continue
            w, h = max(k[0] for k in known), max(k[1] for k in known)
            for n in group:
                if sizes.get(n) != (w, h) and (sizes.get(n, (0, 0))[0] < w or sizes.get(n, (0, 0))[1] < h):
                    grow(sizes, n, w, h)
                    changed = True
    text = "".join(f"{n} {w} {h}\n" for n, (w, h) in sorted(sizes.items()))
    try:
        with open(output, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(output + ".part", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(output + ".part", output)


if __name__ == "__main__":
    main(sys.argv)
