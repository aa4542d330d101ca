"""Writes the small scenes around the room: splash, consent placeholder, title and both endings."""
from scene import obj, picture, label, button, text_button, write, volume_window, music, bgm_manager

PAPER = (0.96, 0.94, 0.90, 1)
SLATE = (0.17, 0.23, 0.29, 1)
WHITE = (1, 1, 1, 1)


def background(tint):
    return obj("Background", (0, 0), (1080, 1920), [picture("plain_white", tint, taps=False)])


services = [
    obj("FlagService", components=[{"type": "FlagManager"}]),
    obj("ConsentService", components=[{"type": "GdManager"}]),
    obj("FadeService", components=[{"type": "FadeManager"}]),
    obj("SoundService", components=[
        {"type": "SoundPlayer", "loop": False, "volume": 1},
        {"type": "AudioManager", "effectPlayer": "SoundService", "clip": ["se%02d" % n for n in range(33)]},
    ]),
]

write("splash.json", comment="The program's first scene: the four services that stay for the whole run.", objects=services + [
    background(SLATE),
    obj("Logo", (0, 80), (900, 200), [label("Escape Room Studio", 72, PAPER)]),
    obj("Tagline", (0, -60), (900, 100), [label("presents", 40, PAPER)]),
    obj("Splash", components=[{"type": "splashMove"}]),
])

write("gdpr.json", comment="The consent scene.", objects=[
    background(PAPER),
    obj("ConsentTitle", (0, 300), (1000, 120), [label("Where do you play from?", 56)]),
])

write("title.json", objects=[
    background(PAPER),
    obj("TitleText", (0, 520), (1000, 200), [label("The Locked Study", 96)]),
    obj("Subtitle", (0, 400), (1000, 80), [label("a room escape", 44)]),
    text_button("NewGameButton", "New game", "MovesTitle.NewScene", (0, 100)),
    text_button("ContinueButton", "Continue", "MovesTitle.LoadScene", (0, -60)),
    text_button("MusicButton", "Music", "BgmManager.OpenBgmWindow", (0, -220)),
    text_button("PrivacyButton", "Privacy policy", "MovesTitle.PrivacyPolicyPUSH", (0, -600), (480, 100), 36),
    obj("NetworkWindow", (0, -760), (900, 120), [picture("window_plain"), label("No network connection", 40)]),
    obj("NowLoding1", (380, -860), (200, 80), [label("Loading…", 32)]),
    obj("Title", components=[{"type": "MovesTitle", "NetworkWindow": "NetworkWindow", "NowLoding1": "NowLoding1"}]),
    music("BgmPlayer", "title", 0.6),
    bgm_manager(),
    volume_window(),
])


def ending(n, heading, line, clip):
    write("ending%d.json" % n, objects=[
        background(PAPER if n == 1 else (0.85, 0.88, 0.92, 1)),
        obj("EndingTitle", (0, 560), (1000, 160), [label(heading, 80)]),
        obj("EndingText", (0, 400), (1000, 120), [label(line, 40)]),
        text_button("FollowButton", "Follow us", "MoveEnd.OnFollow", (0, 120)),
        text_button("ReviewButton", "Rate this game", "MoveEnd.OnReview", (0, -40)),
        text_button("MoreGamesButton", "More games", "MoveEnd.AppGame", (0, -200)),
        text_button("TitleButton", "Back to the title", "MoveEnd.OnTitle", (0, -400), (480, 120)),
        obj("Ending", components=[{"type": "MoveEnd", "Cover1": "Cover1"}]),
        obj("EndSound", components=[{"type": "SoundPlayer", "clip": clip, "loop": True, "volume": 0.7},
                                    {"type": "EndSystem"}]),
        obj("Cover1", (0, 0), (1080, 1920), [picture("plain_white", SLATE), label("The End", 96, PAPER)]),
    ])


ending(1, "You escaped!", "The study door swings open.", "ending1")
ending(2, "The other way out", "Behind the panel, a stair leads down.", "ending2")
