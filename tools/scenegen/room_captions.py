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
    (8, "Bird", (0, 20, 760, 560)),
    (30, "Lids", (0, -183, 842, 395)),
    (31, "Lamp", (-250, -9, 364, 402)),
    (63, "Books", (-210, 130, 322, 475)),
    (64, "Books", (-205, 130, 331, 475)),
    (7, "Books", (173, 264, 470, 120)),
    (5, "Books", (355, 190, 230, 130)),
    (5, "Sconce", (240, 330, 120, 150)),
    (7, "Sconce", (-124, 235, 120, 150)),
    (58, "Panel", (0, 16, 484, 544)),
    (62, "Cord", (128, -266, 120, 314)),
    (65, "Cord", (128, -266, 120, 314)),
    (81, "Papers", (0, 15, 300, 130)),
    (82, "Papers", (0, 15, 300, 130)),
    (71, "Clock", (0, 373, 220, 220)),
    (74, "Clock", (0, 373, 220, 220)),
    (71, "Pendulum", (-4, -165, 130, 450)),
    (74, "Pendulum", (-4, -165, 130, 450)),
    (1, "Curtain", (-452, 291, 120, 396)),
    # the rug between the look controls
    (1, "Rug", (31, -490, 240, 120)),
    (1, "RugLeft", (-353, -490, 144, 120)),
    # the wardrobe around its screwed plate
    (2, "Crest", (-3, 520, 466, 120)),
    (2, "WardrobeTop", (-3, 319, 466, 282)),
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
    # the key with its paper tag, up to the big gear's teeth
    (84, "Key", (117, 290, 166, 270)),
    (84, "BigGear", (-107, 188, 280, 224)),
    # the rugs of the other walls, as on the north wall: between the look controls and left of them
    (5, "Rug", (31, -485, 240, 150)),
    (5, "RugLeft", (-350, -485, 140, 120)),
    (6, "Rug", (31, -500, 240, 120)),
    (7, "Rug", (31, -480, 240, 160)),
    (7, "RugLeft", (-345, -490, 130, 120)),
    # things of a wall that show at the edge of a close-up answer there too
    (2, "Window", (-480, 360, 120, 440)),
    (2, "Curtain", (-360, 300, 120, 560)),
    (2, "Box", (480, 145, 120, 270)),
    (3, "Window", (-480, 360, 120, 440)),
    (3, "Curtain", (-360, 300, 120, 560)),
    (3, "Box", (480, 145, 120, 270)),
    (53, "Cage", (-460, 390, 160, 380)),
    (53, "MusicBox", (-460, -60, 160, 240)),
    (53, "Mechanism", (420, 330, 240, 460)),
    (53, "Chest", (445, -320, 190, 300)),
    (52, "Cage", (-450, 400, 180, 340)),
    (52, "MusicBox", (-450, -10, 180, 200)),
    (52, "Mechanism", (385, 230, 300, 480)),
    (52, "Chest", (430, -300, 200, 320)),
    (60, "Grille", (-440, -50, 200, 500)),
    (61, "Grille", (-440, -50, 200, 500)),
    (67, "Cupboard", (-460, 0, 160, 800)),
    (67, "Arch", (460, 0, 160, 800)),
    (68, "Cupboard", (-460, 0, 160, 800)),
    (68, "Arch", (460, 0, 160, 800)),
    (49, "Arch", (470, 50, 140, 900)),
    (50, "Arch", (470, 50, 140, 900)),
    (46, "Pedestal", (460, -110, 160, 220)),
    (9, "Pedestal", (-480, -100, 120, 500)),
    (9, "Machine", (420, 440, 200, 280)),
    (9, "Safe", (420, -275, 200, 370)),
    (13, "Door", (480, 150, 120, 700)),
    (14, "Door", (480, 150, 120, 700)),
    # the wardrobe once its plate is off: the doors open by the handle only
    (3, "Crest", (-3, 520, 466, 120)),
    (3, "WardrobeTop", (-3, 319, 466, 282)),
    (3, "WardrobeBase", (-3, -210, 466, 396)),
    (3, "DoorLeft", (-142, 83, 188, 184)),
    (3, "DoorRight", (168, 83, 124, 184)),
    # the door's mechanism: the door beside it, the rod into the door, the tray under it
    (84, "Door", (-480, 40, 120, 900)),
    (84, "Rod", (-330, 180, 150, 120)),
    (84, "Tray", (0, -335, 460, 130)),
    (85, "Door", (-480, 40, 120, 900)),
    (85, "Rod", (-330, 180, 150, 120)),
    (85, "Tray", (0, -335, 460, 130)),
    (85, "Key", (117, 290, 166, 270)),
    (85, "BigGear", (-150, 215, 200, 170)),
    (86, "Door", (-480, 40, 120, 900)),
    (86, "Rod", (-330, 180, 150, 120)),
    (87, "Door", (-480, 40, 120, 900)),
    (87, "Rod", (-330, 180, 150, 120)),
    (87, "Tray", (0, -335, 460, 130)),
    (69, "Crank", (440, -250, 120, 260)),
    (69, "Inlay", (-20, -330, 240, 120)),
    (53, "Knob", (-50, -40, 120, 120)),
    (53, "Panels", (-30, 290, 380, 400)),
    (53, "PanelsLow", (-30, -300, 360, 200)),
    (60, "Bulb", (90, 370, 160, 220)),
    (61, "Bulb", (90, 370, 160, 220)),
    # the painting's frame around the picture
    (8, "FrameTop", (0, 360, 900, 120)),
    (8, "FrameBottom", (0, -320, 900, 120)),
    (8, "FrameLeft", (-440, 20, 120, 560)),
    (8, "FrameRight", (440, 20, 120, 560)),
    (31, "Blotter", (270, -360, 400, 160)),
    # under the desk's top, which its own spot opens
    (5, "Drawers", (20, -245, 420, 170)),
    (63, "Plank", (0, -215, 816, 150)),
    (64, "Plank", (0, -215, 816, 150)),
    (4, "Books", (-215, 480, 420, 190)),
    (4, "LowerShelf", (0, -345, 880, 190)),
    (9, "Button", (165, 110, 120, 120)),
    # the machine once its lever is down: the slats, then the turned tiles, and the lever itself
    (66, "Slats", (110, 22, 450, 240)),
    (62, "Tiles", (118, 30, 450, 150)),
    (65, "Tiles", (118, 30, 450, 150)),
    (62, "Lever", (314, -290, 140, 344)),
    (65, "Lever", (314, -290, 140, 344)),
    (66, "Lever", (314, -290, 140, 344)),
    # the floor panel at the foot of the stand, in two parts around the left look control
    (72, "Floor", (-365, -395, 330, 130)),
    (72, "FloorLow", (-408, -520, 240, 120)),
    (73, "Floor", (-365, -395, 330, 130)),
    (73, "FloorLow", (-408, -520, 240, 120)),
)

