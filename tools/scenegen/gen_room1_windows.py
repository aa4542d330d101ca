"""Writes room1/windows.json: the windows laid over the room, the notices, the quit dialog, the
loading cover and the room's ad placements.

Each window rests outside the view at the place its close operation takes it to, and slides to
x = 0 when opened. The top-bar buttons are placed under TopBar (room1/shell.json).
"""
from scene import obj, picture, label, button, localized, text_button, write
from game_tables import TABLES
from room_layout import TOP_BAR_BUTTON_SIZE, TOP_BAR_BUTTONS, VIEW_AREA, VIEW_SIZE
from scene_parts import PAPER, SLATE, SCRIM, banners, cover, local_button, quit_dialog, text_label

WINDOW_Y = 10
WINDOW_SIZE = (1000, 1380)
LINE_SIZE = (900, 70)
BUTTON = (600, 120)

# Each window rests where its close operation takes it.
RESTING_X = {move["operation"]: move["x"] for move in TABLES["windowMoves"]}


def window(name, closer, heading, ja, ko, children, components=()):
    return obj(name, (RESTING_X[closer], WINDOW_Y), WINDOW_SIZE, [picture("window_plain")] + list(components),
               children=[text_label(name + "Heading", (0, 580), (900, 110), heading, 60, ja, ko)] + children)


def lines(prefix, top, rows, font=40, step=80):
    """Rows of (English, Japanese, Korean[, Japanese size, Korean size]) text, one label each."""
    return [text_label("%s%d" % (prefix, i + 1), (0, top - i * step), LINE_SIZE, row[0], font, row[1], row[2],
                       ja_size=row[3] if len(row) > 3 else 0, ko_size=row[4] if len(row) > 4 else 0)
            for i, row in enumerate(rows)]


def story():
    return window("StoryWindow", "CloseStory", "The Locked Study", "閉ざされた書斎", "잠긴 서재", lines("StoryLine", 380, [
        ("You wake up in an old study.", "目が覚めると、古い書斎の中にいた。", "눈을 뜨니 오래된 서재 안이었다."),
        ("The door is locked from outside.", "扉は外から鍵がかけられている。", "문은 밖에서 잠겨 있다."),
        ("Someone left notes, boxes and locks", "誰かがメモや箱、錠前を", "누군가 메모와 상자, 자물쇠를"),
        ("all around the room.", "部屋じゅうに残していった。", "방 곳곳에 남겨 두었다."),
        ("Find what they hid", "隠されたものを見つけて、", "숨겨진 것을 찾아"),
        ("and get out.", "ここから脱出しよう。", "이곳을 탈출하자."),
    ]) + [
        local_button("StoryClose", "Start", "MovesWindow.CloseStory", (0, -540), "はじめる", "시작하기", BUTTON),
    ])


def howto():
    return window("HowtoWindow", "CloseHowtoplay", "How to play", "遊び方", "플레이 방법", lines("HowtoLine", 400, [
        ("Tap a spot in the room to look closer.", "気になる場所をタップして調べよう。", "궁금한 곳을 탭해서 조사하자."),
        # The longest lines of the translations get a smaller font.
        ("Tap the arrows to turn or step back.", "矢印で向きを変えたり、戻ったりできる。",
         "화살표를 탭하면 방향을 바꾸거나 돌아갈 수 있다.", 40, 40),
        ("Items you find go into the bar below.", "見つけたアイテムは下の欄に入る。", "찾은 아이템은 아래 칸에 들어간다."),
        ("Tap an item to select it,", "アイテムをタップして選び、", "아이템을 탭해서 고른 뒤"),
        ("then tap the place to use it.", "使いたい場所をタップしよう。", "사용할 곳을 탭하자."),
        ("With an item selected, tap Look", "アイテムを選んで「見る」をタップすると、", "아이템을 고른 뒤 ‘보기’를 탭하면", 40, 0),
        ("to see it up close again.", "もう一度くわしく見られる。", "다시 자세히 볼 수 있다."),
        ("Save from the menu to continue later.", "メニューからセーブすると続きから遊べる。",
         "메뉴에서 저장하면 나중에 이어서 할 수 있다."),
    ], font=44) + [
        local_button("HowtoClose", "Close", "MovesWindow.CloseHowtoplay", (0, -540), "閉じる", "닫기", BUTTON),
    ])


def menu():
    return window("MenuWindow", "MenuClose", "Menu", "メニュー", "메뉴", [
        local_button("MenuSave", "Save", "MovesWindow.Save", (0, 300), "セーブ", "저장", BUTTON),
        local_button("MenuFollow", "Follow us", "MovesWindow.SNSOpen", (0, 160), "フォロー", "팔로우", BUTTON),
        local_button("MenuHints", "Hints", "MovesWindow.HintOpen", (0, 20), "ヒント", "힌트", BUTTON),
        local_button("MenuHowto", "How to play", "MovesWindow.OpenHowtoplay", (0, -120), "遊び方", "플레이 방법", BUTTON),
        # The volume window lies under the windows, so the menu switches the music on and off itself.
        local_button("MenuMusicOn", "Music on", "BgmManager.BgmPlay", (-160, -260), "音楽オン", "음악 켜기", (290, 120)),
        local_button("MenuMusicOff", "Music off", "BgmManager.BgmStop", (160, -260), "音楽オフ", "음악 끄기", (290, 120)),
        local_button("MenuClose", "Close", "MovesWindow.MenuClose", (0, -540), "閉じる", "닫기", BUTTON),
    ])


