"""Writes the small scenes around the room: splash, consent, title and both endings."""
from scene import obj, picture, label, localized, write
from scene_parts import (PAPER, SCRIM, SLATE, banners, bgm_manager, cover, local_button, music, quit_dialog,
                         text_label, volume_window)


def background(art, tint=None):
    return obj("Background", (0, 0), (1080, 1920), [picture(art, tint, taps=False)])


SERVICES = [
    obj("FlagService", components=[{"type": "FlagManager"}]),
    obj("ConsentService", components=[{"type": "GdManager"}]),
    obj("FadeService", components=[{"type": "FadeManager"}]),
    obj("SoundService", components=[
        {"type": "SoundPlayer", "loop": False, "volume": 1},
        {"type": "AudioManager", "effectPlayer": "SoundService", "clip": ["se%02d" % n for n in range(34)]},
    ]),
]


def splash():
    write("splash.json", SERVICES + [
        background("plain_white", SLATE),
        obj("Logo", (0, 200), (800, 400), [picture("screen_splash_logo", taps=False)]),
        obj("Tagline", (0, -60), (900, 100), [label("presents", 40, PAPER)]),
        obj("Splash", components=[{"type": "splashMove"}]),
        obj("Device", components=[{"type": "SysInfo"}]),
    ], comment="The program's first scene: the four services that stay for the whole run.")


def consent():
    # The consent scene: no ad component may live here, since no ad may be requested before consent.
    write("gdpr.json", comment="The consent scene: country, then consent for the listed countries.", objects=[
        background("screen_consent"),
        text_label("ConsentTitle", (0, 560), (1000, 120), "Where do you play from?", 56,
                   "どの国からプレイしていますか？", "어느 나라에서 플레이하나요?"),
        text_label("ConsentHint", (0, 460), (1000, 80), "Choose your country and confirm.", 40,
                   "国を選んで決定してください。", "나라를 고르고 확인을 누르세요."),
        obj("FlagImage", (0, 220), (320, 240), [picture("flag_ad", taps=False)]),
        obj("CountryName", (0, 50), (1000, 80), [label("", 40)]),
        obj("CountryList", (0, -100), (800, 120), [picture("button_plain"),
                                                   {"type": "Dropdown", "caption": "KUNI"}], children=[
            obj("KUNI", (0, 0), (760, 100), [label("", 44)]),
        ]),
        local_button("SelectButton", "OK", "gdprSystem.Selectbutton", (0, -300), "決定", "확인", (360, 120)),
        local_button("PrivacyButton", "Privacy policy", "gdprSystem.PrivacyPolicyPUSH", (0, -760), "プライバシーポリシー",
                     "개인정보 처리방침", (600, 120), 40),
        obj("GDAD", (0, 0), (1080, 1920), [picture("plain_white", SCRIM)], active=False, children=[
            obj("ConsentPanel", (0, 0), (960, 1000), [picture("window_plain")], children=[
                text_label("ConsentHeading", (0, 380), (880, 100), "Ads in this game", 56,
                           "広告について", "광고 안내"),
                text_label("ConsentLine1", (0, 250), (880, 70), "This game is free and shows ads.", 40,
                           "このゲームは無料で、広告が表示されます。", "이 게임은 무료이며 광고가 표시됩니다."),
                text_label("ConsentLine2", (0, 175), (880, 70), "With your agreement they are shown", 40,
                           "同意いただくと、個人情報を使わない", "동의하시면 개인 정보를 사용하지 않는"),
                text_label("ConsentLine3", (0, 100), (880, 70), "without using your personal data.", 40,
                           "広告だけが表示されます。", "광고만 표시됩니다."),
                local_button("ConsentYes", "Agree", "gdprSystem.YesButton", (0, -80), "同意する", "동의합니다", (480, 120)),
                local_button("ConsentNo", "Do not agree", "gdprSystem.NoButton", (0, -230), "同意しない", "동의하지 않습니다",
                             (480, 120)),
                local_button("ConsentPolicy", "Privacy policy", "gdprSystem.PrivacyPolicyPUSH", (0, -390),
                             "プライバシーポリシー", "개인정보 처리방침", (600, 120), 40),
            ]),
        ]),
        obj("APPEND", (0, 0), (1080, 1920), [picture("plain_white", SCRIM)], active=False, children=[
            obj("QuitAppPanel", (0, 0), (900, 620), [picture("window_plain")], children=[
                text_label("QuitAppLine1", (0, 180), (820, 80), "The game needs your agreement.", 40,
                           "遊ぶには同意が必要です。", "게임을 하려면 동의가 필요합니다."),
                text_label("QuitAppLine2", (0, 100), (820, 80), "Quit the app?", 48,
                           "アプリを終了しますか？", "앱을 종료할까요?"),
                local_button("AppYesButton", "Quit", "gdprSystem.AppYes", (-200, -120), "終了する", "종료", (340, 120)),
                local_button("AppNoButton", "Back", "gdprSystem.AppNo", (200, -120), "戻る", "돌아가기", (340, 120)),
            ]),
        ]),
        # Shown as the scene fades out to the title: it takes the taps meanwhile and draws nothing, so
        # that the panel darkens with the fade alone and no sign is drawn over it.
        obj("TANK", (0, 0), (1080, 1920), [picture("plain_white", (0, 0, 0, 0))], active=False),
        obj("CountryChooser", components=[{"type": "Example", "Flag": "FlagImage", "CountryName": "CountryName",
                                           "CountryList": "CountryList"}]),
        obj("Consent", components=[{"type": "gdprSystem", "KUNI": "KUNI", "TANK": "TANK", "APPEND": "APPEND",
                                    "GDAD": "GDAD"}]),
    ])