SCONCE = ("A candle burns quietly in its brass sconce.", "真鍮の燭台で、ろうそくが静かに燃えている。",
          "놋쇠 촛대에서 촛불이 조용히 타고 있다.")

# The same answer for every wrong item offered to a spot.
WRONG_ITEM = ("That doesn't fit here.", "それはここには合わない。", "그건 여기에 맞지 않는다.")


# Each item as the subject of a refusal, so a player sees which item was tried.
ITEM_NAMES = {
    1: ("The brass key", "真鍮の鍵は", "놋쇠 열쇠는"),
    2: ("The bag of seeds", "種の袋は", "씨앗 주머니는"),
    3: ("The screwdriver", "ドライバーは", "드라이버는"),
    4: ("The gear", "歯車は", "톱니바퀴는"),
    5: ("The crank handle", "クランクは", "크랭크는"),
    6: ("The glass fuse", "ガラスのヒューズは", "유리 퓨즈는"),
    7: ("The silver key", "銀の鍵は", "은 열쇠는"),
    8: ("The iron weight", "鉄のおもりは", "쇠 추는"),
    9: ("The blue crystal", "青い水晶は", "파란 수정은"),
    10: ("The music roll", "オルゴールのロールは", "오르골 롤은"),
}

# What a place says to an item that does not fit it: the rest of the sentence after the item.
LATCH = ("does not fit this latch", "この掛け金に合わない", "이 걸쇠에 맞지 않는다")
DOOR_LOCK = ("does not fit the door's lock", "扉の錠に合わない", "문 자물쇠에 맞지 않는다")
SMALL_KEYHOLE = ("does not fit this keyhole", "この鍵穴に合わない", "이 열쇠 구멍에 맞지 않는다")
SCREWS = ("won't turn these screws", "このねじを回せない", "이 나사를 돌릴 수 없다")
AXLE = ("does not fit this axle", "この軸に合わない", "이 축에 맞지 않는다")
ROLL_HOLDER = ("does not fit the roll holder", "ロールの受けに合わない", "롤 받침에 맞지 않는다")
FUSE_SOCKET = ("does not fit the fuse socket", "ヒューズの差し込みに合わない", "퓨즈 소켓에 맞지 않는다")
CUP = ("does not fit the brass cup", "真鍮の杯に合わない", "놋쇠 잔에 맞지 않는다")
HOOK = ("does not hang on this hook", "このフックには掛からない", "이 고리에 걸리지 않는다")
STAND = ("does not fit these prongs", "この爪に合わない", "이 발톱에 맞지 않는다")
WARDROBE_LOCK = ("does not fit this lock", "この錠に合わない", "이 자물쇠에 맞지 않는다")
LID = ("does not fit this lid", "このふたに合わない", "이 뚜껑에 맞지 않는다")


