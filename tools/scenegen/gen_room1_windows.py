"""Writes room1/windows.json: the windows laid over the room, the notices, the quit dialog, the
loading cover and the room's ad placements.

Each window rests outside the view at the place its close operation takes it to, and slides to
x = 0 when opened. The top-bar buttons are placed under TopBar (room1/shell.json).
"""
from scene import obj, picture, label, button, localized, text_button, write
from game_tables import TABLES
from room_layout import TOP_BAR_BUTTON_SIZE, TOP_BAR_BUTTONS, VIEW_AREA, VIEW_SIZE

PAPER = (0.96, 0.94, 0.90, 1)
SLATE = (0.17, 0.23, 0.29, 1)
SCRIM = (0.05, 0.06, 0.08, 0.85)
WINDOW_Y = 10
WINDOW_SIZE = (1000, 1380)

BANNER_UNITS = {"Android_Banner": "ca-app-pub-3940256099942544/6300978111",
                "ios_Banner": "ca-app-pub-3940256099942544/2934735716"}


def text_label(name, pos, text, font, ja, ko, size=(900, 70), color=SLATE, ja_size=0, ko_size=0):
    return obj(name, pos, size, [label(text, font, color), localized(ja, ko, ja_size, ko_size)])


def local_button(name, text, op, pos, ja, ko, size=(600, 120), font=44):
    b = text_button(name, text, op, pos, size, font)
    b["components"].append(localized(ja, ko))
    return b


# Each window rests where its close operation takes it.
RESTING_X = {move["operation"]: move["x"] for move in TABLES["windowMoves"]}


def window(name, resting_x, heading, ja, ko, children, components=()):
    return obj(name, (resting_x, WINDOW_Y), WINDOW_SIZE, [picture("window_plain")] + list(components), children=[
        text_label(name + "Heading", (0, 580), heading, 60, ja, ko, (900, 110)),
    ] + children)


def lines(prefix, top, rows, font=40, step=80):
    """Rows of (English, Japanese, Korean[, Japanese size, Korean size]) text, one label each."""
    return [text_label("%s%d" % (prefix, i + 1), (0, top - i * step), row[0], font, row[1], row[2],
                       ja_size=row[3] if len(row) > 3 else 0, ko_size=row[4] if len(row) > 4 else 0)
            for i, row in enumerate(rows)]


story = window("StoryWindow", RESTING_X["CloseStory"], "The Locked Study", "閉ざされた書斎", "잠긴 서재", lines("StoryLine", 380, [
    ("You wake up in an old study.", "目が覚めると、古い書斎の中にいた。", "눈을 뜨니 오래된 서재 안이었다."),
    ("The door is locked from outside.", "扉は外から鍵がかけられている。", "문은 밖에서 잠겨 있다."),
    ("Someone left notes, boxes and locks", "誰かがメモや箱、錠前を", "누군가 메모와 상자, 자물쇠를"),
    ("all around the room.", "部屋じゅうに残していった。", "방 곳곳에 남겨 두었다."),
    ("Find what they hid", "隠されたものを見つけて、", "숨겨진 것을 찾아"),
    ("and get out.", "ここから脱出しよう。", "이곳을 탈출하자."),
]) + [
    local_button("StoryClose", "Start", "MovesWindow.CloseStory", (0, -540), "はじめる", "시작하기"),
])

howto = window("HowtoWindow", RESTING_X["CloseHowtoplay"], "How to play", "遊び方", "플레이 방법", lines("HowtoLine", 400, [
    ("Tap a spot in the room to look closer.", "気になる場所をタップして調べよう。", "궁금한 곳을 탭해서 조사하자."),
    # The longest lines of the translations get a smaller font.
    ("Tap the arrows to turn or step back.", "矢印で向きを変えたり、戻ったりできる。", "화살표를 탭하면 방향을 바꾸거나 돌아갈 수 있다.",
     40, 40),
    ("Items you find go into the bar below.", "見つけたアイテムは下の欄に入る。", "찾은 아이템은 아래 칸에 들어간다."),
    ("Tap an item to select it,", "アイテムをタップして選び、", "아이템을 탭해서 고른 뒤"),
    ("then tap the place to use it.", "使いたい場所をタップしよう。", "사용할 곳을 탭하자."),
    ("With an item selected, tap Look", "アイテムを選んで「見る」をタップすると、", "아이템을 고른 뒤 ‘보기’를 탭하면", 40, 0),
    ("to see it up close again.", "もう一度くわしく見られる。", "다시 자세히 볼 수 있다."),
    ("Save from the menu to continue later.", "メニューからセーブすると続きから遊べる。", "메뉴에서 저장하면 나중에 이어서 할 수 있다."),
], font=44) + [
    local_button("HowtoClose", "Close", "MovesWindow.CloseHowtoplay", (0, -540), "閉じる", "닫기"),
])

