// Writes the numbers that the room's scene generators share with the game, read from the game's
// own tables, as one JSON document: the generators build the scene files from it instead of
// keeping copies of the numbers.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "inventory/item_pages.h"
#include "locks/dial_lock.h"
#include "room/kol_anime.h"
#include "scenes/views.h"
#include "shell/moves_window.h"

namespace {

using nlohmann::json;

// Reads the static kDesign of the type, so no lock object is built. The name comes as separate
// text and nothing ties it to the type, so each call must give both alike.
template <class Lock>
json lock(const char* component) {
    const game::LockDesign& d = Lock::kDesign;
    json combination = json::array();
    json ranges = json::array();
    for (int i = 0; i < d.dials; ++i) {
        combination.push_back(d.combination[static_cast<std::size_t>(i)]);
        const game::DialRange& r = d.ranges[static_cast<std::size_t>(i)];
        ranges.push_back({r.first, r.last});
    }
    // The state count is worked out from the first dial alone, with both ends counted: a range of
    // 0 to 9 gives 10. Where another dial's range has a different length, only the ranges list
    // tells it.
    return {{"component", component},
            {"dials", d.dials},
            {"states", d.ranges[0].last - d.ranges[0].first + 1},
            {"ranges", ranges},
            {"pictures", d.pictures},
            {"combination", combination},
            {"successView", d.view}};
}

template <class Sequence>
json sequence(const char* component) {
    const game::SequenceDesign& d = Sequence::kDesign;
    return {{"component", component}, {"beds", d.beds}, {"finalView", d.finalView}, {"pendingFlag", d.pendingFlag}};
}

}  // namespace

int main(int argc, char** argv) {
    json windows = json::array();
    for (const auto& move : game::MovesWindow::kWindowMoves)
        windows.push_back({{"operation", move.operation}, {"x", move.x}, {"seconds", move.seconds}});
    // Inner pairs that start with a string make an object; the lists under locks and sequences
    // hold whole objects, so they become arrays in the order written here.
    json doc = {
        {"viewCount", game::kViewCount},
        {"viewSpacing", game::kViewSpacing},
        {"pageCount", game::kPageCount},
        {"pageSpacing", game::kPageSpacing},
        {"itemPanelClosedX", game::kItemPanelClosedX},
        {"pagesPerItem", game::kPagesPerItem},
        {"locks", {lock<game::Kolbox1Answer>("Kolbox1Answer"), lock<game::Kolbox2Answer>("Kolbox2Answer"),
                   lock<game::Kolbox3Answer>("Kolbox3Answer"), lock<game::Kolbox4Answer>("Kolbox4Answer"),
                   lock<game::Kolbox5Answer>("Kolbox5Answer")}},
        {"sequences", {sequence<game::KolAnime1>("KolAnime1"), sequence<game::KolAnime2>("KolAnime2")}},
        {"windowMoves", windows},
    };
    // Status 2 means wrong usage and 1 a failed write; the output file has not been touched yet at
    // this point.
    if (argc != 2) {
        std::cerr << "usage: game_tables OUTPUT.json\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    out << doc.dump(1) << '\n';
    // A failed open leaves the stream failed through the write, so this test also catches a path
    // that cannot be opened.
    if (!out) {
        std::cerr << "game_tables: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