def misfits(control, place, fits=None):
    """One row per item but the one that fits: with that item selected, the place refuses it by name."""
    return [(control, ["Item%dSelected" % n], ("%s %s." % (name[0], place[0]), "%s%s。" % (name[1], place[1]),
                                                "%s %s." % (name[2], place[2])))
            for n, name in ITEM_NAMES.items() if n != fits]


def refusal(control, empty, wrong=WRONG_ITEM, place=None, fits=None):
    """A spot that wants one item: one text with empty hands, another with a wrong item selected; with
    a place, each wrong item is refused by name first."""
    rows = [(control, NOTHING_SELECTED, empty)] + (misfits(control, place, fits) if place else [])
    return rows + [(control, [], wrong)]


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
GREEN_RUG = ("A worn green rug. Nothing underneath.", "すり切れた緑の敷物。下には何もない。", "닳은 초록 깔개. 밑에는 아무것도 없다.")
WINDOW = ("The window is fastened shut. The sun is going down.", "窓は固く閉ざされている。日が沈んでいく。",
          "창문은 단단히 잠겨 있다. 해가 지고 있다.")
CURTAIN = ("Heavy green curtains, drawn back from the window.", "窓の脇に寄せられた、厚い緑のカーテン。",
           "창가로 젖혀 둔 두꺼운 초록 커튼.")
SHELF_BOX = ("A small box with five dials sits on the shelf.", "棚の上に、五つのダイヤルの小箱がある。",
             "선반 위에 다이얼 다섯 개가 달린 작은 상자가 있다.")
FREE_DOORS = ("The plate is off. The doors open by their handle.", "板は外れた。扉は取っ手で開く。",
              "판이 떨어졌다. 문은 손잡이로 연다.")
BESIDE_DOOR_CAGE = ("The birdcage hangs on the wall beside the door.", "扉の横の壁に鳥かごが掛かっている。",
                    "문 옆 벽에 새장이 걸려 있다.")
BESIDE_DOOR_MUSIC_BOX = ("A music box stands on the little table beside the door.", "扉の横の小さな台に、オルゴールが置いてある。",
                         "문 옆 작은 탁자 위에 오르골이 놓여 있다.")
BESIDE_DOOR_MECHANISM = ("A brass mechanism is set in the wall beside the door.", "扉の横の壁に、真鍮の仕掛けがはめ込まれている。",
                         "문 옆 벽에 놋쇠 장치가 박혀 있다.")
BESIDE_DOOR_CHEST = ("A chest with nine coloured dials stands by the wall.", "九つの色つきダイヤルの箱が壁際にある。",
                     "색색의 다이얼 아홉 개가 달린 궤짝이 벽가에 있다.")
GRILLE = ("An iron grille bars the alcove. It is fixed to the machine beside it.",
          "鉄の格子がくぼみをふさぐ。隣の機械とつながっている。", "쇠창살이 벽감을 막고 있다. 옆의 기계와 이어져 있다.")
OPEN_ARCH = ("The alcove's arch stands open now.", "くぼみのアーチはもう開いている。", "벽감의 아치가 이제 열려 있다.")
TALL_CUPBOARD = ("The tall cupboard stands beside the pedestal.", "台座の横に、背の高い戸棚がある。", "받침대 옆에 키 큰 찬장이 있다.")
MECHANISM_DOOR = ("The study's door, right beside the mechanism.", "仕掛けのすぐ横に、書斎の扉がある。", "장치 바로 옆에 서재 문이 있다.")
CAGE_SIDE_DOOR = ("The study's door, right beside the cage.", "鳥かごのすぐ横に、書斎の扉がある。", "새장 바로 옆에 서재 문이 있다.")
PEDESTAL = ("The pedestal with its brass cup stands close by.", "真鍮の杯をのせた台座がすぐそばにある。",
            "놋쇠 잔이 놓인 받침대가 바로 옆에 있다.")
