"""The texts the room shows a player, in English, Japanese and Korean: the note in the two-lid box
and one line for each item page. A text says what the player sees, never what a thing is for."""

NOTE_36 = ("\u201cThe clock in the alcove wants its weight.\u201d", "「くぼみの時計には、おもりが要る」",
           "\u201c벽감의 시계에는 추가 필요하다.\u201d")

# One line for each of the 34 item pages, in page order.
PAGE = [
    ("A heavy brass key with a paper tag tied to its bow.", "持ち手に紙の札が結ばれた、重い真鍮の鍵。",
     "손잡이에 종이 꼬리표가 묶인 묵직한 놋쇠 열쇠."),
    ("On the back of the tag: nine coloured shapes.", "札の裏には、九つの色つきの形。", "꼬리표 뒷면에는 색칠된 아홉 개의 모양."),
    ("The bit is cut deep, for a big old lock.", "鍵先は深く刻まれている。大きな古い錠用だ。",
     "열쇠 끝이 깊게 깎여 있다. 크고 낡은 자물쇠용이다."),
    ("A cloth bag of sunflower seeds.", "ひまわりの種が入った布袋。", "해바라기 씨가 든 천 주머니."),
    ("Striped seeds inside. A bird would love them.", "中には縞模様の種。鳥の好物だろう。", "안에는 줄무늬 씨앗. 새가 좋아하겠다."),
    ("A little bird is printed on the back.", "袋の裏には小鳥の絵が刷られている。", "주머니 뒤에 작은 새 그림이 찍혀 있다."),
    ("A screwdriver with a red wooden handle.", "赤い木の柄のドライバー。", "빨간 나무 손잡이의 드라이버."),
    ("Its flat tip fits a slotted screw.", "先はマイナスねじに合う平らな形。", "납작한 끝은 일자 나사에 맞는다."),
    ("The handle is worn smooth from use.", "柄は使い込まれてつるつるだ。", "손잡이는 오래 써서 반들반들하다."),
    ("A brass gear wheel with a square hole in its hub.", "中心に四角い穴のある真鍮の歯車。",
     "가운데에 네모난 구멍이 있는 놋쇠 톱니바퀴."),
    ("Dots are engraved on its back, in four groups.", "裏には点が四つのまとまりで刻まれている。", "뒷면에는 점이 네 묶음으로 새겨져 있다."),
    ("Seen edge on: fine teeth, none broken.", "横から見ると、細かい歯はどれも欠けていない。", "옆에서 보면 촘촘한 톱니가 하나도 빠지지 않았다."),
    ("An iron crank handle with a wooden grip.", "木の握りがついた鉄のクランク。", "나무 손잡이가 달린 쇠 크랭크."),
    ("Its end is square, to fit a square socket.", "先端は四角く、四角い穴に合う。", "끝이 네모나서 네모난 구멍에 맞는다."),
    ("The grip turns freely on its pin.", "握りは軸の上で自由に回る。", "손잡이는 축 위에서 자유롭게 돈다."),
    ("A glass fuse with a brass cap at each end.", "両端に真鍮の口金がついたガラス管ヒューズ。",
     "양 끝에 놋쇠 마개가 달린 유리관 퓨즈."),
    ("The thin wire inside is unbroken.", "中の細い線は切れていない。", "안의 가는 선은 끊어지지 않았다."),
    ("The caps would fit a socket on a machine.", "口金は機械のソケットに合いそうだ。", "마개는 기계의 소켓에 맞을 것 같다."),
    ("A small silver key on a red ribbon.", "赤いリボンのついた小さな銀の鍵。", "빨간 리본이 달린 작은 은 열쇠."),
    ("Its bow is a plain round ring.", "持ち手は飾りのない丸い輪だ。", "손잡이는 장식 없는 둥근 고리다."),
    ("A short bit, for a small keyhole.", "鍵先は短い。小さな鍵穴用だ。", "열쇠 끝이 짧다. 작은 열쇠 구멍용이다."),
    ("An iron weight with a loop on top.", "上に輪のついた鉄のおもり。", "위에 고리가 달린 쇠 추."),
    ("Its base is stamped with a little clock.", "底には小さな時計の刻印。", "바닥에 작은 시계 문양이 찍혀 있다."),
    ("The loop would hang on a hook.", "輪はフックに掛けられそうだ。", "고리는 갈고리에 걸 수 있을 것 같다."),
    ("Heavier than it looks.", "見た目よりずっと重い。", "보기보다 훨씬 무겁다."),
    ("A blue crystal, cut to a point.", "先が尖るように削られた青い水晶。", "끝이 뾰족하게 깎인 푸른 수정."),
    ("Held to the light, it glows a deep blue.", "光にかざすと、深い青に輝く。", "빛에 비추면 짙푸르게 빛난다."),
    ("Its facets are cut evenly all round.", "面はぐるりと均一にカットされている。", "면이 고르게 깎여 있다."),
    ("Its flat base would fit the brass cup on the pedestal beside the machine.",
     "平らな底は、機械の隣の台座にある真鍮の杯に収まりそうだ。", "평평한 바닥은 기계 옆 대좌의 놋쇠 잔에 꼭 맞을 것 같다."),
    ("A paper roll for a music box.", "オルゴール用の紙のロール。", "오르골용 종이 롤."),
    ("Rows of punched holes: a tune.", "並んだ穴は、ひとつの曲。", "줄지은 구멍은 하나의 곡이다."),
    ("The label shows a singing bird.", "ラベルには歌う鳥の絵。", "라벨에는 노래하는 새 그림."),
    ("One end has pegs to hold it in place.", "片端には固定用の突起がある。", "한쪽 끝에 고정용 돌기가 있다."),
    ("Unrolled, it is as long as your arm.", "広げると腕ほどの長さになる。", "펼치면 팔 길이만 하다."),
]
assert len(PAGE) == 34
