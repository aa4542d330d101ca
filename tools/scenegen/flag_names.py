"""The progress flags by name, read from the game's own list of them (state/flags.h), so that the
room's tables name flags as the game's code does and no number is written twice."""
import os
import re

from scene import ROOT

_SOURCE = os.path.join(ROOT, "state", "flags.h")

with open(_SOURCE, encoding="utf-8") as _f:
    _enum = re.search(r"enum Flag : int \{(.*?)\};", _f.read(), re.S)
if not _enum:
    raise SystemExit("%s: no flag list found" % _SOURCE)
FLAGS = {name: int(number) for name, number in re.findall(r"\b([A-Z]\w*) = (\d+)", _enum.group(1))}


def condition(names):
    """["A", "!B"] -> {"set": [A], "clear": [B]}: every flag named set, every one marked ! clear.
    "Kolbox2Answer.opened" (or "!...") asks that lock to have opened (or not) since the scene loaded."""
    out = {}
    for name in names:
        key, name = ("clear", name[1:]) if name.startswith("!") else ("set", name)
        if name.endswith(".opened"):
            if "lock" in out:
                raise SystemExit("one lock to a condition: %s" % names)
            out["lock"] = name[:-len(".opened")]
            if key == "clear":
                out["opened"] = False
            continue
        if name not in FLAGS:
            raise SystemExit("no flag named %s (state/flags.h)" % name)
        out.setdefault(key, []).append(FLAGS[name])
    return out


# The ten selection flags: a condition that no item is selected.
NOTHING_SELECTED = ["!Item%dSelected" % n for n in range(1, 11)]
