// Writes the game's own rule, lock, sequence, page, slot and visibility tables to one JSON file, so
// that the room checker reads exactly what the game runs.
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "inventory/item_pages.h"
#include "inventory/item_waku.h"
#include "inventory/visibility.h"
#include "locks/dial_lock.h"
#include "shell/audio_manager.h"
#include "shell/moves_window.h"
#include "shell/widgets.h"
#include "platform/services/desktop_ads.h"
#include "room/kol_anime.h"
#include "room/movement_rules.h"
#include "room/pickup_rules.h"
#include "room/use_rules.h"
#include "scenes/views.h"
#include "state/flags.h"

namespace {

using nlohmann::json;
namespace rules = game::rules;
namespace flags = game::flags;

// The strings are the exported names of the effects. A new `Do` value without a case here falls to
// the last return and is exported as "nothing", so its effect would be missing from what the
// checker reads.
const char* effectName(rules::Do d) {
    switch (d) {
        case rules::Do::Nothing: return "nothing";
        case rules::Do::Set: return "set";
        case rules::Do::Clear: return "clear";
        case rules::Do::Sound: return "sound";
        case rules::Do::View: return "view";
        case rules::Do::Page: return "page";
        case rules::Do::HideWaku: return "hideWaku";
    }
    return "nothing";
}

json effect(const rules::Effect& e) { return json{{"do", effectName(e.what)}, {"n", e.n}}; }

// Unused tests are skipped wherever they stand, so a condition with no used test gives an empty
// "tests" list beside its "any" value. A used test has only two readings: `Is::Set` becomes "set":
// true, and every other used value becomes "set": false.
json condition(const rules::Condition& c) {
    json tests = json::array();
    for (const rules::Test& t : c.tests)
        if (t.is != rules::Is::Unused) tests.push_back(json{{"flag", t.flag}, {"set", t.is == rules::Is::Set}});
    return json{{"any", c.anyOf}, {"tests", tests}};
}

// Each call appends to the same array, so the rows keep the order of the calls and, within a call,
// the order of the table. All rows carry the component "Moves", which leaves "kind" as the mark of
// the table a row came from.
template <std::size_t N>
void addRules(json& out, const char* kind, const std::array<rules::Rule, N>& table) {
    for (const rules::Rule& r : table) {
        json row{{"component", "Moves"}, {"op", std::string(r.op)}, {"kind", kind}};
        // Left out when the rule has no first effect, so a reader must take a missing "first" as
        // none.
        if (r.first.what != rules::Do::Nothing) row["first"] = effect(r.first);
        json branches = json::array();
        // `branchCount` sets the limit here, so only the branches it counts become rows.
        for (std::size_t i = 0; i < rules::branchCount(r); ++i) {
            const rules::Branch& b = r.branches[i];
            json then = json::array();
            for (const rules::Effect& e : b.then) {
                // The first `Nothing` ends the list, unlike the unused tests of a condition, which
                // are only skipped. A branch of Set, Sound, Nothing exports two effects, and one
                // placed after the `Nothing` would be dropped.
                if (e.what == rules::Do::Nothing) break;
                then.push_back(effect(e));
            }
            branches.push_back(json{{"when", condition(b.when)}, {"then", then}});
        }
        row["branches"] = branches;
        out.push_back(row);
    }
}

// Reads the design from the answer class itself, so a changed code or dial range reaches the
// checker with the next export. What lies behind the lock is not taken from the design: the caller
// passes it as the numbers of the taken flags.
template <class T>
json lock(const char* component, std::initializer_list<int> contents) {
    const game::LockDesign& d = T::kDesign;
    json ranges = json::array(), combination = json::array();
    // `dials` decides how many entries of `ranges` and `combination` count; entries past it are
    // not exported. Both arrays stay parallel, entry k of each belonging to dial k.
    for (int i = 0; i < d.dials; ++i) {
        auto k = static_cast<std::size_t>(i);
        ranges.push_back(json::array({d.ranges[k].first, d.ranges[k].last}));
        combination.push_back(d.combination[k]);
    }
    json row{{"component", component}, {"dials", d.dials},       {"ranges", ranges},       {"pictures", d.pictures},
             {"combination", combination}, {"view", d.view}, {"setsFlag", d.setsFlag}};
    // The key is missing for a lock without an extra condition. Where it is present, "set" is true
    // if the flag must be set and false for the other kind.
    if (d.extra != game::Extra::None)
        row["extra"] = json{{"flag", d.extraFlag}, {"set", d.extra == game::Extra::FlagSet}};
    // Going through a vector makes a lock with nothing behind it export an empty array and not
    // null.
    row["contents"] = json(std::vector<int>(contents));
    return row;
}

// The pending flag, final view and beds come from the design; the start operation is the same text
// for every sequence, and the final operation is the caller's to give.
template <class T>
json sequence(const char* component, const char* finalOp) {
    const game::SequenceDesign& d = T::kDesign;
    return json{{"component", component}, {"start", "Anime1"},       {"pendingFlag", d.pendingFlag},
                {"finalView", d.finalView}, {"finalOp", finalOp}, {"beds", d.beds}};
}

// The order is centre x, centre y, width, height, so an edge is half a size away from the centre.
json rect(const engine::Rect& r) { return json::array({r.cx, r.cy, r.w, r.h}); }

// The names of the flags, read from the header that declares them, for the checker's reports.
json flagNames(const char* header) {
    // Every failure here, from a file that does not open to an enum that is not found, ends in an
    // empty object, which main() takes as an error.
    std::ifstream in(header, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    // If the enum is missing, `open` is npos and the second search, starting there, finds nothing
    // either. Otherwise the first "};" after the enum's name closes the list.
    auto open = body.find("enum Flag");
    auto close = body.find("};", open);
    if (!in || open == std::string::npos || close == std::string::npos) return json::object();
    json names = json::object();
    // Only entries with a number written out are matched; one that relies on counting up from its
    // neighbour gets no name.
    std::regex entry(R"(([A-Za-z_][A-Za-z0-9_]*)\s*=\s*([0-9]+))");
    std::string list = body.substr(open, close - open);
    // The number is the key and the name the value: `kDoor = 12` gives "12": "kDoor". If two names
    // share a number, the later one replaces the earlier.
    for (std::sregex_iterator it(list.begin(), list.end(), entry), end; it != end; ++it)
        names[(*it)[2].str()] = (*it)[1].str();
    return names;
}

// Gathers every table into one object. The component, operation and panel names, the endings and
// the contents of the locks are written out here as literals, so a rename or a moved object in the
// game has to be repeated here by hand.
json tables(const char* flagHeader) {
    json rulesOut = json::array();
    addRules(rulesOut, "movement", rules::kMovementRules);
    addRules(rulesOut, "pickup", rules::kPickupRules);
    addRules(rulesOut, "use", rules::kUseRules);

    json slots = json::array();
    // Most values are copied from the slot, but the taken flag and the first page are worked out
    // by the game's own functions, which keeps their numbering in one place.
    for (const game::InventorySlot& s : game::kSlots)
        slots.push_back(json{{"item", s.item},
                             {"held", s.held},
                             {"selected", s.selected},
                             {"usedUp", s.usedUp},
                             {"taken", game::flags::taken(s.item)},
                             {"firstPage", game::pageIndex(s.item, 1)},
                             {"sound", s.sound}});
    // The same slots give the icon rules: item 3 becomes the field "Item3", shown while its held
    // flag is set unless its used-up flag is set too.
    json iconShowDel = json::array();
    for (const game::InventorySlot& s : game::kSlots)
        iconShowDel.push_back(json{{"field", "Item" + std::to_string(s.item)}, {"shownWhile", s.held},
                                   {"unless", s.usedUp}});
    json itemIcon = json::array();
    for (const game::PagePictureRule& r : game::kPagePictureRules)
        itemIcon.push_back(json{{"op", std::string(r.op)}, {"field", std::string(r.field)}, {"hiddenOnce", r.hiddenOnce}});
    json imageDel = json::array();
    for (const game::RoomPictureRule& r : game::kRoomPictureRules) {
        json kesi = json::array();
        // Zeros only fill up the array and name no object: 4, 0, 0 gives just "Kesi4".
        for (int n : r.kesi)
            if (n != 0) kesi.push_back("Kesi" + std::to_string(n));
        imageDel.push_back(json{{"op", std::string(r.op)}, {"flag", r.flag}, {"hides", kesi}});
    }
    json perItem = json::array();
    for (int n : game::kPagesPerItem) perItem.push_back(n);
    json windowMoves = json::array();
    for (const auto& move : game::MovesWindow::kWindowMoves)
        windowMoves.push_back(json{{"operation", move.operation}, {"x", move.x}, {"seconds", move.seconds}});

    return json{
        {"rules", rulesOut},
        {"endings", json::array({json{{"component", "Moves"}, {"op", "GameEnding1"}, {"scene", "ending1"}},
                                 json{{"component", "Moves"}, {"op", "GameEnding2"}, {"scene", "ending2"}}})},
        // What lies behind each lock: box 1's compartment holds the small key, box 2's drawer the
        // screwdriver, box 3 the weight, the safe the crank; the chest opens onto the crawl-way.
        {"locks", json::array({lock<game::Kolbox1Answer>("Kolbox1Answer", {flags::taken(7)}),
                               lock<game::Kolbox2Answer>("Kolbox2Answer", {flags::taken(3)}),
                               lock<game::Kolbox3Answer>("Kolbox3Answer", {flags::taken(8)}),
                               lock<game::Kolbox4Answer>("Kolbox4Answer", {flags::taken(5)}),
                               lock<game::Kolbox5Answer>("Kolbox5Answer", {})})},
        {"sequences", json::array({sequence<game::KolAnime1>("KolAnime1", "STAGE065"),
                                   sequence<game::KolAnime2>("KolAnime2", "STAGE074")})},
        {"views", json{{"count", game::kViewCount}, {"spacing", game::kViewSpacing}, {"panel", "PanelRooms"}}},
        {"pages", json{{"count", game::kPageCount}, {"perItem", perItem}, {"spacing", game::kPageSpacing},
                       {"closedX", game::kItemPanelClosedX}, {"panel", "PanelItems"}}},
        {"slots", slots},
        {"iconShowDel", iconShowDel},
        {"itemIcon", itemIcon},
        {"imageDel", imageDel},
        {"banners", json::array({rect(engine::DesktopAds::kTopBanner), rect(engine::DesktopAds::kBottomBanner)})},
        {"windowMoves", windowMoves},
        // Where the windows that no table moves rest while closed.
        {"windowRests", json{{"quitDialog", game::Daiarogu::kRestX}, {"musicWindow", game::BgmManager::kWindowRestX}}},
        {"canvas", json::array({engine::kCanvasWidth, engine::kCanvasHeight})},
        {"flagNames", flagNames(flagHeader)},
    };
}

}  // namespace

// Returns 2 for a wrong argument count, 1 for a header without flag names or an output that cannot
// be written, and 0 on success, so a build step can stop on any failure.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: roomcheck_export OUT.json FLAGS_HEADER\n";
        return 2;
    }
    json all = tables(argv[2]);
    // Tested before the output is opened, because opening truncates it: a bad header leaves an
    // earlier export as it was.
    if (all["flagNames"].empty()) {
        std::cerr << "roomcheck_export: no flag names in " << argv[2] << '\n';
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << all.dump(1) << '\n';
    // One test covers a failed open as well as a failed write, since writing to a stream that did
    // not open leaves it failed.
    if (!out) {
        std::cerr << "roomcheck_export: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
