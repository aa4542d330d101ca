"""What the room says when a tap changes nothing the player can see, and when something changes
where the player is not looking: one table of captions, in English, Japanese and Korean.

A tap row is (control, condition, texts[, objects to shake]): after a tap on the control that
changed no flag, view or page, the first row whose condition held before the tap shows its text.
A condition lists flag names (state/flags.h), each set, or with "!" clear. A caption says what the
player met, in the room's own terms, never the answer; a gate says what it waits for.
An event row is (flag, becomes, texts): shown when the flag changes so during play.
"""
from flag_names import NOTHING_SELECTED

# Hot spots of their own for things that look like a puzzle and are not one: (view, name, rect).
CAPTION_SPOTS = (
    # with the nail its cord hangs from
    (1, "Portrait", (0, 458, 130, 236)),
    (1, "Window", (-285, 300, 210, 390)),
    (70, "Disc", (0, 60, 700, 700)),
    (8, "Bird", (0, 40, 820, 640)),
    (30, "Lids", (0, -183, 842, 395)),
    (31, "Lamp", (-250, -9, 364, 402)),
    (63, "Books", (-210, 130, 322, 475)),
    (64, "Books", (-205, 130, 331, 475)),
    (7, "Books", (173, 264, 470, 120)),
    (5, "Books", (355, 190, 230, 130)),
    (5, "Sconce", (240, 330, 120, 150)),
    (58, "Panel", (0, 16, 484, 544)),
    (62, "Cord", (128, -266, 120, 314)),
    (65, "Cord", (128, -266, 120, 314)),
    (81, "Papers", (0, 15, 300, 130)),
    (82, "Papers", (0, 15, 300, 130)),
    (71, "Clock", (0, 373, 220, 220)),
    (74, "Clock", (0, 373, 220, 220)),
    (1, "Curtain", (-452, 291, 120, 396)),
    # the rug between the look controls
    (1, "Rug", (31, -490, 240, 120)),
    (1, "RugLeft", (-353, -490, 144, 120)),
    # the wardrobe around its screwed plate
    (2, "WardrobeTop", (-3, 355, 466, 356)),
    (2, "WardrobeBase", (-3, -210, 466, 396)),
    (2, "DoorLeft", (-142, 83, 188, 184)),
    (2, "DoorRight", (168, 83, 124, 184)),
    (4, "Bottles", (0, -61, 882, 298)),
    (4, "Jar", (275, 487, 200, 190)),
    (64, "Candle", (336, 107, 120, 430)),
    (31, "Inkwell", (-20, -336, 120, 120)),
    (13, "Bird", (-30, 125, 290, 280)),
    (13, "CageDoor", (112, -127, 160, 200)),
    (14, "Bird", (-30, 125, 290, 280)),
    (14, "CageDoor", (112, -127, 160, 200)),
    (60, "Button", (180, -170, 120, 120)),
    (60, "Shutter", (110, 35, 490, 264)),
    (61, "Button", (180, -170, 120, 120)),
    (61, "Shutter", (110, 35, 490, 264)),
    (49, "Books", (-45, 275, 230, 190)),
    (50, "Books", (-45, 275, 230, 190)),
    (6, "Drawer", (-301, -196, 188, 120)),
    (84, "Key", (140, 290, 120, 270)),
    (84, "BigGear", (-107, 188, 280, 224)),
)

# The same answer for every wrong item offered to a spot.
WRONG_ITEM = ("That doesn't fit here.", "それはここには合わない。", "그건 여기에 맞지 않는다.")


def refusal(control, empty, wrong=WRONG_ITEM):
    """A spot that wants one item: one text with empty hands, another with a wrong item selected."""
    return [(control, NOTHING_SELECTED, empty), (control, [], wrong)]


def dials(view, count):
    return ["V%03d_Dial%d" % (view, i) for i in range(1, count + 1)]


# Answers that more than one spot gives.
ALMANACS = ("Old almanacs; nothing tucked between them.", "古い暦の本。間には何も挟まっていない。",
            "낡은 달력 책들. 사이에 끼워진 것은 없다.")
PAPERS = ("Old deeds and letters, nothing of use.", "古い証書と手紙。役に立ちそうなものはない。", "낡은 증서와 편지. 쓸 만한 것은 없다.")
SLACK_CORD = ("The cord hangs slack: the tiles have turned for good.", "ひもはたるんでいる。板はもう回り終えた。",
              "끈이 늘어져 있다. 판은 이미 다 돌았다.")

WARDROBE = ("The wardrobe's doors are held shut by the brass plate over their lock.",
            "洋服だんすの扉は、錠を覆う真鍮の板で開かない。", "옷장 문은 자물쇠 위의 놋쇠 판으로 닫혀 있다.")