ROD = ("An iron rod runs from the mechanism into the door.", "鉄の棒が仕掛けから扉の中へ伸びている。", "쇠막대가 장치에서 문 안으로 뻗어 있다.")
TRAY = ("An empty tray at the foot of the mechanism.", "仕掛けの下の、空の受け皿。", "장치 아래쪽의 빈 받침 접시.")
CLAMPED_KEY = ("A brass key with a paper tag, held fast behind a clamp.", "紙の札のついた真鍮の鍵が、留め金に挟まれている。",
               "종이 꼬리표가 달린 놋쇠 열쇠가 죔쇠에 물려 있다.")
FRAME = ("A heavy gilt frame, hung firm. Nothing behind it.", "重い金色の額。しっかり掛かり、裏には何もない。",
         "묵직한 금빛 액자. 단단히 걸려 있고 뒤에는 아무것도 없다.")
PANELS = ("Solid oak panels. The door won't give.", "頑丈な樫の鏡板。扉はびくともしない。", "단단한 참나무 판. 문은 꿈쩍도 않는다.")
PLANK = ("A plain wooden shelf, fixed firm to the wall.", "壁にしっかり留められた、ただの木の棚。", "벽에 단단히 박힌 평범한 나무 선반.")
FEW_BOOKS = ("A few old books; nothing tucked between them.", "古い本が数冊。間には何も挟まっていない。",
             "낡은 책 몇 권. 사이에 끼워진 것은 없다.")

FLOOR_SHUT = ("The floor panel is held shut from below.", "床板は下から押さえられて開かない。", "바닥 판이 아래에서 잠겨 열리지 않는다.")
EMPTY_HOLLOW = ("The hollow under the panel is empty.", "床板の下のくぼみは空だ。", "바닥 판 아래의 구멍은 비어 있다.")
LEVER_DOWN = ("The lever is pulled down and stays there.", "レバーは下まで引かれたままだ。", "레버가 아래로 당겨진 채 그대로 있다.")
TURNED_TILES = ("The turned tiles show four domino halves.", "回った板に、ドミノの半分が四つ見える。", "돌아간 판에 도미노 반쪽 네 개가 보인다.")
CREST = ("A carved crest crowns the wardrobe. Nothing is hidden behind it.", "洋服だんすの上の彫り飾り。裏には何もない。",
         "옷장 위를 장식한 조각. 뒤에는 아무것도 없다.")

WRONG_CODE = ("Click... the lock stays shut.", "カチッ…錠は開かない。", "딸깍… 자물쇠는 열리지 않는다.")