def sns():
    return window("SNSWindow", "SNSClose", "Follow us", "フォロー", "팔로우", [
        local_button("SNSForum", "Players' forum", "MovesWindow.OnBBSgoto", (0, 340), "攻略掲示板", "공략 게시판", BUTTON),
        text_button("SNSTwitter", "Twitter", "MovesWindow.FollowTwitter", (0, 200), BUTTON, 44),
        text_button("SNSFacebook", "Facebook", "MovesWindow.FollowFacebook", (0, 60), BUTTON, 44),
        text_button("SNSYouTube", "YouTube", "MovesWindow.FollowYouTube", (0, -80), BUTTON, 44),
        local_button("SNSMoreGames", "More games", "MovesWindow.GamesApp", (0, -220), "ほかのゲーム", "다른 게임", BUTTON),
        local_button("SNSClose", "Close", "MovesWindow.SNSClose", (0, -540), "閉じる", "닫기", BUTTON),
    ])


def hints():
    """The hint follows the player's progress (HintText): a nudge, and the answer on asking again."""
    return window("HintWindow", "HintClose", "Hints", "ヒント", "힌트", [
        obj("HintBulb", (0, 430), (90, 120), [picture("shell_hint_bulb", taps=False)]),
        obj("HintNudge", (0, 280), (880, 170), [label("", 44, SLATE)]),
        obj("HintAnswer", (0, 80), (880, 200), [label("", 44, (0.45, 0.16, 0.15, 1))]),
        local_button("HintMore", "Tell me more", "HintText.ShowAnswer", (0, 80), "答えを見る", "답 보기", BUTTON),
        local_button("HintMovie", "Watch a video for a hint", "AdMovie.MoviePlay", (0, -140), "動画を見てヒントをもらう",
                     "동영상을 보고 힌트 받기", (800, 120)),
        local_button("HintVideoLink", "Hint video on YouTube", "MovesWindow.HintYoutube", (0, -290),
                     "YouTubeでヒント動画を見る", "YouTube에서 힌트 동영상 보기", (800, 120)),
        local_button("HintClose", "Close", "MovesWindow.HintClose", (0, -540), "閉じる", "닫기", BUTTON),
    ], components=[{"type": "HintText", "nudge": "HintNudge", "answer": "HintAnswer", "more": "HintMore"}])


def saved_notice():
    """Shown over the menu after a save; it takes no taps so the menu's buttons stay reachable."""
    return obj("SavedNotice", (0, 460), (720, 110), [picture("window_plain", taps=False)], children=[
        obj("SavedCheck", (-300, 0), (80, 80), [picture("shell_saved_check", taps=False)]),
        text_label("SavedText", (40, 0), (560, 90), "Game saved", 44, "セーブしました", "저장했습니다"),
    ])


def network_notice():
    """Shown while no network is reachable; its sign "on1" blinks. A notice only: the game goes on."""
    return obj("NetworkNotice", (0, 640), (1000, 120), [picture("window_plain", taps=False),
                                                         {"type": "NowNetwork", "interval": 1}], children=[
        obj("on1", (-420, 0), (90, 90), [picture("shell_wifi_off", taps=False)]),
        text_label("NetworkText", (60, 0), (820, 90), "No network connection", 40, "ネットワークに接続されていません",
                   "네트워크에 연결되어 있지 않습니다"),
    ])


def loading_sign():
    """The room's loading sign: it goes after a second and lets every tap through meanwhile."""
    return obj("NowLoading", VIEW_AREA, VIEW_SIZE, [picture("plain_white", SCRIM, taps=False)], children=[
        text_label("NowLoadingText", (0, -90), (600, 90), "Loading…", 48, "読み込み中…", "로딩 중…", PAPER),
        obj("NowLoadingIcon", (0, 60), (120, 120), [picture("loading_icon", taps=False), {"type": "load_icon"}]),
    ])


def top_bar():
    return [
        obj("HintButton", TOP_BAR_BUTTONS["hint"], TOP_BAR_BUTTON_SIZE, [
            picture("button_plain"), button("MovesWindow.HintOpen"), label("Hint", 44), localized("ヒント", "힌트")],
            parent="TopBar"),
        obj("MenuButton", TOP_BAR_BUTTONS["menu"], TOP_BAR_BUTTON_SIZE, [
            picture("button_plain"), button("MovesWindow.MenuOpen"), label("Menu", 44), localized("メニュー", "메뉴")],
            parent="TopBar"),
    ]


def main():
    quit_panel, quit_script = quit_dialog()
    write("room1/windows.json", top_bar() + [
        story(), menu(), howto(), sns(), hints(), saved_notice(), network_notice(), loading_sign(), quit_panel,
        cover("Load1", "Loading…", "読み込み中…", "로딩 중…"),
        obj("WindowScript", components=[{"type": "MovesWindow", "storywindow": "StoryWindow", "seikou": "SavedNotice",
                                         "Howto": "HowtoWindow", "Mneuwindow": "MenuWindow",
                                         "NetworkWindow": "NetworkNotice", "SNSwindow": "SNSWindow",
                                         "HINTwindow": "HintWindow"}]),
        quit_script,
        obj("LoadingSign", components=[{"type": "nowload", "Del_time": 1}]),
    ] + banners() + [
        obj("ReturnAd", components=[{"type": "AdmobBG", "Load1": "Load1"}]),
        obj("Movie", components=[{"type": "AdMovie"}]),
    ], comment="The windows over the room, the notices, the quit dialog, the loading sign and the room's ads.")


if __name__ == "__main__":
    main()
