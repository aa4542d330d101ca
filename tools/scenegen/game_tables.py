"""The numbers the scene generators share with the game, read from the game's own tables.

The build writes them with the game_tables program to <build>/game_tables.json; ESCAPE_GAME_TABLES
names another file. Run the generators after a build: `tools/scenegen/generate` does both.
"""
import json
import os
import sys

from scene import ROOT

PATH = os.environ.get("ESCAPE_GAME_TABLES", os.path.join(ROOT, "build", "game_tables.json"))


def _whole(x):
    """The game's floats that are whole numbers read as integers, as the scene files write them."""
    return int(x) if x == int(x) else x


try:
    with open(PATH, encoding="utf-8") as f:
        TABLES = json.load(f, parse_float=lambda text: _whole(float(text)))
except OSError as e:
    sys.exit("cannot read the game's tables (%s): build first, or set ESCAPE_GAME_TABLES" % e)