CAGE_BIRD = ("The bird sings, content.", "小鳥は満足そうにさえずっている。", "새가 만족스럽게 지저귄다.")
CAGE_DOOR = ("The cage door is latched shut.", "鳥かごの戸には掛け金がかかっている。", "새장 문은 걸쇠로 잠겨 있다.")
BUTTON = ("A small black knob, fixed fast: only an ornament.", "小さな黒いつまみ。固くて、ただの飾りだ。",
          "작은 검은 손잡이. 단단히 고정된 장식일 뿐이다.")
SHUTTER = ("A brass shutter closes over the machine's face. It won't open by hand.",
           "真鍮のシャッターが機械の正面を閉ざしている。手では開かない。",
           "놋쇠 셔터가 기계 앞면을 덮고 있다. 손으로는 열리지 않는다.")
RUG = ("A worn red rug. Nothing underneath.", "すり切れた赤い敷物。下には何もない。", "닳은 붉은 깔개. 밑에는 아무것도 없다.")
FEW_BOOKS = ("A few old books; nothing tucked between them.", "古い本が数冊。間には何も挟まっていない。",
             "낡은 책 몇 권. 사이에 끼워진 것은 없다.")

WRONG_CODE = ("Click... the lock stays shut.", "カチッ…錠は開かない。", "딸깍… 자물쇠는 열리지 않는다.")

