"""Packs the cooked assets for the page into one package per scene, so that the first screens start
before the room's pictures and sounds have arrived.

    pack_assets.py ASSET_DIR SITE_DIR LIST LOADER_JS WASM FIRST_SCENE [--then SCENE...] [--family GLOB...]
                   [--later PATH...] [--page TEMPLATE]

A scene needs its scene file with every fragment it includes, and every cooked picture and sound
whose name appears among its values. A family (GLOB, such as the flags) is needed whole by a scene
that names any member: the program shows the others in the same places. The first scene's package
also holds every file no scene names (the font, the settings, pictures the program draws by
itself), because the program may need them at any moment; the page loads it before the game
starts. The other scenes follow in the order --then gives, then by name; each package holds what
its scene needs that no earlier package holds, and names the packages its scene needs ("needs").
A family travels in a package of its own after its first scene's, so that the scenes that share
that scene's other files do not wait for it. With --later, the first package's files under each
PATH (a file, or a folder given with a trailing slash: the sounds, the cooked font) travel in a
package of their own right after it (FIRST_SCENE-later): the first frame plays no sound and draws
its texts with a font cut to them, and the program starts without these (the page tells it they
are on their way); every later scene needs them, since the first scene's objects (the sound
service) play the sounds in every scene and every other scene's texts need the whole font.

Writes SITE_DIR/assets-NAME.HASH.data (NAME: the scene's or the family's; HASH from the contents,
so that a browser may keep a name for good), SITE_DIR/assets.js (the package table and the page's
loader, LOADER_JS) and LIST (the package names, one per line, for the service worker's list), and
removes the packages of earlier builds. With --page, also SITE_DIR/index.html from TEMPLATE, whose
line <!--escape-first-loads--> becomes links that have the browser ask for the program and the
first package while it reads the page, before any script has run: the first frame waits for
nothing else.
"""
import argparse
import fnmatch
import hashlib
import html
import json
import os
import sys

PICTURE_EXTENSIONS = (".png", ".jpg")
SOUND_EXTENSIONS = (".ogg",)
PAGE_MARK = "<!--escape-first-loads-->"