def title():
    write("title.json", objects=[
        background("screen_title"),
        text_label("TitleText", (0, 520), (1000, 200), "The Locked Study", 96, "閉ざされた書斎", "잠긴 서재"),
        text_label("Subtitle", (0, 400), (1000, 80), "a room escape", 44, "脱出ゲーム", "방탈출 게임"),
        local_button("NewGameButton", "New game", "MovesTitle.NewScene", (0, 100), "はじめから", "새 게임", (480, 130), 48),
        local_button("ContinueButton", "Continue", "MovesTitle.LoadScene", (0, -60), "つづきから", "이어하기", (480, 130), 48),
        local_button("MusicButton", "Music", "BgmManager.OpenBgmWindow", (0, -220), "音楽", "음악", (480, 130), 48),
        local_button("PrivacyButton", "Privacy policy", "MovesTitle.PrivacyPolicyPUSH", (0, -600), "プライバシーポリシー", "개인정보 처리방침", (600, 120), 40),
        obj("NetworkWindow", (0, -760), (900, 120), [picture("window_plain"), label("No network connection", 40),
                                                     localized("ネットワークに接続されていません", "네트워크에 연결되어 있지 않습니다")]),
        # The loading cover: a small corner sign with a turning icon; the opening ad's close hides it.
        obj("NowLoding1", (330, -860), (300, 80), [label("Loading…", 40), localized("読み込み中…", "로딩 중…")], children=[
            obj("LoadingIcon", (-190, 0), (64, 64), [picture("loading_icon", taps=False), {"type": "load_icon"}]),
        ]),
        obj("Title", components=[{"type": "MovesTitle", "NetworkWindow": "NetworkWindow", "NowLoding1": "NowLoding1"}]),
        music("BgmPlayer", "title", 0.6),
        bgm_manager(),
        volume_window(),
    ] + list(quit_dialog()) + banners() + [
        cover("Load1", "Loading…", "読み込み中…", "로딩 중…"),
        obj("OpeningAd", components=[{"type": "AdmobOP", "nowload": "NowLoding1"}]),
        obj("ReturnAd", components=[{"type": "AdmobBG", "Load1": "Load1"}]),
    ])


# The ending's four buttons: two rows of two at the foot of the picture, above the credits.
ENDING_BUTTON_SIZE = (500, 120)
ENDING_ROWS = (-455, -595)
ENDING_COLUMNS = (-260, 260)


def ending(n, heading, lines, clip):
    place = [(x, y) for y in ENDING_ROWS for x in ENDING_COLUMNS]
    write("ending%d.json" % n, objects=[
        background("screen_ending%d" % n),
        text_label("EndingTitle", (0, 600), (1000, 160), heading[0], 80, heading[1], heading[2]),
        # Narrower than the plaque's inner line (996 wide), so that the text keeps a margin inside it.
        text_label("EndingText", (0, 440), (900, 180), lines[0], 44, lines[1], lines[2]),
        local_button("FollowButton", "Follow us", "MoveEnd.OnFollow", place[0], "フォローする", "팔로우",
                     ENDING_BUTTON_SIZE, 44),
        local_button("ReviewButton", "Rate this game", "MoveEnd.OnReview", place[1], "このゲームを評価", "게임 평가하기",
                     ENDING_BUTTON_SIZE, 44),
        local_button("MoreGamesButton", "More games", "MoveEnd.AppGame", place[2], "ほかのゲーム", "다른 게임",
                     ENDING_BUTTON_SIZE, 44),
        local_button("TitleButton", "Back to the title", "MoveEnd.OnTitle", place[3], "タイトルへ", "타이틀로",
                     ENDING_BUTTON_SIZE, 44),
        obj("Credits", (0, -745), (1000, 110), [picture("window_notice", taps=False)], children=[
            text_label("CreditsText", (0, 0), (940, 90), "The Locked Study · made by Lamplight Rooms", 40,
                       "閉ざされた書斎 · 制作 Lamplight Rooms", "잠긴 서재 · 제작 Lamplight Rooms")]),
        obj("Ending", components=[{"type": "MoveEnd", "Cover1": "Cover1"}]),
        obj("EndSound", components=[{"type": "SoundPlayer", "clip": clip, "loop": True, "volume": 0.7},
                                    {"type": "EndSystem"}]),
        obj("Cover1", (0, 0), (1080, 1920), [picture("plain_white", SLATE), label("The End", 96, PAPER),
                                             localized("おしまい", "끝")]),
    ] + banners())


# The endings' texts break where their lines read well inside the plaque.
ENDINGS = [
    (1, ("You escaped!", "脱出成功！", "탈출 성공!"),
     ("The brass key from the door's own\nmechanism turned the lock.\nYou step out into the evening.",
      "扉の仕掛けから出た真鍮の鍵で錠が回った。\n夕暮れの外へ踏み出す。",
      "문 장치에서 나온 놋쇠 열쇠로\n자물쇠가 돌아갔다.\n저녁 바깥으로 걸어 나간다."), "ending1"),
    (2, ("The other way out", "もうひとつの出口", "또 하나의 출구"),
     ("The chest's nine dials opened\nonto a crawl-way.\nYou crawl through the dark and out.",
      "長持の九つのダイヤルが抜け穴を開いた。\n暗がりをくぐり抜けて外へ。",
      "궤짝의 아홉 다이얼이 통로를 열었다.\n어둠 속을 기어 밖으로 나온다."), "ending2"),
]


def main():
    splash()
    consent()
    title()
    for n, heading, lines, clip in ENDINGS:
        ending(n, heading, lines, clip)


if __name__ == "__main__":
    main()