TAPS = (
    refusal("V002_Plate", ("The brass plate is screwed on tight.", "真鍮の板がねじでしっかり留められている。",
                           "놋쇠 판이 나사로 단단히 고정되어 있다."),
            ("That won't turn these screws.", "それではこのねじは回せない。", "그걸로는 이 나사를 돌릴 수 없다."))
    + [("V017_Lid", [], ("The lid is locked. The four dials hold it shut.", "ふたには鍵。四つのダイヤルが閉じている。",
                         "뚜껑이 잠겨 있다. 네 개의 다이얼이 잠그고 있다."))]
    + refusal("V006_BirdCage", ("The little bird looks hungry.", "小鳥はおなかをすかせているようだ。",
                                "작은 새가 배고파 보인다."),
              ("The bird isn't interested in that.", "小鳥はそれには見向きもしない。", "새는 그것에 관심이 없다."))
    + refusal("V053_Lock", ("The door is locked. Its keyhole is large and old.", "扉には鍵。大きく古い鍵穴だ。",
                            "문이 잠겨 있다. 크고 낡은 열쇠 구멍이다."),
              ("That isn't the door's key.", "それは扉の鍵ではない。", "그건 문 열쇠가 아니다."))
    + refusal("V084_Axle", ("An empty axle with a square end.", "先が四角い、空の軸。", "끝이 네모난 빈 축."))
    + [("V069_Holder", ["Item10Applied"], ("The roll turns and the box plays on.", "ロールが回り、オルゴールが鳴り続ける。",
                                           "롤이 돌며 오르골이 계속 울린다."))]
    + refusal("V069_Holder", ("An empty holder for a music roll.", "オルゴールのロールを入れる、空の受け。",
                              "오르골 롤을 끼우는 빈 받침."))
    + refusal("V046_Keyhole", ("The cupboard is locked. The keyhole is small.", "戸棚には鍵。小さな鍵穴だ。",
                               "찬장이 잠겨 있다. 열쇠 구멍이 작다."),
              ("That doesn't fit the small keyhole.", "それは小さな鍵穴に合わない。", "그건 작은 열쇠 구멍에 맞지 않는다."))
    + refusal("V060_Socket", ("The machine has no power: its fuse socket is empty.", "機械に電気が来ていない。ヒューズの差し込みが空だ。",
                              "기계에 전원이 없다. 퓨즈 소켓이 비어 있다."))
    + [("V060_Lever", [], ("The lever won't move. The machine has no power.", "レバーは動かない。機械に電気が来ていない。",
                           "레버가 움직이지 않는다. 기계에 전원이 없다.")),
       ("V061_Lever", ["!Item9AppliedFirst"],
        ("The machine hums, but the lever is held fast. The cup on the pedestal beside it is empty.",
         "機械はうなるが、レバーは固い。隣の台座の杯が空だ。", "기계는 웅웅거리지만 레버가 꽉 걸려 있다. 옆 받침대의 잔이 비어 있다."))]
    + refusal("V067_Cup", ("An empty brass cup, shaped to hold a stone.", "石をのせる形の、空の真鍮の杯。",
                           "돌을 올려놓는 모양의 빈 놋쇠 잔."))
    + [("V009_Dial", ["PairTwoSolved"], ("The barred panel has done its work.", "格子の板はもう役目を終えた。",
                                         "창살 판은 이미 제 할 일을 마쳤다.")),
       ("V009_Dial", ["!Item8Applied"], ("The barred panel won't move. The clockwork beside it is still.",
                                          "格子の板は動かない。横の時計仕掛けが止まっている。",
                                          "창살 판이 움직이지 않는다. 옆의 시계태엽이 멈춰 있다.")),
       ("V009_Dial", ["!Item9AppliedSecond"], ("The barred panel won't move. The crystal stand beside it is empty.",
                                                "格子の板は動かない。横の水晶の台が空だ。",
                                                "창살 판이 움직이지 않는다. 옆의 수정 받침대가 비어 있다."))]
    + refusal("V071_Hook", ("An empty hook under the clockwork.", "時計仕掛けの下の、空のフック。",
                            "시계태엽 아래의 빈 고리."))
    + refusal("V072_Holder", ("An empty stand with three prongs, made to hold a stone.", "三本爪の空の台。石をのせる形だ。",
                              "세 갈래 발톱이 달린 빈 받침대. 돌을 올려놓는 모양이다."))
    + [("V007_Grille", [], ("An iron grille bars the alcove. It is fixed to the machine beside it.",
                            "鉄の格子がくぼみをふさいでいる。隣の機械とつながっている。",
                            "쇠창살이 벽감을 막고 있다. 옆의 기계와 이어져 있다."))]
    + [("V001_Portrait", [], ("A stern old scholar looks down at the room.", "厳しい顔の老学者が部屋を見下ろしている。",
                               "엄격한 얼굴의 노학자가 방을 내려다본다.")),
       ("V001_Window", [], ("The window is fastened shut. The sun is going down.", "窓は固く閉ざされている。日が沈んでいく。",
                             "창문은 단단히 잠겨 있다. 해가 지고 있다.")),
       ("V070_Disc", [], ("The music plays. Enamel birds are set all around the disc.", "音楽が鳴っている。円盤には七宝の鳥がずらりと並ぶ。",
                          "음악이 울린다. 원반에는 칠보 새들이 빙 둘러 박혀 있다."))]
    + [("V008_Bird", [], ("A little bird pecks at sunflower seeds.", "小鳥がひまわりの種をついばんでいる。",
                          "작은 새가 해바라기 씨를 쪼아 먹고 있다."))]
    + [("V031_Lamp", ["!PairOneSolved"], ("The lamp won't light.", "ランプはつかない。", "램프가 켜지지 않는다.")),
       ("V031_Lamp", [], ("The lamp glows warmly.", "ランプが暖かく灯っている。", "램프가 따뜻하게 빛난다.")),
       ("V005_Books", [], ALMANACS),
       ("V005_Sconce", [], ("A candle burns quietly in its brass sconce.", "真鍮の燭台で、ろうそくが静かに燃えている。",
                            "놋쇠 촛대에서 촛불이 조용히 타고 있다.")),
       ("V063_Books", [], ALMANACS),
       ("V064_Books", [], ALMANACS)]
    + [("V007_Books", [], ("Old books on clockwork and optics; nothing tucked between them.",
                           "時計仕掛けと光学の古い本。間には何も挟まっていない。",
                           "시계태엽과 광학에 관한 낡은 책들. 사이에 끼워진 것은 없다.")),
       ("V058_Panel", ["!PairTwoSolved"], ("The floor panel is held shut from below.", "床板は下から押さえられて開かない。",
                                          "바닥 판이 아래에서 잠겨 열리지 않는다.")),
       ("V058_Panel", [], ("The hollow under the panel is empty.", "床板の下のくぼみは空だ。", "바닥 판 아래의 구멍은 비어 있다.")),
       ("V081_Papers", [], PAPERS),
       ("V082_Papers", [], PAPERS),
       ("V062_Cord", [], SLACK_CORD),
       ("V065_Cord", [], SLACK_CORD),
       ("V071_Clock", [], ("The clock has stopped.", "時計は止まっている。", "시계가 멈춰 있다.")),
       ("V074_Clock", [], ("The pendulum swings steadily.", "振り子が規則正しく揺れている。", "진자가 규칙적으로 흔들린다."))]
    + [("V030_Lids", ["PairOneSolved", "!SequenceOnePending"],
        ("Both lids are shut fast again. They opened only while the machine's tiles turned.",
         "二つのふたはまた固く閉じた。開いたのは機械の板が回っていた間だけだ。",
         "두 뚜껑이 다시 꽉 닫혔다. 기계의 판이 도는 동안에만 열렸다."))]
    + [("V030_Lids", [], ("Both lids are shut fast, as if waiting for something.",
                          "二つのふたは固く閉じている。何かを待っているようだ。",
                          "두 뚜껑이 꽉 닫혀 있다. 무언가를 기다리는 듯하다."))]
    + [("V001_Curtain", [], ("Heavy green curtains, drawn back from the window.", "窓の脇に寄せられた、厚い緑のカーテン。",
                             "창가로 젖혀 둔 두꺼운 초록 커튼.")),
       ("V001_Rug", [], RUG),
       ("V001_RugLeft", [], RUG),
       ("V002_WardrobeTop", [], WARDROBE),
       ("V002_WardrobeBase", [], WARDROBE),
       ("V002_DoorLeft", [], WARDROBE),
       ("V002_DoorRight", [], WARDROBE),
       ("V004_Bottles", [], ("Five glass bottles, each marked four times up its side.",
                             "五本のガラス瓶。どれも側面に四つの目盛りがある。",
                             "유리병 다섯 개. 병마다 옆면에 눈금이 네 개 있다.")),
       ("V004_Jar", [], ("An empty glass jar.", "空のガラスの瓶。", "빈 유리 단지.")),
       ("V064_Candle", [], ("A candle burns low on the shelf.", "棚の上で、ろうそくが短く燃えている。",
                            "선반 위에서 촛불이 나지막이 타고 있다.")),
       ("V031_Inkwell", [], ("An inkwell and a quill. The ink has dried.", "インク壺と羽ペン。インクは乾いている。",
                             "잉크병과 깃펜. 잉크는 말라 있다.")),
       ("V013_Bird", [], CAGE_BIRD),
       ("V014_Bird", [], CAGE_BIRD),
       ("V013_CageDoor", [], CAGE_DOOR),
       ("V014_CageDoor", [], CAGE_DOOR),
       ("V060_Button", [], BUTTON),
       ("V061_Button", [], BUTTON),
       ("V060_Shutter", [], SHUTTER),
       ("V061_Shutter", [], SHUTTER),
       ("V049_Books", [], FEW_BOOKS),
       ("V050_Books", [], FEW_BOOKS),
       ("V006_Drawer", [], ("The little drawer is empty.", "小さな引き出しは空だ。", "작은 서랍은 비어 있다.")),
       ("V084_Key", [], ("A brass key, held fast behind a clamp.", "真鍮の鍵が、留め金の奥にしっかり挟まれている。",
                         "놋쇠 열쇠가 죔쇠 뒤에 단단히 물려 있다.")),
       ("V084_BigGear", [], ("A large gear, fixed on its axle. Its teeth reach toward the empty axle beside it.",
                             "軸に据えられた大きな歯車。歯は隣の空の軸のほうへ伸びている。",
                             "축에 고정된 큰 톱니바퀴. 톱니가 옆의 빈 축 쪽으로 뻗어 있다."))]
    # The locks: a wrong code. A lock that waits for something else gets the same answer: a player
    # cannot know its code before that, and "not yet" would read as "right code".
    + [("V%03d_Answer" % view, [], WRONG_CODE, dials(view, count))
       for view, count in ((17, 4), (27, 4), (40, 5), (80, 4), (90, 9))]
)