def fail(message):
    sys.exit(f"pack_assets.py: {message}")


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings_in(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings_in(v)


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        fail(f"cannot read {path}: {e}")


def scene_documents(asset_dir, scene):
    """The scene's file and every fragment it includes, as paths inside ASSET_DIR."""
    top = os.path.join("scenes", scene + ".json")
    found, queue = [], [top]
    while queue:
        rel = queue.pop(0)
        if rel in found:
            continue
        found.append(rel)
        doc = read_json(os.path.join(asset_dir, rel))
        for name in doc.get("include", []) if isinstance(doc, dict) else []:
            if not isinstance(name, str) or os.path.isabs(name) or ".." in name:
                fail(f"{rel}: include {name!r} does not lie inside the scene folder")
            queue.append(os.path.normpath(os.path.join(os.path.dirname(rel), name)))
    return found


def cooked_names(asset_dir):
    """Maps each picture and sound name to its file inside ASSET_DIR."""
    names = {}
    for folder, extensions in (("pictures", PICTURE_EXTENSIONS), ("sounds", SOUND_EXTENSIONS)):
        for entry in sorted(os.listdir(os.path.join(asset_dir, folder))):
            stem, ext = os.path.splitext(entry)
            if ext in extensions:
                names.setdefault(stem, []).append(os.path.join(folder, entry))
    return names


def scene_needs(asset_dir, scene, names, families):
    needed = set()
    docs = scene_documents(asset_dir, scene)
    needed.update(docs)
    named = set()
    for rel in docs:
        named.update(s for s in strings_in(read_json(os.path.join(asset_dir, rel))) if s in names)
    for glob in families:
        if any(fnmatch.fnmatchcase(n, glob) for n in named):
            named.update(n for n in names if fnmatch.fnmatchcase(n, glob))
    for n in named:
        needed.update(names[n])
    return needed


def needs_of(scene, needs, everything, named_somewhere, order):
    """Every file the scene's start needs: its own, and for the first scene also the unnamed ones."""
    return needs[scene] | (everything - named_somewhere if scene == order[0] else set())


def under(rel, path):
    """Whether the asset file REL is PATH, or lies in it when PATH ends with a slash."""
    rel = rel.replace(os.sep, "/")
    return rel.startswith(path) if path.endswith("/") else rel == path


def family_name(glob):
    """A package name for a family: its glob's letters ("flag_*": "flag")."""
    return "".join(c for c in glob if c.isalnum()) or "family"


def all_files(asset_dir):
    out = set()
    for root, _, files in os.walk(asset_dir):
        for f in files:
            out.add(os.path.relpath(os.path.join(root, f), asset_dir))
    return out


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("asset_dir")
    parser.add_argument("site_dir")
    parser.add_argument("list")
    parser.add_argument("loader_js")
    parser.add_argument("wasm")
    parser.add_argument("first_scene")
    parser.add_argument("--then", nargs="*", default=[])
    parser.add_argument("--family", nargs="*", default=[])
    parser.add_argument("--later", nargs="*", default=[])
    parser.add_argument("--page")
    args = parser.parse_args(argv[1:])

    scenes = sorted(os.path.splitext(f)[0] for f in os.listdir(os.path.join(args.asset_dir, "scenes"))
                    if f.endswith(".json"))
    for s in [args.first_scene] + args.then:
        if s not in scenes:
            fail(f"no scene {s!r} in {args.asset_dir}/scenes")
    order = [args.first_scene] + [s for s in args.then if s != args.first_scene]
    order += [s for s in scenes if s not in order]

    names = cooked_names(args.asset_dir)
    needs = {s: scene_needs(args.asset_dir, s, names, args.family) for s in order}
    everything = all_files(args.asset_dir)
    named_somewhere = set().union(*needs.values())
    # (package name, the scene it starts or None for a family, files)
    packages, placed = [], set()
    for scene in order:
        files = needs_of(scene, needs, everything, named_somewhere, order) - placed
        families = []
        for glob in args.family:
            members = {f for f in files if fnmatch.fnmatchcase(os.path.splitext(os.path.basename(f))[0], glob)}
            if members and scene != order[0]:
                families.append((family_name(glob), None, sorted(members)))
                files -= members
        placed.update(files)
        packages.append((scene, scene, sorted(files)))
        for family in families:
            placed.update(family[2])
            packages.append(family)

    start_later = None
    if args.later:
        first, _, files = packages[0]
        later = [f for f in files if any(under(f, path) for path in args.later)]
        if later:
            start_later = f"{first}-later"
            packages[0] = (first, first, [f for f in files if f not in later])
            packages.insert(1, (start_later, None, later))

    # A scene may need files that an earlier package holds: it has arrived once all of them have.
    holder = {f: name for name, _, files in packages for f in files}
    position = [name for name, _, _ in packages]
    table, written = [], []
    for package, scene, files in packages:
        holders = {holder[f] for f in needs_of(scene, needs, everything, named_somewhere, order)} if scene else {package}
        if start_later and scene == order[0]:
            holders.discard(start_later)
        elif start_later and scene:
            holders.add(start_later)
        holders = sorted(holders, key=position.index)
        data, index = bytearray(), []
        for rel in files:
            with open(os.path.join(args.asset_dir, rel), "rb") as f:
                body = f.read()
            index.append([rel.replace(os.sep, "/"), len(data), len(data) + len(body)])
            data += body
        name = f"assets-{package}.{hashlib.sha256(data).hexdigest()[:16]}.data"
        written.append(name)
        target = os.path.join(args.site_dir, name)
        if not os.path.exists(target):
            with open(target + ".part", "wb") as f:
                f.write(data)
            os.replace(target + ".part", target)
        table.append({"name": package, "scene": scene, "data": name, "size": len(data), "needs": holders,
                      "files": index})

    # Packages of earlier builds (assets.data: the single package builds had before), and what was
    # compressed from them, go.
    for entry in os.listdir(args.site_dir):
        base = entry[:-3] if entry.endswith((".br", ".gz")) else entry
        if base.startswith("assets") and base.endswith(".data") and base not in written:
            os.remove(os.path.join(args.site_dir, entry))

    with open(args.loader_js, encoding="utf-8") as f:
        loader = f.read()
    wasm = {"file": os.path.basename(args.wasm), "size": os.path.getsize(args.wasm)}
    text = ("// The asset packages of this build (written by the build) and the page's loader.\n"
            f"var escapeAssetPackages = {json.dumps(table, separators=(',', ':'))};\n"
            f"var escapeWasmFile = {json.dumps(wasm)};\n" + loader)
    write_text(os.path.join(args.site_dir, "assets.js"), text)
    write_text(args.list, "".join(n + "\n" for n in written))
    if args.page:
        write_page(args.page, os.path.join(args.site_dir, "index.html"),
                   [(wasm["file"], "application/wasm"), (table[0]["data"], "application/octet-stream")])


def write_page(template, target, first_loads):
    """The page with links that ask for FIRST_LOADS ((file, type) pairs) at once. The loader fetches
    them as same-origin requests, which "crossorigin" matches, so the browser hands it these answers."""
    try:
        with open(template, encoding="utf-8") as f:
            page = f.read()
    except OSError as e:
        fail(f"cannot read {template}: {e}")
    if page.count(PAGE_MARK) != 1:
        fail(f"{template}: needs the line {PAGE_MARK} once, where the first loads are named")
    links = "\n".join(f'<link rel="preload" href="{html.escape(name)}" as="fetch" type="{kind}" crossorigin>'
                      for name, kind in first_loads)
    write_text(target, page.replace(PAGE_MARK, links))


def write_text(path, text):
    with open(path + ".part", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".part", path)


if __name__ == "__main__":
    main(sys.argv)
