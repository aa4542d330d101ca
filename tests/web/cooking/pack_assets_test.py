"""The page's asset packages, written from a small asset tree:

    pack_assets_test.py PACK_ASSETS_PY

which scene's package holds which file, what each scene needs, and that the packages hold the
files' bytes where the table says.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

PACKER = None

SCENES = {
    "start.json": {"objects": [{"name": "A", "components": [{"type": "Picture", "picture": "logo"}]}]},
    "ask.json": {"objects": [{"name": "F", "components": [{"type": "Picture", "picture": "flag_aa"},
                                                        {"type": "Label", "text": "button"}]}]},
    "menu.json": {"include": ["menu/part.json"],
                  "objects": [{"name": "B", "components": [{"type": "Picture", "picture": "button"}]}]},
    "menu/part.json": {"objects": [{"name": "C", "components": [{"type": "SoundPlayer", "clip": "tune"}]}]},
    "room.json": {"objects": [{"name": "D", "components": [{"type": "Picture", "picture": "wall"},
                                                         {"type": "Picture", "picture": "button"}]}]},
}
FILES = {
    "pictures/logo.png": b"logo", "pictures/button.png": b"button", "pictures/wall.jpg": b"wall" * 50,
    "pictures/flag_aa.png": b"aa", "pictures/flag_bb.png": b"bb", "pictures/drawn_by_code.png": b"code",
    "sounds/tune.ogg": b"tune", "settings.json": b"{}", "fonts/game.otf": b"font",
}


class PackAssets(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.assets = os.path.join(self.tmp.name, "assets")
        self.site = os.path.join(self.tmp.name, "site")
        os.makedirs(self.site)
        for rel, doc in SCENES.items():
            self.write("scenes/" + rel, json.dumps(doc).encode())
        for rel, body in FILES.items():
            self.write(rel, body)
        self.wasm = os.path.join(self.tmp.name, "game.wasm")
        with open(self.wasm, "wb") as f:
            f.write(b"\0asm" + b"\0" * 96)
        self.loader = os.path.join(self.tmp.name, "loader.js")
        with open(self.loader, "w") as f:
            f.write("// the loader\n")

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, rel, body):
        path = os.path.join(self.assets, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(body)

    def pack(self, *then, page=None, later=()):
        extra = (["--page", page] if page else []) + (["--later", *later] if later else [])
        result = subprocess.run([sys.executable, PACKER, self.assets, self.site, os.path.join(self.tmp.name, "list.txt"),
                                 self.loader, self.wasm, "start", "--then", *then, "--family", "flag_*", *extra],
                                capture_output=True, text=True)
        return result

    def page_template(self, text):
        path = os.path.join(self.tmp.name, "page.html")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def table(self):
        with open(os.path.join(self.site, "assets.js"), encoding="utf-8") as f:
            text = f.read()
        self.assertIn("// the loader", text)
        return json.loads(re.search(r"var escapeAssetPackages = (.*);\n", text).group(1))

    def test_each_file_lies_in_the_first_package_that_needs_it(self):
        self.assertEqual(self.pack("ask", "menu").returncode, 0)
        table = self.table()
        held = {p["name"]: sorted(f[0] for f in p["files"]) for p in table}
        self.assertEqual([p["name"] for p in table], ["start", "ask", "flag", "menu", "room"])
        # The first package: its scene, and what no scene names.
        self.assertEqual(held["start"], ["fonts/game.otf", "pictures/drawn_by_code.png", "pictures/logo.png",
                                         "scenes/start.json", "settings.json"])
        # A label text that is a picture's name counts: better early than missing.
        self.assertEqual(held["ask"], ["pictures/button.png", "scenes/ask.json"])
        # The family whole, in a package of its own after the scene that names one of it.
        self.assertEqual(held["flag"], ["pictures/flag_aa.png", "pictures/flag_bb.png"])
        # An included fragment and the sounds it names travel with their scene.
        self.assertEqual(held["menu"], ["scenes/menu.json", "scenes/menu/part.json", "sounds/tune.ogg"])
        self.assertEqual(held["room"], ["pictures/wall.jpg", "scenes/room.json"])
        needs = {p["name"]: p["needs"] for p in table}
        self.assertEqual(needs["ask"], ["ask", "flag"])
        self.assertEqual(needs["menu"], ["ask", "menu"], "menu shares the button that ask's package holds")
        self.assertEqual(needs["room"], ["ask", "room"])
        self.assertEqual(needs["flag"], ["flag"])

    def test_the_first_scenes_sounds_and_font_follow_its_first_frame_and_every_later_scene_waits_for_them(self):
        self.write("scenes/start.json", json.dumps({"objects": [
            {"name": "A", "components": [{"type": "Picture", "picture": "logo"}]},
            {"name": "Sounds", "components": [{"type": "AudioManager", "clip": ["click"]}]}]}).encode())
        self.write("sounds/click.ogg", b"click")
        self.write("sounds/rain.ogg", b"rain")
        self.write("fonts/first-scene.otf", b"cut font")
        self.write("soundsx/not-a-sound.txt", b"x")
        self.assertEqual(self.pack("ask", "menu", later=["sounds/", "fonts/game.otf"]).returncode, 0)
        table = self.table()
        self.assertEqual([p["name"] for p in table], ["start", "start-later", "ask", "flag", "menu", "room"])
        held = {p["name"]: sorted(f[0] for f in p["files"]) for p in table}
        # A folder is matched whole and only itself; a file by its whole path.
        self.assertEqual(held["start"], ["fonts/first-scene.otf", "pictures/drawn_by_code.png", "pictures/logo.png",
                                         "scenes/start.json", "settings.json", "soundsx/not-a-sound.txt"])
        # Named by the first scene or by none: both are the program's from the start.
        self.assertEqual(held["start-later"], ["fonts/game.otf", "sounds/click.ogg", "sounds/rain.ogg"])
        # A later scene's own sounds stay with it.
        self.assertEqual(held["menu"], ["scenes/menu.json", "scenes/menu/part.json", "sounds/tune.ogg"])
        needs = {p["name"]: p["needs"] for p in table}
        self.assertEqual(needs["start"], ["start"])
        self.assertEqual(needs["start-later"], ["start-later"])
        self.assertEqual(needs["ask"], ["start-later", "ask", "flag"])
        self.assertEqual(needs["room"], ["start-later", "ask", "room"])

    def test_the_packages_hold_the_files_bytes(self):
        self.assertEqual(self.pack("ask", "menu").returncode, 0)
        for pack in self.table():
            with open(os.path.join(self.site, pack["data"]), "rb") as f:
                data = f.read()
            self.assertRegex(pack["data"], r"^assets-%s\.[0-9a-f]{16}\.data$" % pack["name"])
            self.assertEqual(len(data), pack["size"])
            for rel, start, end in pack["files"]:
                with open(os.path.join(self.assets, rel), "rb") as f:
                    self.assertEqual(data[start:end], f.read(), rel)
        with open(os.path.join(self.tmp.name, "list.txt")) as f:
            self.assertEqual(f.read().split(), [p["data"] for p in self.table()])

    def test_a_changed_file_gets_a_new_name_and_the_old_package_goes(self):
        self.assertEqual(self.pack("ask", "menu").returncode, 0)
        old = {p["name"]: p["data"] for p in self.table()}
        for stale in (old["room"] + ".br", "assets.data"):
            with open(os.path.join(self.site, stale), "wb") as f:
                f.write(b"from an earlier build")
        self.write("pictures/wall.jpg", b"a new wall")
        self.assertEqual(self.pack("ask", "menu").returncode, 0)
        new = {p["name"]: p["data"] for p in self.table()}
        self.assertNotEqual(new["room"], old["room"])
        self.assertEqual(new["start"], old["start"])
        self.assertFalse(os.path.exists(os.path.join(self.site, old["room"])))
        self.assertFalse(os.path.exists(os.path.join(self.site, old["room"] + ".br")))
        self.assertFalse(os.path.exists(os.path.join(self.site, "assets.data")))

    def test_the_page_asks_for_the_program_and_the_first_package_before_its_scripts(self):
        template = self.page_template("<head>\n<title>t</title>\n<!--escape-first-loads-->\n"
                                      "<script src=\"assets.js\"></script>\n</head>\n")
        self.assertEqual(self.pack("ask", "menu", page=template).returncode, 0)
        with open(os.path.join(self.site, "index.html"), encoding="utf-8") as f:
            page = f.read()
        links = re.findall(r'<link rel="preload" href="([^"]+)" as="fetch" type="([^"]+)" crossorigin>', page)
        self.assertEqual(links, [("game.wasm", "application/wasm"),
                                 (self.table()[0]["data"], "application/octet-stream")])
        self.assertLess(page.index("preload"), page.index("<script"))
        self.assertNotIn("escape-first-loads", page)

    def test_a_page_without_its_mark_is_refused(self):
        for text in ("<head></head>", "<!--escape-first-loads-->\n<!--escape-first-loads-->"):
            result = self.pack("ask", page=self.page_template(text))
            self.assertNotEqual(result.returncode, 0, text)
            self.assertIn("<!--escape-first-loads--> once", result.stderr)
            self.assertFalse(os.path.exists(os.path.join(self.site, "index.html")))

    def test_an_unknown_scene_in_the_order_is_refused(self):
        result = self.pack("ask", "nowhere")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("no scene 'nowhere'", result.stderr)

    def test_an_include_outside_the_scene_folder_is_refused(self):
        self.write("scenes/menu.json", json.dumps({"include": ["../settings.json"], "objects": []}).encode())
        result = self.pack("ask", "menu")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("../settings.json", result.stderr)


if __name__ == "__main__":
    PACKER = sys.argv.pop(1)
    unittest.main()