menu = window("MenuWindow", RESTING_X["MenuClose"], "Menu", "メニュー", "메뉴", [
    local_button("MenuSave", "Save", "MovesWindow.Save", (0, 300), "セーブ", "저장"),
    local_button("MenuFollow", "Follow us", "MovesWindow.SNSOpen", (0, 160), "フォロー", "팔로우"),
    local_button("MenuHints", "Hints", "MovesWindow.HintOpen", (0, 20), "ヒント", "힌트"),
    local_button("MenuHowto", "How to play", "MovesWindow.OpenHowtoplay", (0, -120), "遊び方", "플레이 방법"),
    # The volume window lies under the windows, so the menu switches the music on and off itself.
    local_button("MenuMusicOn", "Music on", "BgmManager.BgmPlay", (-160, -260), "音楽オン", "음악 켜기", (290, 120)),
    local_button("MenuMusicOff", "Music off", "BgmManager.BgmStop", (160, -260), "音楽オフ", "음악 끄기", (290, 120)),
    local_button("MenuClose", "Close", "MovesWindow.MenuClose", (0, -540), "閉じる", "닫기"),
])

sns = window("SNSWindow", RESTING_X["SNSClose"], "Follow us", "フォロー", "팔로우", [
    local_button("SNSForum", "Players' forum", "MovesWindow.OnBBSgoto", (0, 340), "攻略掲示板", "공략 게시판"),
    text_button("SNSTwitter", "Twitter", "MovesWindow.FollowTwitter", (0, 200), (600, 120), 44),
    text_button("SNSFacebook", "Facebook", "MovesWindow.FollowFacebook", (0, 60), (600, 120), 44),
    text_button("SNSYouTube", "YouTube", "MovesWindow.FollowYouTube", (0, -80), (600, 120), 44),
    local_button("SNSMoreGames", "More games", "MovesWindow.GamesApp", (0, -220), "ほかのゲーム", "다른 게임"),
    local_button("SNSClose", "Close", "MovesWindow.SNSClose", (0, -540), "閉じる", "닫기"),
])

# The hint follows the player's progress (HintText): a nudge, and the answer on asking again.
hints = window("HintWindow", RESTING_X["HintClose"], "Hints", "ヒント", "힌트", [
    obj("HintBulb", (0, 430), (90, 120), [picture("shell_hint_bulb", taps=False)]),
    obj("HintNudge", (0, 280), (880, 170), [label("", 44, SLATE)]),
    obj("HintAnswer", (0, 80), (880, 200), [label("", 44, (0.45, 0.16, 0.15, 1))]),
    local_button("HintMore", "Tell me more", "HintText.ShowAnswer", (0, 80), "答えを見る", "답 보기", (600, 120)),
    local_button("HintMovie", "Watch a video for a hint", "AdMovie.MoviePlay", (0, -140), "動画を見てヒントをもらう",
                 "동영상을 보고 힌트 받기", (800, 120)),
    local_button("HintVideoLink", "Hint video on YouTube", "MovesWindow.HintYoutube", (0, -290), "YouTubeでヒント動画を見る",
                 "YouTube에서 힌트 동영상 보기", (800, 120)),
    local_button("HintClose", "Close", "MovesWindow.HintClose", (0, -540), "閉じる", "닫기"),
], components=[{"type": "HintText", "nudge": "HintNudge", "answer": "HintAnswer", "more": "HintMore"}])

