"""What the play-script generators share: the room's modules and the game's tables (through
tools/scenegen), and the writing of a script whose first line names its generator.

ESCAPE_PLAY_OUT writes the scripts elsewhere, to compare them with the committed ones.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "scenegen"))
from flag_names import FLAGS  # noqa: E402
from scene import ROOT, generator  # noqa: E402

OUT = os.environ.get("ESCAPE_PLAY_OUT", HERE)


def write(name, header, lines):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write("# Written by %s.\n# %s\n" % (generator(), header))
        f.write("\n".join(lines) + "\n")


def flags(*names):
    """The numbers of the flags named, as a script's words take them."""
    return " ".join(str(FLAGS[name]) for name in names)
