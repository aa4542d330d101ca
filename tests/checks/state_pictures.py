"""Every state the room draws over a view shows: for each row of the generators' state table, the
view is shot with the row's condition holding and with it failing (one flag of it turned), in a
continued game, and the two pictures must differ inside the view. The shots are kept in
OUT/gallery/states as a record of every drawn state.

    state_pictures.py GAME PICTURE_DIFF OUT
"""
import concurrent.futures
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "scenegen"))
from flag_names import FLAGS  # noqa: E402
from game_tables import TABLES  # noqa: E402
from room_art import ART  # noqa: E402

LOCKS = {lock["component"]: lock for lock in TABLES["locks"]}

# The view area on the 1080 x 1920 screenshot: 1080 x 1160 units centred 100 units above the middle.
VIEW_RECT = (0, 960 - 100 - 580, 1080, 1160)


def flags_for(when):
    """A state where the row's condition holds and one where it fails: (flags, lock to open or None)
    each. A lock the row wants opened is opened by its code in the play, with the flag its code
    needs; the failing state leaves it shut."""
    lock = next((n[:-len(".opened")] for n in when if n.endswith(".opened") and not n.startswith("!")), None)
    names = [n for n in when if not n.endswith(".opened")]
    on = {FLAGS[name] for name in names if not name.startswith("!")}
    cleared = [FLAGS[name[1:]] for name in names if name.startswith("!")]
    if lock:
        extra = LOCKS[lock].get("extra")
        if extra and extra["set"]:
            on.add(extra["flag"])
        return (on, lock), (set(on), None)
    off = set(on)
    if on:
        off.discard(min(on))
    else:
        off.add(cleared[0])
    return (on, None), (off, None)


def open_lock(component):
    """Play lines that turn the lock's dials to its code and answer."""
    lock = LOCKS[component]
    lines = []
    for i, (value, (first, _last)) in enumerate(zip(lock["combination"], lock["ranges"]), start=1):
        lines += ["call %s.PushBotton%d" % (component, i)] * (value - first)
    return lines + ["call %s.AnswerButton" % component]


def shoot(game, folder, name, view, state):
    flags, lock = state
    script = os.path.join(folder, name + ".play")
    lines = ["pref gd000 1", "pref flag147 1", "pref flag148 1"] + ["pref flag%03d 1" % f for f in sorted(flags)]
    lines += ["start", "wait 2.5", "tap ContinueButton", "wait 5", "expect scene room1"]
    lines += open_lock(lock) if lock else []
    lines += ["call Moves.STAGE%03d" % view, "frames 2", "screenshot %s.png" % name]
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    with tempfile.TemporaryDirectory() as prefs:
        run = subprocess.run([game, "--headless", "--script", script, "--prefs", prefs],
                             capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit("%s: the play failed:\n%s%s" % (script, run.stdout, run.stderr))
    return os.path.join(folder, name + ".png")


def check(game, diff, folder, name, row):
    view, *_rect, when = row[0], row[1:6], row[6]
    on, off = flags_for(when)
    shown = shoot(game, folder, name + "_on", view, on)
    hidden = shoot(game, folder, name + "_off", view, off)
    result = subprocess.run([diff, shown, hidden] + [str(v) for v in VIEW_RECT])
    if result.returncode == 2:
        raise SystemExit("%s: the screenshots cannot be compared" % name)
    return None if result.returncode == 0 else "%s: view %d looks the same with and without %s" % (name, view, when)


def main():
    game, diff, out = sys.argv[1:4]
    folder = os.path.join(out, "gallery", "states")
    os.makedirs(folder, exist_ok=True)
    rows = sorted(ART["STATES"].items())
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        faults = [f for f in pool.map(lambda r: check(game, diff, folder, r[0], r[1]), rows) if f]
    for fault in faults:
        print("FAULT", fault)
    print("%d drawn states, %d that do not show" % (len(rows), len(faults)))
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