# Shown over the menu after a save; it takes no taps so the menu's buttons stay reachable.
saved = obj("SavedNotice", (0, 460), (720, 110), [picture("window_plain", taps=False)], children=[
    obj("SavedCheck", (-300, 0), (80, 80), [picture("shell_saved_check", taps=False)]),
    text_label("SavedText", (40, 0), "Game saved", 44, "セーブしました", "저장했습니다", (560, 90)),
])

# Shown while no network is reachable; its sign "on1" blinks. A notice only: the game goes on.
network = obj("NetworkNotice", (0, 640), (1000, 120), [picture("window_plain", taps=False),
                                                        {"type": "NowNetwork", "interval": 1}], children=[
    obj("on1", (-420, 0), (90, 90), [picture("shell_wifi_off", taps=False)]),
    text_label("NetworkText", (60, 0), "No network connection", 40, "ネットワークに接続されていません",
               "네트워크에 연결되어 있지 않습니다", (820, 90)),
])

quit_panel = obj("QuitPanel", (4500, 0), (900, 560), [picture("window_plain")], children=[
    text_label("QuitQuestion", (0, 130), "Quit the game?", 56, "ゲームを終了しますか？", "게임을 종료할까요?", (800, 100)),
    local_button("QuitYes", "Yes", "Daiarogu.PushYes", (-200, -110), "はい", "예", (320, 120), 44),
    local_button("QuitNo", "No", "Daiarogu.PushNo", (200, -110), "いいえ", "아니요", (320, 120), 44),
])

# The room's loading sign: it goes after a second and lets every tap through meanwhile.
loading = obj("NowLoading", VIEW_AREA, VIEW_SIZE, [picture("plain_white", SCRIM, taps=False)], children=[
    text_label("NowLoadingText", (0, -90), "Loading…", 48, "読み込み中…", "로딩 중…", (600, 90), PAPER),
    obj("NowLoadingIcon", (0, 60), (120, 120), [picture("loading_icon", taps=False), {"type": "load_icon"}]),
])

return_cover = obj("Load1", (0, 0), (1080, 1920), [picture("plain_white", SCRIM)], active=False, children=[
    text_label("Load1Text", (0, 0), "Loading…", 56, "読み込み中…", "로딩 중…", (900, 120), PAPER),
])

top_bar = [
    obj("HintButton", TOP_BAR_BUTTONS["hint"], TOP_BAR_BUTTON_SIZE, [
        picture("button_plain"), button("MovesWindow.HintOpen"), label("Hint", 44), localized("ヒント", "힌트")],
        parent="TopBar"),
    obj("MenuButton", TOP_BAR_BUTTONS["menu"], TOP_BAR_BUTTON_SIZE, [
        picture("button_plain"), button("MovesWindow.MenuOpen"), label("Menu", 44), localized("メニュー", "메뉴")],
        parent="TopBar"),
]

write("room1/windows.json", top_bar + [
    story, menu, howto, sns, hints, saved, network, loading, quit_panel, return_cover,
    obj("WindowScript", components=[{"type": "MovesWindow", "storywindow": "StoryWindow", "seikou": "SavedNotice",
                                     "Howto": "HowtoWindow", "Mneuwindow": "MenuWindow",
                                     "NetworkWindow": "NetworkNotice", "SNSwindow": "SNSWindow",
                                     "HINTwindow": "HintWindow"}]),
    obj("QuitDialog", components=[{"type": "Daiarogu", "end1": "QuitPanel"}]),
    obj("LoadingSign", components=[{"type": "nowload", "Del_time": 1}]),
    obj("BannerTop", components=[dict({"type": "AdmobHeader"}, **BANNER_UNITS)]),
    obj("BannerBottom", components=[dict({"type": "AdmobFooter"}, **BANNER_UNITS)]),
    obj("ReturnAd", components=[{"type": "AdmobBG", "Load1": "Load1"}]),
    obj("Movie", components=[{"type": "AdMovie"}]),
], comment="The windows over the room, the notices, the quit dialog, the loading sign and the room's ads.")
