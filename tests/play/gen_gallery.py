"""Writes the gallery play scripts: a screenshot of every room view in each of its drawn states,
every item page, every window and every scene, into gallery/ in the screenshot folder.

gallery.play shows the new game's room (every picture that gives way still there), its pages and
windows and the first ending; gallery.then continues a game whose every picture has given way,
and shows the views that change with it and the second ending. Run it after changing the room.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "scenegen"))
from room_art import ART  # noqa: E402

PAGES_PER_ITEM = [3, 3, 3, 3, 3, 3, 3, 4, 4, 5]
# The views where a picture gives way, and the flags that make every one of them go.
CHANGING_VIEWS = [1, 7, 9, 31, 58, 69]
GIVE_WAY_FLAGS = [104, 105, 110, 112, 114, 116, 118]


def shot(name):
    return "screenshot gallery/%s.png" % name


first = [
    "pref gd000 1", "start", "wait 0.5", shot("splash"), "wait 3", "expect scene title", shot("title"),
    "tap NewGameButton", "wait 5", "expect scene room1", "wait 1", shot("window_story_howto"),
    "tap HowtoClose", "wait 3.5", shot("window_story"), "tap StoryClose",
]
for n in sorted(ART["PICTURES"]):
    first += ["call Moves.STAGE%03d" % n, shot("view%03d" % n)]
k = 0
for item, count in enumerate(PAGES_PER_ITEM, start=1):
    for m in range(1, count + 1):
        first += ["call Moves.ITEM%d_%d" % (item, m), shot("page%02d" % k)]
        k += 1
first += ["call ItemWaku.ITEM_CLOSE", "call Moves.STAGE001"]
for opener, closer, name in [("MenuButton", "MenuClose", "menu"), ("HintButton", "HintClose", "hint")]:
    first += ["tap " + opener, "wait 1.5", shot("window_" + name), "tap " + closer, "wait 3.5"]
first += ["tap MenuButton", "wait 1.5", "tap MenuSave", shot("window_saved"), "tap MenuFollow", "wait 1.5",
          shot("window_follow"), "tap SNSClose", "wait 3.5", "tap MenuHowto", "wait 1.5", shot("window_howto"),
          "tap HowtoClose", "wait 3.5", "tap MenuClose", "wait 3.5",
          "tap MusicButton", "wait 1.5", shot("window_music"), "tap BgmClose", "wait 3.5",
          "set network off", "frames 2", shot("notice_network"), "set network on", "frames 2",
          "set android 1", "key back", shot("window_quit"), "tap QuitNo", "set android 0",
          "call Moves.GameEnding1", "wait 1", shot("fade"), "wait 7", "expect scene ending1", "wait 6.5", shot("ending1")]

then = ["pref gd000 1"] + ["pref flag%03d 1" % f for f in GIVE_WAY_FLAGS + [147, 148]] + [
    "start", "wait 2.5", "tap ContinueButton", "wait 5", "expect scene room1"]
for n in CHANGING_VIEWS:
    then += ["call Moves.STAGE%03d" % n, shot("view%03d_after" % n)]
then += ["call Moves.GameEnding2", "wait 8", "expect scene ending2", "wait 6.5", shot("ending2")]

consent = ["start", "wait 3", "expect scene gdpr", shot("consent"), "select CountryList 56", "tap SelectButton",
           "wait 0.5", shot("consent_panel")]

for name, header, lines in [
        ("gallery.play", "Every room view, item page, window and the first ending, as a new game shows them.", first),
        ("gallery.then", "The views whose pictures give way, after every one has, and the second ending.", then),
        ("gallery_consent.play", "The consent screen and its panel.", consent)]:
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
        f.write("# %s\n# Written by gen_gallery.py.\n%s\n" % (header, "\n".join(lines)))
