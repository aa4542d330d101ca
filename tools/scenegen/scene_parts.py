"""The pieces several scenes share: the colours of the texts, labels and buttons that read in the
player's language, the banners, the covers, the quit dialog and the music with its volume window.

The banners' ad units come from assets/settings.json, which holds every identifier of the game; the
closed windows' rest positions from the game's own tables.
"""
import json
import os

from game_tables import TABLES
from scene import ROOT, button, label, localized, obj, picture, text_button

PAPER = (0.96, 0.94, 0.90, 1)
SLATE = (0.17, 0.23, 0.29, 1)
SCRIM = (0.05, 0.06, 0.08, 0.85)
FULL_SCREEN = (1080, 1920)

SETTINGS = os.path.join(ROOT, "assets", "settings.json")
# The scene fields of a banner and the settings that hold their ad units.
BANNER_UNIT_SETTINGS = {"Android_Banner": "admob_banner_android_unit", "ios_Banner": "admob_banner_ios_unit"}


def banner_units():
    with open(SETTINGS, encoding="utf-8") as f:
        settings = json.load(f)
    missing = [key for key in BANNER_UNIT_SETTINGS.values() if key not in settings]
    if missing:
        raise SystemExit("%s: no setting %s" % (os.path.relpath(SETTINGS, ROOT), ", ".join(missing)))
    return {field: settings[key] for field, key in BANNER_UNIT_SETTINGS.items()}


def text_label(name, pos, size, text, font, ja, ko, color=SLATE, ja_size=0, ko_size=0):
    """A label in English, with its Japanese and Korean texts (and their own font sizes, 0: the same)."""
    return obj(name, pos, size, [label(text, font, color), localized(ja, ko, ja_size, ko_size)])


def local_button(name, text, op, pos, ja, ko, size=(420, 120), font=44, target=None):
    b = text_button(name, text, op, pos, size, font, target)
    b["components"].append(localized(ja, ko))
    return b


def banners():
    """The top and bottom banner of a scene."""
    units = banner_units()
    return [
        obj("BannerTop", components=[dict({"type": "AdmobHeader"}, **units)]),
        obj("BannerBottom", components=[dict({"type": "AdmobFooter"}, **units)]),
    ]


def cover(name, text, ja, ko, active=False):
    """A full-screen cover that takes every tap while it is shown."""
    return obj(name, (0, 0), FULL_SCREEN, [picture("plain_white", SCRIM)], active=active, children=[
        text_label(name + "Text", (0, 0), (900, 120), text, 56, ja, ko, PAPER),
    ])


def quit_dialog():
    """The quit dialog of the Android back key, (panel, script): the panel rests outside the view
    until the key opens it."""
    panel = obj("QuitPanel", (TABLES["quitDialogRestX"], 0), (900, 560), [picture("window_plain")], children=[
        text_label("QuitQuestion", (0, 130), (800, 100), "Quit the game?", 56,
                   "ゲームを終了しますか？", "게임을 종료할까요?"),
        local_button("QuitYes", "Yes", "Daiarogu.PushYes", (-200, -110), "はい", "예", (320, 120)),
        local_button("QuitNo", "No", "Daiarogu.PushNo", (200, -110), "いいえ", "아니요", (320, 120)),
    ])
    return panel, obj("QuitDialog", components=[{"type": "Daiarogu", "end1": "QuitPanel"}])


def volume_window():
    """The music volume window with its slider; it rests outside the view until opened."""
    return obj("BgmWindow", (TABLES["musicWindowRestX"], 0), (900, 700), [picture("window_plain")], children=[
        obj("BgmTitle", (0, 220), (800, 100), [label("Music volume", 52)]),
        obj("slider3", (0, 40), (700, 120), [{"type": "Slider", "value": 0.6, "onChange": "BgmManager.click_slider"}]),
        text_button("BgmClose", "Close", "BgmManager.CloseBgmWindow", (0, -200), (360, 120)),
    ])


def music(name, clip, volume):
    """The music of a scene, looping from the start."""
    return obj(name, (0, 0), (10, 10), [{"type": "SoundPlayer", "clip": clip, "loop": True, "volume": volume}])


def bgm_manager():
    return obj("Bgm", (0, 0), (10, 10), [{"type": "BgmManager", "BgmWindow": "BgmWindow", "player": "BgmPlayer",
                                          "slider3": "slider3"}])