# Look with the item's card already open: the card is what it shows.
TAPS += tuple(("Open%02d" % n, [], ("Its card is open above.", "そのカードはもう開いている。", "그 카드는 이미 열려 있다."))
              for n in range(1, 11))

EVENTS = (
    ("Item2Applied", 1, ("The bird pecks at the seeds. Something dropped to the floor of its cage.",
                         "小鳥が種をついばむ。鳥かごの底に何かが落ちた。", "새가 씨앗을 쪼아 먹는다. 새장 바닥에 무언가 떨어졌다.")),
    ("Item10Applied", 1, ("The roll is in: the music box opens and plays.", "ロールが収まり、オルゴールが開いて鳴り出した。",
                          "롤이 들어가자 오르골이 열리며 울리기 시작했다.")),
    ("PairOneSolved", 1, ("The machine whirs: the grille over the alcove swings open, and the desk lamp lights.",
                          "機械がうなる。くぼみの格子が開き、机のランプが灯った。",
                          "기계가 윙윙거린다. 벽감의 창살이 열리고 책상 램프가 켜졌다.")),
    ("SequenceOnePending", 1, ("On the desk, a lid sprang open.", "机の上でふたが開く音がした。",
                               "책상 위에서 뚜껑이 열리는 소리가 났다.")),
    ("SequenceOnePending", 0, ("The tiles are still. On the desk, a lid snapped shut.", "板が止まった。机の上でふたが閉じる音がした。",
                               "판이 멈췄다. 책상 위에서 뚜껑이 닫히는 소리가 났다.")),
    ("SequenceTwoPending", 0, ("The bars are gone and the pendulum swings. Something clicked under the floor.",
                               "棒が落ち、振り子が揺れている。床の下で何かがカチッと鳴った。",
                               "막대가 사라지고 진자가 흔들린다. 바닥 아래에서 무언가 딸깍했다.")),
)