TAPS = (
    refusal("V002_Plate", ("The brass plate is screwed on tight.", "真鍮の板がねじでしっかり留められている。",
                           "놋쇠 판이 나사로 단단히 고정되어 있다."),
            ("That won't turn these screws.", "それではこのねじは回せない。", "그걸로는 이 나사를 돌릴 수 없다."),
            SCREWS, 3)
    + misfits("V017_Lid", LID)
    + [("V017_Lid", [], ("The lid is locked. The four dials hold it shut.", "ふたには鍵。四つのダイヤルが閉じている。",
                         "뚜껑이 잠겨 있다. 네 개의 다이얼이 잠그고 있다."))]
    + refusal("V006_BirdCage", ("The little bird looks hungry.", "小鳥はおなかをすかせているようだ。",
                                "작은 새가 배고파 보인다."),
              ("The bird isn't interested in that.", "小鳥はそれには見向きもしない。", "새는 그것에 관심이 없다."))
    + refusal("V053_Lock", ("The door is locked. Its keyhole is large and old.", "扉には鍵。大きく古い鍵穴だ。",
                            "문이 잠겨 있다. 크고 낡은 열쇠 구멍이다."),
              ("That isn't the door's key.", "それは扉の鍵ではない。", "그건 문 열쇠가 아니다."), DOOR_LOCK, 1)
    + refusal("V084_Axle", ("An empty axle with a square end.", "先が四角い、空の軸。", "끝이 네모난 빈 축."),
              place=AXLE, fits=4)
    + [("V069_Holder", ["Item10Applied"], ("The roll turns and the box plays on.", "ロールが回り、オルゴールが鳴り続ける。",
                                           "롤이 돌며 오르골이 계속 울린다."))]
    + refusal("V069_Holder", ("An empty holder for a music roll.", "オルゴールのロールを入れる、空の受け。",
                              "오르골 롤을 끼우는 빈 받침."), place=ROLL_HOLDER, fits=10)
    + refusal("V046_Keyhole", ("The cupboard is locked. The keyhole is small.", "戸棚には鍵。小さな鍵穴だ。",
                               "찬장이 잠겨 있다. 열쇠 구멍이 작다."),
              ("That doesn't fit the small keyhole.", "それは小さな鍵穴に合わない。", "그건 작은 열쇠 구멍에 맞지 않는다."),
              SMALL_KEYHOLE, 7)
    + refusal("V060_Socket", ("The machine has no power: its fuse socket is empty.", "機械に電気が来ていない。ヒューズの差し込みが空だ。",
                              "기계에 전원이 없다. 퓨즈 소켓이 비어 있다."), place=FUSE_SOCKET, fits=6)
    + [("V060_Lever", [], ("The lever won't move. The machine has no power.", "レバーは動かない。機械に電気が来ていない。",
                           "레버가 움직이지 않는다. 기계에 전원이 없다.")),
       ("V061_Lever", ["!Item9AppliedFirst"],
        ("The machine hums, but the lever is held fast. The cup on the pedestal beside it is empty.",
         "機械はうなるが、レバーは固い。隣の台座の杯が空だ。", "기계는 웅웅거리지만 레버가 꽉 걸려 있다. 옆 받침대의 잔이 비어 있다."))]
    + refusal("V067_Cup", ("An empty brass cup, shaped to hold a stone.", "石をのせる形の、空の真鍮の杯。",
                           "돌을 올려놓는 모양의 빈 놋쇠 잔."), place=CUP, fits=9)
    + [("V009_Dial", ["PairTwoSolved"], ("The barred panel has done its work.", "格子の板はもう役目を終えた。",
                                         "창살 판은 이미 제 할 일을 마쳤다.")),
       ("V009_Dial", ["!Item8Applied"], ("The barred panel won't move. The clockwork beside it is still.",
                                          "格子の板は動かない。横の時計仕掛けが止まっている。",
                                          "창살 판이 움직이지 않는다. 옆의 시계태엽이 멈춰 있다.")),
       ("V009_Dial", ["!Item9AppliedSecond"], ("The barred panel won't move. The crystal stand beside it is empty.",
                                                "格子の板は動かない。横の水晶の台が空だ。",
                                                "창살 판이 움직이지 않는다. 옆의 수정 받침대가 비어 있다."))]
    + refusal("V071_Hook", ("An empty hook under the clockwork.", "時計仕掛けの下の、空のフック。",
                            "시계태엽 아래의 빈 고리."), place=HOOK, fits=8)
    + refusal("V072_Holder", ("An empty stand with three prongs, made to hold a stone.", "三本爪の空の台。石をのせる形だ。",
                              "세 갈래 발톱이 달린 빈 받침대. 돌을 올려놓는 모양이다."), place=STAND, fits=9)
    + [("V007_Grille", [], GRILLE)]
    + [("V001_Portrait", [], ("A stern old scholar looks down at the room.", "厳しい顔の老学者が部屋を見下ろしている。",
                               "엄격한 얼굴의 노학자가 방을 내려다본다.")),
       ("V001_Window", [], WINDOW),
       ("V070_Disc", [], ("The music plays. Enamel birds are set all around the disc.", "音楽が鳴っている。円盤には七宝の鳥がずらりと並ぶ。",
                          "음악이 울린다. 원반에는 칠보 새들이 빙 둘러 박혀 있다."))]
    + [("V008_Bird", [], ("A little bird pecks at sunflower seeds.", "小鳥がひまわりの種をついばんでいる。",
                          "작은 새가 해바라기 씨를 쪼아 먹고 있다."))]
    + [("V031_Lamp", ["!PairOneSolved"], ("The lamp won't light.", "ランプはつかない。", "램프가 켜지지 않는다.")),
       ("V031_Lamp", [], ("The lamp glows warmly.", "ランプが暖かく灯っている。", "램프가 따뜻하게 빛난다.")),
       ("V005_Books", [], ALMANACS),
       ("V005_Sconce", [], SCONCE),
       ("V007_Sconce", [], SCONCE),
       ("V063_Books", [], ALMANACS),
       ("V064_Books", [], ALMANACS)]
    + [("V007_Books", [], ("Old books on clockwork and optics, and a glass globe; nothing tucked between them.",
                           "時計仕掛けと光学の古い本と、ガラスの球。間には何も挟まっていない。",
                           "시계태엽과 광학에 관한 낡은 책들과 유리구슬. 사이에 끼워진 것은 없다.")),
       ("V058_Panel", ["!PairTwoSolved"], FLOOR_SHUT),
       ("V058_Panel", [], EMPTY_HOLLOW),
       ("V081_Papers", [], PAPERS),
       ("V082_Papers", [], PAPERS),
       ("V062_Cord", [], SLACK_CORD),
       ("V065_Cord", [], SLACK_CORD),
       ("V071_Clock", [], ("The clock has stopped.", "時計は止まっている。", "시계가 멈춰 있다.")),
       ("V071_Pendulum", [], ("The pendulum hangs still. The hook beside it is empty.",
                              "振り子は止まっている。横のフックは空だ。",
                              "진자가 멈춰 있다. 옆의 고리는 비어 있다.")),
       ("V074_Pendulum", [], ("The pendulum swings steadily.", "振り子が規則正しく揺れている。", "진자가 규칙적으로 흔들린다.")),
       ("V074_Clock", [], ("The pendulum swings steadily.", "振り子が規則正しく揺れている。", "진자가 규칙적으로 흔들린다."))]
    + misfits("V030_Lids", LID)
    + [("V030_Lids", ["PairOneSolved", "!SequenceOnePending"],
        ("Both lids are shut fast again. They opened only while the machine's tiles turned.",
         "二つのふたはまた固く閉じた。開いたのは機械の板が回っていた間だけだ。",
         "두 뚜껑이 다시 꽉 닫혔다. 기계의 판이 도는 동안에만 열렸다."))]
    + [("V030_Lids", [], ("Both lids are shut fast, as if waiting for something.",
                          "二つのふたは固く閉じている。何かを待っているようだ。",
                          "두 뚜껑이 꽉 닫혀 있다. 무언가를 기다리는 듯하다."))]
    + [("V001_Curtain", [], CURTAIN),
       ("V001_Rug", [], RUG),
       ("V001_RugLeft", [], RUG),
       ("V002_WardrobeTop", [], WARDROBE),
       ("V002_WardrobeBase", [], WARDROBE),
       # the screwdriver falls through to the plate's line: it is the plate, not the lock, that it turns
       *misfits("V002_DoorLeft", WARDROBE_LOCK, 3),
       ("V002_DoorLeft", [], WARDROBE),
       *misfits("V002_DoorRight", WARDROBE_LOCK, 3),
       ("V002_DoorRight", [], WARDROBE),
       ("V004_Bottles", [], ("Five glass bottles, each with four marks.", "目盛りが四つずつの、五本のガラス瓶。",
                             "눈금이 네 개씩 있는 유리병 다섯 개.")),
       ("V004_Jar", [], ("An empty glass jar.", "空のガラスの瓶。", "빈 유리 단지.")),
       ("V064_Candle", [], ("A candle burns low on the shelf.", "棚の上で、ろうそくが短く燃えている。",
                            "선반 위에서 촛불이 나지막이 타고 있다.")),
       ("V031_Inkwell", [], ("An inkwell and a quill. The ink has dried.", "インク壺と羽ペン。インクは乾いている。",
                             "잉크병과 깃펜. 잉크는 말라 있다.")),
       ("V013_Bird", [], CAGE_BIRD),
       ("V014_Bird", [], CAGE_BIRD),
       *misfits("V013_CageDoor", LATCH),
       ("V013_CageDoor", [], CAGE_DOOR),
       *misfits("V014_CageDoor", LATCH),
       ("V014_CageDoor", [], CAGE_DOOR),
       ("V060_Button", [], BUTTON),
       ("V061_Button", [], BUTTON),
       ("V060_Shutter", [], SHUTTER),
       ("V061_Shutter", [], SHUTTER),
       ("V049_Books", [], FEW_BOOKS),
       ("V050_Books", [], FEW_BOOKS),
       ("V006_Drawer", [], ("The little drawer is empty.", "小さな引き出しは空だ。", "작은 서랍은 비어 있다.")),
       ("V084_Key", [], CLAMPED_KEY),
       ("V084_BigGear", [], ("A large gear, fixed on its axle. Its teeth reach toward the empty axle beside it.",
                             "軸に据えた大きな歯車。歯は隣の空の軸へ伸びている。",
                             "축에 고정된 큰 톱니바퀴. 톱니가 옆의 빈 축 쪽으로 뻗어 있다."))]
    + [("V%03d_%s" % (view, name), [], text) for view, name, text in (
        (5, "Rug", RUG), (5, "RugLeft", RUG), (6, "Rug", GREEN_RUG), (7, "Rug", RUG), (7, "RugLeft", RUG),
        (2, "Window", WINDOW), (2, "Curtain", CURTAIN), (2, "Box", SHELF_BOX),
        (3, "Window", WINDOW), (3, "Curtain", CURTAIN), (3, "Box", SHELF_BOX),
        (3, "WardrobeTop", FREE_DOORS), (3, "WardrobeBase", FREE_DOORS), (3, "DoorLeft", FREE_DOORS),
        (3, "DoorRight", FREE_DOORS),
        (53, "Cage", BESIDE_DOOR_CAGE), (53, "MusicBox", BESIDE_DOOR_MUSIC_BOX), (53, "Mechanism", BESIDE_DOOR_MECHANISM),
        (53, "Chest", BESIDE_DOOR_CHEST), (52, "Cage", BESIDE_DOOR_CAGE), (52, "MusicBox", BESIDE_DOOR_MUSIC_BOX),
        (52, "Mechanism", BESIDE_DOOR_MECHANISM), (52, "Chest", BESIDE_DOOR_CHEST),
        (53, "Panels", PANELS), (53, "PanelsLow", PANELS),
        (60, "Grille", GRILLE), (61, "Grille", GRILLE),
        (67, "Cupboard", TALL_CUPBOARD), (68, "Cupboard", TALL_CUPBOARD),
        (84, "Door", MECHANISM_DOOR), (85, "Door", MECHANISM_DOOR), (86, "Door", MECHANISM_DOOR),
        (87, "Door", MECHANISM_DOOR), (84, "Rod", ROD), (85, "Rod", ROD), (86, "Rod", ROD), (87, "Rod", ROD),
        (84, "Tray", TRAY), (85, "Tray", TRAY), (87, "Tray", TRAY), (85, "Key", CLAMPED_KEY),
        (8, "FrameTop", FRAME), (8, "FrameBottom", FRAME), (8, "FrameLeft", FRAME), (8, "FrameRight", FRAME),
        (63, "Plank", PLANK), (64, "Plank", PLANK), (13, "Door", CAGE_SIDE_DOOR), (14, "Door", CAGE_SIDE_DOOR),
        (46, "Pedestal", PEDESTAL), (9, "Pedestal", PEDESTAL),
        (9, "Machine", ("The machine stands just beside the alcove.", "くぼみのすぐ横に機械がある。", "벽감 바로 옆에 기계가 있다.")),
        (9, "Safe", ("A small iron safe with four dials, beside the alcove.", "くぼみの横に、四つのダイヤルの小さな鉄の金庫。",
                     "벽감 옆에 다이얼 네 개가 달린 작은 쇠 금고.")))]
    + [("V%03d_Arch" % view, ["!PairOneSolved"], GRILLE) for view in (49, 50, 67, 68)]
    + [("V%03d_Arch" % view, [], OPEN_ARCH) for view in (49, 50, 67, 68)]
    + [("V085_BigGear", [], ("A large fixed gear. Its teeth meet the gear beside it.",
                             "軸に据えた大きな歯車。隣の歯車とかみ合っている。", "축에 고정된 큰 톱니바퀴. 옆 톱니바퀴와 맞물려 있다.")),
       ("V069_Crank", ["Item10Applied"], ("The crank turns with the tune.", "曲に合わせてクランクが回っている。",
                                          "곡에 맞춰 크랭크가 돌고 있다.")),
       ("V069_Crank", [], ("The crank turns freely. There is nothing to play yet.", "クランクは空回りする。まだ鳴らすものがない。",
                           "크랭크가 헛돈다. 아직 울릴 것이 없다.")),
       ("V069_Inlay", [], ("A little bird of pale wood, inlaid in the box's front.", "箱の正面に、薄い色の木で小鳥が象眼されている。",
                           "상자 앞면에 옅은 나무로 작은 새가 상감되어 있다.")),
       ("V053_Knob", [], ("The knob turns, but the door stays shut.", "取っ手は回るが、扉は開かない。",
                          "손잡이는 돌아가지만 문은 열리지 않는다.")),
       ("V060_Bulb", [], ("The bulb on top is dark.", "上の電球は消えている。", "위쪽 전구가 꺼져 있다.")),
       ("V061_Bulb", [], ("The bulb on top glows.", "上の電球が灯っている。", "위쪽 전구가 빛난다.")),
       ("V031_Blotter", [], ("A green leather blotter, worn and blank.", "すり切れた緑の革の下敷き。何も書かれていない。",
                             "초록 가죽 압지. 닳았고 아무것도 쓰여 있지 않다.")),
       ("V005_Drawers", [], ("The desk's drawers hold only dust.", "机の引き出しには、ほこりしかない。", "책상 서랍에는 먼지뿐이다."))]
    + [("V%03d_%s" % (view, name), [], text) for view, name, text in (
        (2, "Crest", CREST), (3, "Crest", CREST), (4, "Books", FEW_BOOKS),
        (4, "LowerShelf", ("The lower shelf is bare.", "下の棚には何もない。", "아래 선반은 비어 있다.")),
        (66, "Slats", ("Brass slats hide the panel. They won't budge by hand; a red cord hangs beside them.",
                       "真鍮の板が盤面を覆う。手では動かない。横に赤いひもが下がっている。",
                       "놋쇠 판들이 패널을 덮고 꿈쩍도 않는다. 옆에 빨간 끈이 늘어져 있다.")),
        (62, "Tiles", TURNED_TILES), (65, "Tiles", TURNED_TILES),
        (62, "Lever", LEVER_DOWN), (65, "Lever", LEVER_DOWN), (66, "Lever", LEVER_DOWN), (72, "Floor", FLOOR_SHUT),
        (72, "FloorLow", FLOOR_SHUT))]
    # The stand's close-up shows the floor panel as the alcove leaves it.
    + [row for name in ("V073_Floor", "V073_FloorLow") for row in (
        (name, ["!PairTwoSolved"], FLOOR_SHUT),
        (name, ["!Item4Taken"], ("The floor panel stands open. Something lies in the hollow.",
                                 "床板が開いている。くぼみに何かがある。", "바닥 판이 열려 있다. 구멍 안에 무언가 있다.")),
        (name, [], EMPTY_HOLLOW))]
    # The red button under the barred panel: it clicks whatever the panel waits for.
    + [("V009_Button", ["PairTwoSolved"], ("The red button clicks. The bars have already dropped.",
                                           "赤いボタンがカチッと鳴る。棒はもう落ちた。", "빨간 단추가 딸깍한다. 막대는 이미 떨어졌다.")),
       ("V009_Button", ["Item8Applied", "Item9AppliedSecond"],
        ("The red button clicks, but the bars above stay put. Try the barred panel up close.",
         "赤いボタンが鳴るが、棒は動かない。格子の板を近くで調べよう。",
         "빨간 단추가 딸깍하지만 위의 막대는 그대로다. 창살 판을 가까이서 살펴보자.")),
       ("V009_Button", [], ("The red button clicks, but nothing stirs.", "赤いボタンがカチッと鳴るが、何も動かない。",
                            "빨간 단추가 딸깍할 뿐, 아무 일도 없다."))]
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
    ("Item3Applied", 1, ("The screws come out and the brass plate falls away.", "ねじが外れ、真鍮の板が落ちた。",
                         "나사가 빠지고 놋쇠 판이 떨어졌다.")),
    ("Item4Applied", 1, ("The gear slides onto the axle.", "歯車が軸にはまった。", "톱니바퀴가 축에 끼워졌다.")),
    ("Item9AppliedFirst", 1, ("The crystal settles in the cup, and light runs along the pipe.",
                              "結晶が杯に収まり、管に光が走った。", "수정이 잔에 자리 잡자 관을 따라 빛이 흐른다.")),
    ("Item6Applied", 1, ("The fuse clicks into its socket: the bulb glows and the machine hums.",
                         "ヒューズが収まり、電球が灯って機械がうなる。", "퓨즈가 소켓에 꽂히자 전구가 켜지고 기계가 웅웅거린다.")),
    ("Item7Applied", 1, ("The small key turns: the cupboard is unlocked.", "小さな鍵が回り、戸棚の錠が開いた。",
                         "작은 열쇠가 돌아가고 찬장이 열렸다.")),
    ("Item8Applied", 1, ("The weight hangs on its hook: the clock ticks again.", "おもりがフックに掛かり、時計がまた時を刻み始めた。",
                         "추가 고리에 걸리자 시계가 다시 똑딱인다.")),
    ("PairOneSolved", 1, ("The machine whirs and its lamp lights; the grille over the arch slides open.",
                          "機械がうなってランプが灯り、アーチの格子が開いた。", "기계가 울리며 램프가 켜지고, 아치의 창살이 열렸다.")),
    ("SequenceOnePending", 1, ("On the desk, a lid sprang open.", "机の上でふたが開いた。", "책상 위 뚜껑이 열렸다.")),
    ("SequenceOnePending", 0, ("The tiles are still. On the desk, a lid snapped shut.", "板が止まった。机の上でふたが閉じる音がした。",
                               "판이 멈췄다. 책상 위에서 뚜껑이 닫히는 소리가 났다.")),
    ("SequenceTwoPending", 0, ("The bars are gone and the pendulum swings. Something clicked under the floor.",
                               "棒が落ち、振り子が揺れている。床の下で何かがカチッと鳴った。",
                               "막대가 사라지고 진자가 흔들린다. 바닥 아래에서 무언가 딸깍했다.")),
)
