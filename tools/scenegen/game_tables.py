"""The numbers the scene and play-script generators share with the game, read from the game's own
tables.

The build writes the game's tables to <build>/game_tables.json (tools/roomcheck's exporter, which the
room checker reads too); ESCAPE_GAME_TABLES names another file. Run the generators after a build.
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
        _EXPORTED = json.load(f, parse_float=lambda text: _whole(float(text)))
except OSError as e:
    sys.exit("cannot read the game's tables (%s): build first, or set ESCAPE_GAME_TABLES" % e)

# The few numbers the generators use, under plain names.
TABLES = {
    "viewCount": _EXPORTED["views"]["count"],
    "viewSpacing": _EXPORTED["views"]["spacing"],
    "pageCount": _EXPORTED["pages"]["count"],
    "pagesPerItem": _EXPORTED["pages"]["perItem"],
    "pageSpacing": _EXPORTED["pages"]["spacing"],
    "itemPanelClosedX": _EXPORTED["pages"]["closedX"],
    "locks": [dict(lock, states=lock["ranges"][0][1] - lock["ranges"][0][0] + 1) for lock in _EXPORTED["locks"]],
    "sequences": _EXPORTED["sequences"],
    "windowMoves": _EXPORTED["windowMoves"],
    "quitDialogRestX": _EXPORTED["windowRests"]["quitDialog"],
    "musicWindowRestX": _EXPORTED["windowRests"]["musicWindow"],
    "imageDel": _EXPORTED["imageDel"],
}
