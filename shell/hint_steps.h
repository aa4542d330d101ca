/*
 * Holds the hint texts as one ordered table that pairs each step with the flag, or two flags, that
 * mark it done. currentHintStep scans it from the front and stops at the first step not done, so
 * the order of the entries decides which hint appears, even when flags of later steps are already
 * set. HintText then picks one language from that entry's nudge and answer. The table is constant;
 * progress lives in the flags. The using directive makes the flag names visible unqualified in
 * namespace game wherever this header is included.
 */
#pragma once
// The hint window's steps, in the order of the room's main path. The hint shown is the first step
// whose flag is still clear: a nudge first, and on asking again the plain answer. Each text is in
// English, Japanese and Korean.
#include <array>

#include "state/flags.h"

namespace game {

// One text in three languages, filled by position as en, ja, ko. The pointers refer to string
// literals, which last for the whole run, so nothing owns or frees them. pick returns en for a
// language that is neither ja nor ko, and the chosen pointer goes straight to the label, so no
// member may be left null.
struct HintText3 {
    const char* en;
    const char* ja;
    const char* ko;
};

// Entries are filled by position, so the table writes alsoDone out as -1 although it has a
// default: the texts come after it. A step counts as done when either flag is set. A number below
// 0 is skipped and not looked up, so an entry with -1 in both places is never done.
struct HintStep {
    int done;  // the flag that is set once the player has done this step
    // Useful where the first flag may be clear although the step lies behind the player. A later
    // hint has the crystal taken back from the pedestal's cup; with PairOneSolved set, the step
    // for Item9AppliedFirst stays done even if that flag is clear. Likewise Item5Applied alone
    // completes the gear step.
    int alsoDone = -1;  // a second flag that counts as done, or -1
    HintText3 nudge;
    HintText3 answer;
};

using namespace game::flags;

// The count in the type and the list must change together: an extra entry does not compile, and a
// missing one leaves a last entry with done 0 and null texts. The final entry, index 24, has -1
// for both flags, so the scan stops there once the 24 before it are done; a new step goes before
// it, at its place on the path. Codes in the answers are repeated in each language, such as 4 6 5
// 1 for red 4, blue 6, green 5 and yellow 1, with no-break spaces that keep the digits on one
// line.
inline constexpr std::array<HintStep, 25> kHintSteps{{
    {Item2Taken, -1,
     {"Something small waits high up, on the wall with the tall cabinet.", "背の高い戸棚の壁の高い所に、何かが置いてある。", "키 큰 찬장이 있는 벽 높은 곳에 무언가 놓여 있다."},
     {"Take the cloth bag from the top shelf beside the tall cabinet.", "背の高い戸棚の横、最上段の棚から布袋を取ろう。", "키 큰 찬장 옆 맨 위 선반에서 천 주머니를 가져가자."}},
    {Item2Applied, -1,
     {"The bird by the door might like what is in the bag.", "扉のそばの鳥は、袋の中身が好きかもしれない。", "문 옆의 새는 주머니 속 것을 좋아할지도 모른다."},
     {"Select the seeds, then tap the bird cage by the door.", "種を選んでから、扉のそばの鳥かごをタップしよう。", "씨앗을 고른 뒤 문 옆의 새장을 탭하자."}},
    {Item10Taken, -1,
     {"Look at the bird cage again.", "もう一度、鳥かごを見てみよう。", "새장을 다시 살펴보자."},
     {"Tap the bird cage and take the music roll from its floor.", "鳥かごをタップして、底のロールを取ろう。", "새장을 탭하고 바닥의 오르골 롤을 가져가자."}},
    {Item10Applied, -1,
     {"The music box by the door is missing something.", "扉のそばのオルゴールには、何かが足りない。", "문 옆의 오르골에는 무언가가 빠져 있다."},
     {"Select the music roll, then tap the music box's empty holder.", "ロールを選んで、オルゴールの空の受けをタップしよう。", "오르골 롤을 고른 뒤 오르골의 빈 홀더를 탭하자."}},
    {Box1Open, -1,
     {"Count the birds on the playing music box, colour by colour.", "鳴っているオルゴールの鳥を、色ごとに数えよう。", "울리는 오르골의 새를 색깔별로 세어 보자."},
     {"Box with gems, by the desk: red 4, blue 6, green 5, yellow 1. Enter 4\u00a06\u00a05\u00a01.", "机の壁の宝石の箱：赤4、青6、緑5、黄1。4\u00a06\u00a05\u00a01と合わせよう。",
      "책상 쪽 벽의 보석 상자: 빨강 4, 파랑 6, 초록 5, 노랑 1. 4\u00a06\u00a05\u00a01을 맞추자."}},
    {Item7Taken, -1,
     {"Look inside the box with gems.", "宝石の箱の中を見てみよう。", "보석 상자 안을 살펴보자."},
     {"Open the box's inner compartment and take the small key.", "箱の中の仕切りを開けて、小さな鍵を取ろう。", "상자 안의 칸을 열고 작은 열쇠를 가져가자."}},
    {Item7Applied, -1,
     {"A small keyhole on the wall with the machine fits the small key.", "機械のある壁の小さな鍵穴に、小さな鍵が合う。", "기계가 있는 벽의 작은 열쇠 구멍에 작은 열쇠가 맞는다."},
     {"Select the small key, then tap the keyhole of the cupboard by the machine.", "小さな鍵を選んで、機械のある壁の戸棚の鍵穴をタップしよう。", "작은 열쇠를 고른 뒤 기계가 있는 벽 찬장의 열쇠 구멍을 탭하자."}},
    {Item9Taken, -1,
     {"Something glows inside the cupboard.", "戸棚の中で何かが光っている。", "찬장 안에서 무언가 빛난다."},
     {"Open the cupboard and take the blue crystal.", "戸棚を開けて、青い水晶を取ろう。", "찬장을 열고 푸른 수정을 가져가자."}},
    {Item6Taken, -1,
     {"Something glints in the potted plant by the desk.", "机のそばの鉢植えで、何かが光る。", "책상 옆 화분에서 무언가 반짝인다."},
     {"Tap the potted plant and take the glass fuse.", "鉢植えをタップして、ガラスのヒューズを取ろう。", "화분을 탭하고 유리 퓨즈를 가져가자."}},
    {Item6Applied, -1,
     {"The machine has an empty fuse socket.", "機械には、空のヒューズ差し込みがある。", "기계에는 빈 퓨즈 소켓이 있다."},
     {"Select the fuse, then tap the machine's socket.", "ヒューズを選んで、機械のソケットをタップしよう。", "퓨즈를 고른 뒤 기계의 소켓을 탭하자."}},
    {Item9AppliedFirst, PairOneSolved,
     {"The lever waits for the empty cup on the pedestal beside the machine.", "レバーは、機械の隣の台座の空の杯を待っている。", "레버는 기계 옆 대좌의 빈 잔을 기다린다."},
     {"Select the crystal, then tap the brass cup on the pedestal.", "水晶を選んで、台座の真鍮の杯をタップしよう。", "수정을 고른 뒤 대좌의 놋쇠 잔을 탭하자."}},
    {PairOneSolved, -1,
     {"With power and the crystal, try the machine again.", "電気と水晶がそろったら、もう一度機械へ。", "전기와 수정이 갖춰지면 다시 기계로 가자."},
     {"Tap the machine's lever, then pull the cord and watch the tiles.", "機械のレバーをタップし、紐を引いて札を見よう。", "기계의 레버를 탭한 뒤 끈을 당기고 타일을 지켜보자."}},
    {Item3Taken, -1,
     {"The machine's panel showed four domino halves.", "機械のパネルに、ドミノの半分が四つ現れた。", "기계 패널에 도미노 반쪽 네 개가 나타났다."},
     {"Box on the stool by the desk: enter 2\u00a06\u00a01\u00a00, then take the screwdriver from its drawer.", "机のそばの腰掛けの箱：2\u00a06\u00a01\u00a00。引き出しのドライバーを取ろう。",
      "책상 옆 의자 위의 상자: 2\u00a06\u00a01\u00a00. 서랍의 드라이버를 가져가자."}},
    {Item3Applied, -1,
     {"The tall cabinet has a plate screwed over its lock.", "背の高い戸棚に、ねじ留めの板がある。", "키 큰 찬장에 나사 박힌 판이 있다."},
     {"Select the screwdriver, then tap the cabinet's plate.", "ドライバーを選んで、戸棚の板をタップしよう。", "드라이버를 고른 뒤 찬장의 판을 탭하자."}},
    {View4Reached, -1,
     {"Now the cabinet can be opened.", "これで戸棚が開けられる。", "이제 찬장을 열 수 있다."},
     {"Tap the cabinet's handle.", "戸棚の取っ手をタップしよう。", "찬장의 손잡이를 탭하자."}},
    {Item8Taken, -1,
     {"How full is each bottle in the cabinet?", "戸棚の瓶は、それぞれどれだけ入っている?", "찬장의 병은 각각 얼마나 차 있을까?"},
     {"Box on the shelf beside the tall cabinet: enter 4\u00a02\u00a02\u00a04\u00a04, then take the weight.", "背の高い戸棚の横の棚の箱：4\u00a02\u00a02\u00a04\u00a04。おもりを取ろう。",
      "키 큰 찬장 옆 선반의 상자: 4\u00a02\u00a02\u00a04\u00a04. 추를 가져가자."}},
    {Item9AppliedSecond, -1,
     {"The machine's run opened the alcove beside it. Its stand wants the crystal.", "機械が動いて、隣のくぼみが開いた。台が水晶を待っている。",
      "기계가 움직여 옆의 벽감이 열렸다. 받침대가 수정을 기다린다."},
     {"Take the crystal back from the pedestal's cup, step into the alcove by the machine, use it on the stand.",
      "台座のくぼみから水晶を取り戻し、機械の横のくぼみに入って台で使おう。", "대좌 받침에서 수정을 다시 가져와 기계 옆 벽감에 들어가 받침대에 쓰자."}},
    {Item8Applied, -1,
     {"The clockwork in the alcove has an empty hook.", "くぼみのぜんまい時計のフックが空だ。", "벽감 태엽 시계의 갈고리가 비어 있다."},
     {"Select the weight, then tap the clockwork's hook.", "おもりを選んで、時計のフックをタップしよう。", "추를 고른 뒤 시계의 갈고리를 탭하자."}},
    {PairTwoSolved, -1,
     {"With the clock ticking and the crystal on its stand, try the barred panel high in the alcove.", "時計が動き水晶が台にのったら、くぼみの上の格子の板へ。", "시계가 움직이고 수정이 받침대에 놓이면 벽감 위쪽의 창살 판으로."},
     {"Tap the barred panel high in the alcove, then press its button.", "くぼみの上の格子の板をタップして、ボタンを押そう。", "벽감 위쪽의 창살 판을 탭한 뒤 버튼을 누르자."}},
    {Item4Taken, -1,
     {"Something opened in the alcove's floor.", "くぼみの床で、何かが開いた。", "벽감 바닥에서 무언가 열렸다."},
     {"Tap the floor panel and take the gear.", "床板をタップして、歯車を取ろう。", "바닥 판을 탭하고 톱니바퀴를 가져가자."}},
    {Item5Taken, -1,
     {"Look at the back of the gear.", "歯車の裏を見てみよう。", "톱니바퀴 뒷면을 살펴보자."},
     {"Safe below the machine: enter 9\u00a05\u00a02\u00a03, then take the crank.", "機械の下の金庫：9\u00a05\u00a02\u00a03。クランクを取ろう。", "기계 아래의 금고: 9\u00a05\u00a02\u00a03. 크랭크를 가져가자."}},
    {Item4Applied, Item5Applied,
     {"The mechanism beside the door has an empty axle.", "扉の横の仕掛けに、空の軸がある。", "문 옆 장치에 빈 축이 있다."},
     {"Select the gear, then tap the mechanism's axle.", "歯車を選んで、仕掛けの軸をタップしよう。", "톱니바퀴를 고른 뒤 장치의 축을 탭하자."}},
    {Item5Applied, -1,
     {"The gear's hub has a square socket.", "歯車の中心に四角い穴がある。", "톱니바퀴 가운데에 네모난 구멍이 있다."},
     {"Select the crank, then tap the gear on the axle.", "クランクを選んで、軸の歯車をタップしよう。", "크랭크를 고른 뒤 축의 톱니바퀴를 탭하자."}},
    {Item1Taken, -1,
     {"The mechanism dropped something.", "仕掛けから何かが落ちた。", "장치에서 무언가 떨어졌다."},
     {"Take the brass key from the mechanism's tray.", "仕掛けの受け皿から真鍮の鍵を取ろう。", "장치 받침에서 놋쇠 열쇠를 가져가자."}},
    {-1, -1,
     {"The brass key opens more than one way out.", "真鍮の鍵は、ひとつ以上の出口を開く。", "놋쇠 열쇠는 하나 이상의 출구를 연다."},
     {"Use the key on the door, or set the chest's dials as the key's tag shows.", "鍵を扉に使うか、鍵の札のとおりに長持のダイヤルを合わせよう。",
      "열쇠를 문에 쓰거나, 열쇠 꼬리표대로 궤짝의 다이얼을 맞추자."}},
}};

}  // namespace game
