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
    (1, "Portrait", (0, 425, 130, 170)),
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
)

# The same answer for every wrong item offered to a spot.
WRONG_ITEM = ("That doesn't fit here.", "それはここには合わない。", "그건 여기에 맞지 않는다.")


def refusal(control, empty, wrong=WRONG_ITEM):
    """A spot that wants one item: one text with empty hands, another with a wrong item selected."""
    return [(control, NOTHING_SELECTED, empty), (control, [], wrong)]


def dials(view, count):
    return ["V%03d_Dial%d" % (view, i) for i in range(1, count + 1)]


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
       ("V005_Books", [], ("Old almanacs; nothing tucked between them.", "古い暦の本。間には何も挟まっていない。",
                           "낡은 달력 책들. 사이에 끼워진 것은 없다.")),
       ("V005_Sconce", [], ("A candle burns quietly in its brass sconce.", "真鍮の燭台で、ろうそくが静かに燃えている。",
                            "놋쇠 촛대에서 촛불이 조용히 타고 있다.")),
       ("V063_Books", [], ("Old almanacs; nothing tucked between them.", "古い暦の本。間には何も挟まっていない。",
                           "낡은 달력 책들. 사이에 끼워진 것은 없다.")),
       ("V064_Books", [], ("Old almanacs; nothing tucked between them.", "古い暦の本。間には何も挟まっていない。",
                           "낡은 달력 책들. 사이에 끼워진 것은 없다."))]
    + [("V007_Books", [], ("Old books on clockwork and optics; nothing tucked between them.",
                           "時計仕掛けと光学の古い本。間には何も挟まっていない。",
                           "시계태엽과 광학에 관한 낡은 책들. 사이에 끼워진 것은 없다.")),
       ("V058_Panel", ["!PairTwoSolved"], ("The floor panel is held shut from below.", "床板は下から押さえられて開かない。",
                                          "바닥 판이 아래에서 잠겨 열리지 않는다.")),
       ("V058_Panel", [], ("The hollow under the panel is empty.", "床板の下のくぼみは空だ。", "바닥 판 아래의 구멍은 비어 있다.")),
       ("V081_Papers", [], ("Old deeds and letters, nothing of use.", "古い証書と手紙。役に立ちそうなものはない。",
                            "낡은 증서와 편지. 쓸 만한 것은 없다.")),
       ("V082_Papers", [], ("Old deeds and letters, nothing of use.", "古い証書と手紙。役に立ちそうなものはない。",
                            "낡은 증서와 편지. 쓸 만한 것은 없다.")),
       ("V062_Cord", [], ("The cord hangs slack: the tiles have turned for good.", "ひもはたるんでいる。板はもう回り終えた。",
                          "끈이 늘어져 있다. 판은 이미 다 돌았다.")),
       ("V065_Cord", [], ("The cord hangs slack: the tiles have turned for good.", "ひもはたるんでいる。板はもう回り終えた。",
                          "끈이 늘어져 있다. 판은 이미 다 돌았다.")),
       ("V071_Clock", [], ("The clock has stopped.", "時計は止まっている。", "시계가 멈춰 있다.")),
       ("V074_Clock", [], ("The pendulum swings steadily.", "振り子が規則正しく揺れている。", "진자가 규칙적으로 흔들린다."))]
    + [("V030_Lids", ["PairOneSolved", "!SequenceOnePending"],
        ("Both lids are shut fast again. They opened only while the machine's tiles turned.",
         "二つのふたはまた固く閉じた。開いたのは機械の板が回っていた間だけだ。",
         "두 뚜껑이 다시 꽉 닫혔다. 기계의 판이 도는 동안에만 열렸다."))]
    + [("V030_Lids", [], ("Both lids are shut fast, as if waiting for something.",
                          "二つのふたは固く閉じている。何かを待っているようだ。",
                          "두 뚜껑이 꽉 닫혀 있다. 무언가를 기다리는 듯하다."))]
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
