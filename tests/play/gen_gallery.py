"""Writes the gallery play scripts: a screenshot of every room view in each of its drawn states,
every item page, every window and every scene, into gallery/ in the screenshot folder.

gallery.play shows the new game's room (every picture that gives way still there), its pages and
windows and the first ending; gallery.then continues a game whose every picture has given way,
and shows the views that change with it and the second ending. Run tools/scenegen/generate after
changing the room.
"""
from play_scripts import FLAGS, write
from game_tables import TABLES
from room_art import ART

# The views where a picture gives way, and the flags that make every one of them go.
CHANGING_VIEWS = sorted({view for view, *_ in ART["KESI"].values()})
GIVE_WAY_FLAGS = sorted({row["flag"] for row in TABLES["imageDel"]})
WINDOWS_SEEN = [FLAGS["StorySeen"], FLAGS["HowToPlaySeen"]]


def shot(name):
    return "screenshot gallery/%s.png" % name


def new_game():
    lines = [
        "pref gd000 1", "start", "wait 0.5", shot("splash"), "wait 3", "expect scene title", shot("title"),
        "tap NewGameButton", "wait 5", "expect scene room1", "wait 1", shot("window_story_howto"),
        "tap HowtoClose", "wait 3.5", shot("window_story"), "tap StoryClose",
    ]
    for n in sorted(ART["PICTURES"]):
        lines += ["call Moves.STAGE%03d" % n, shot("view%03d" % n)]
    k = 0
    for item, count in enumerate(TABLES["pagesPerItem"], start=1):
        for m in range(1, count + 1):
            lines += ["call Moves.ITEM%d_%d" % (item, m), shot("page%02d" % k)]
            k += 1
    lines += ["call ItemWaku.ITEM_CLOSE", "call Moves.STAGE001"]
    for opener, closer, name in [("MenuButton", "MenuClose", "menu"), ("HintButton", "HintClose", "hint")]:
        lines += ["tap " + opener, "wait 1.5", shot("window_" + name), "tap " + closer, "wait 3.5"]
    return lines + [
        "tap MenuButton", "wait 1.5", "tap MenuSave", shot("window_saved"), "tap MenuFollow", "wait 1.5",
        shot("window_follow"), "tap SNSClose", "wait 3.5", "tap MenuHowto", "wait 1.5", shot("window_howto"),
        "tap HowtoClose", "wait 3.5", "tap MenuClose", "wait 3.5",
        "tap MusicButton", "wait 1.5", shot("window_music"), "tap BgmClose", "wait 3.5",
        "set network off", "frames 2", shot("notice_network"), "set network on", "frames 2",
        "set android 1", "key back", shot("window_quit"), "tap QuitNo", "set android 0",
        "call Moves.GameEnding1", "wait 1", shot("fade"), "wait 7", "expect scene ending1", "wait 6.5", shot("ending1")]


def given_way():
    lines = ["pref gd000 1"] + ["pref flag%03d 1" % f for f in GIVE_WAY_FLAGS + WINDOWS_SEEN] + [
        "start", "wait 2.5", "tap ContinueButton", "wait 5", "expect scene room1"]
    for n in CHANGING_VIEWS:
        lines += ["call Moves.STAGE%03d" % n, shot("view%03d_after" % n)]
    return lines + ["call Moves.GameEnding2", "wait 8", "expect scene ending2", "wait 6.5", shot("ending2")]


def consent():
    return ["start", "wait 3", "expect scene gdpr", shot("consent"), "select CountryList 56", "tap SelectButton",
            "wait 0.5", shot("consent_panel")]


def main():
    write("gallery.play", "Every room view, item page, window and the first ending, as a new game shows them.",
          new_game())
    write("gallery.then", "The views whose pictures give way, after every one has, and the second ending.",
          given_way())
    write("gallery_consent.play", "The consent screen and its panel.", consent())


if __name__ == "__main__":
    main()
