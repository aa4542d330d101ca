/*
 * Checks a room's layout from its scene data: control and font sizes, label contrast, overlaps,
 * covered controls, and the inventory band against the banners. The walk in Lint::run tests nodes
 * one by one and sorts the buttons by place; the checks that compare nodes follow, as they need
 * the full lists. Those comparisons place each node where it is seen once its view, page or window
 * is open, and the overlap and cover checks also ask whether the flags let both nodes show at
 * once. Findings gather in one report that run() moves out, so a Lint serves for a single run.
 */
#include "tools/roomcheck/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace roomcheck {
namespace {

using nlohmann::json;

// Undoes the sRGB curve for one channel from 0 to 1, because the weights in luminance() hold for
// linear light only.
double linear(float c) { return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The weights add up to 1, so black gives 0 and white gives 1.
double luminance(const float c[3]) { return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]); }

// Four significant digits without trailing zeros: 123.456 reads as 123.5 and 44.0 as 44.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

struct Box {
    float l, r, b, t;
    // The comparisons are strict, so boxes that only share an edge, such as 0 to 50 and 50 to 100,
    // do not overlap. The y axis points up: `t` is the larger value.
    bool overlaps(const Box& o) const { return std::min(r, o.r) > std::max(l, o.l) && std::min(t, o.t) > std::max(b, o.b); }
};

class Lint {
public:
    // A panel index below 0 stands for no such panel, and every later use tests for it; nodes then
    // count as lying outside that panel.
    explicit Lint(const RoomModel& m) : m_(m), s_(m.scene), t_(m.tables) {
        roomPanel_ = s_.find(t_.roomPanel);
        itemPanel_ = s_.find(t_.itemPanel);
        for (const Slot& sl : t_.slots) selectionFlags_.push_back(sl.selected);
    }

    LayoutReport run() {
        // Keyed by the place text that where() gives, so two buttons are compared as neighbours
        // only if it names them alike. The map's order also keeps the findings in the same order
        // from run to run.
        std::map<std::string, std::vector<int>> buttonsByPlace;
        std::vector<int> band;
        for (int n = 0; n < static_cast<int>(s_.nodes.size()); ++n) {
            const SceneNode& node = s_.nodes[static_cast<std::size_t>(n)];
            if (const json* b = node.component("Button")) {
                ++report_.controls;
                std::string place = where(n);
                buttonsByPlace[place].push_back(n);
                if (std::min(node.w, node.h) < kMinControlSide)
                    add("control size", place,
                        node.name + " is " + number(node.w) + " x " + number(node.h) + ", smaller side under " +
                            number(kMinControlSide));
                std::string binding = bindingOf(*b);
                // `rfind` with position 0 matches only at the start of the binding. Buttons bound
                // this way but lying inside a panel are left out of the band, which is measured as
                // one strip outside the panels.
                bool inventory = binding.rfind("ItemWaku.ITEM", 0) == 0 || binding.rfind("MoveAboutItems.OpenItem", 0) == 0;
                if (inventory && !inPanels(n)) band.push_back(n);
            }
            if (const json* l = node.component("Label")) checkLabel(n, *l);
            if (const json* tl = node.component("TextLocalizer"))
                for (const char* key : {"JapaneseFontSize", "koreanFontSize"})
                    if (tl->contains(key) && tl->at(key).get<int>() > 0 && tl->at(key).get<int>() < kMinFontSize)
                        add("font size", where(n),
                            node.name + " " + key + " " + std::to_string(tl->at(key).get<int>()) + " under " +
                                std::to_string(kMinFontSize));
        }
        checkOverlaps(buttonsByPlace);
        checkCovered(buttonsByPlace);
        checkBanners(band);
        return std::move(report_);
    }

private:
    void add(const char* rule, const std::string& place, std::string message) {
        report_.findings.push_back({rule, place, std::move(message)});
    }

    int topAncestor(int n) const {
        while (s_.nodes[static_cast<std::size_t>(n)].parent >= 0) n = s_.nodes[static_cast<std::size_t>(n)].parent;
        return n;
    }

    std::string where(int n) const {
        Placed p;
        if (roomPanel_ >= 0 && s_.isUnder(n, roomPanel_)) {
            // Views lie side by side to the right and count from 1. With a spacing of 1000, a node
            // 2100 right of the panel's centre gives round(2.1) + 1, view 3; the rounding lets a
            // node sit up to half a spacing off its view's middle.
            p.view = static_cast<int>(std::lround((s_.canvasX(n) - s_.canvasX(roomPanel_)) / t_.viewSpacing)) + 1;
            return m_.where(p);
        }
        if (itemPanel_ >= 0 && s_.isUnder(n, itemPanel_)) {
            // Pages run to the left, hence the minus sign, and the panel's own centre is page 0: a
            // node two spacings to the left is on page 2.
            p.page = static_cast<int>(std::lround(-(s_.canvasX(n) - s_.canvasX(itemPanel_)) / t_.pageSpacing));
            return m_.where(p);
        }
        return s_.nodes[static_cast<std::size_t>(topAncestor(n))].name;
    }

    // The node's box on the canvas while its view, page or window is the one shown.
    Box shownBox(int n) const {
        const SceneNode& node = s_.nodes[static_cast<std::size_t>(n)];
        float x = s_.canvasX(n), y = s_.canvasY(n);
        if (roomPanel_ >= 0 && s_.isUnder(n, roomPanel_)) {
            float rel = x - s_.canvasX(roomPanel_);
            // Takes away the panel's own x and the whole spacings, leaving the offset within the
            // view. With the panel at 0 and a spacing of 1000, a node at 2100 comes to 100, so
            // nodes of one view keep their distances and can be compared with the bars.
            x -= s_.nodes[static_cast<std::size_t>(roomPanel_)].x + std::round(rel / t_.viewSpacing) * t_.viewSpacing;
        } else if (itemPanel_ >= 0 && s_.isUnder(n, itemPanel_)) {
            float rel = x - s_.canvasX(itemPanel_);
            x -= s_.nodes[static_cast<std::size_t>(itemPanel_)].x + std::round(rel / t_.pageSpacing) * t_.pageSpacing;
        } else {
            // A window rests off the canvas; it is seen slid to the middle.
            int top = topAncestor(n);
            x -= s_.nodes[static_cast<std::size_t>(top)].x;
        }
        // A node's position is its centre, so half the size goes to each side. Only x was shifted
        // above; y is the same open or closed.
        return Box{x - node.w / 2, x + node.w / 2, y - node.h / 2, y + node.h / 2};
    }

    bool inPanels(int n) const {
        return (roomPanel_ >= 0 && s_.isUnder(n, roomPanel_)) || (itemPanel_ >= 0 && s_.isUnder(n, itemPanel_));
    }

    // A control as big as the whole room area lies behind the rest to answer taps on nothing.
    bool backdrop(int n) const {
        if (roomPanel_ < 0) return false;
        const SceneNode& area = s_.nodes[static_cast<std::size_t>(roomPanel_)];
        const SceneNode& node = s_.nodes[static_cast<std::size_t>(n)];
        // Both sides must reach the room area's. Such a control is left out of the overlap check,
        // where it would otherwise be reported against nearly everything in its view.
        return node.w >= area.w && node.h >= area.h;
    }

    // The ways a node can be shown, each a condition that then holds on the way up to the root;
    // none for a node under an object the scene file leaves inactive and nothing shows.
    std::vector<FlagCondition> waysShown(int n) const {
        // Starts with one way that asks for nothing, not with an empty list: the lists are
        // multiplied below, and an empty one would stay empty, which means never shown.
        std::vector<FlagCondition> ways{FlagCondition{}};
        for (int a = n; a >= 0; a = s_.nodes[static_cast<std::size_t>(a)].parent) {
            // An entry in `shownWhile` outranks the active mark of the scene file, so an object
            // that starts inactive but can be shown by a flag still has ways. Without an entry,
            // one inactive ancestor is enough to rule the node out.
            auto it = m_.shownWhile.find(a);
            if (it == m_.shownWhile.end()) {
                if (!s_.nodes[static_cast<std::size_t>(a)].active) return {};
                continue;
            }
            // Every group must hold, through any one of its alternatives, so each way so far is
            // joined with each alternative: two ways and a group of three give six.
            for (const std::vector<FlagCondition>& anyOf : it->second) {
                std::vector<FlagCondition> next;
                for (const FlagCondition& way : ways)
                    for (const FlagCondition& alt : anyOf) {
                        FlagCondition both = way;
                        both.set.insert(both.set.end(), alt.set.begin(), alt.set.end());
                        both.clear.insert(both.clear.end(), alt.clear.begin(), alt.clear.end());
                        // A lock opened since the room loaded counts as one more flag past the 256.
                        if (alt.lock >= 0) (alt.lockOpened ? both.set : both.clear).push_back(kLockOpened + alt.lock);
                        next.push_back(std::move(both));
                    }
                ways = std::move(next);
            }
        }
        return ways;
    }

    // Flag numbers end at 255, so lock 2 becomes 258 and cannot be mistaken for a flag.
    static constexpr int kLockOpened = 256;

    // Whether two ways can hold at once: no flag set in one and clear in the other, and not two
    // different items selected.
    bool compatible(const FlagCondition& a, const FlagCondition& b) const {
        auto has = [](const std::vector<int>& list, int f) { return std::find(list.begin(), list.end(), f) != list.end(); };
        for (int f : a.set)
            if (has(b.clear, f)) return false;
        for (int f : b.set)
            if (has(a.clear, f)) return false;
        // 0 means that the way names no selected item, and such a way fits with any selection. Two
        // ways that name different selection flags are ruled out here even though neither asks for
        // the other's flag to be clear.
        int sa = 0, sb = 0;
        for (int f : selectionFlags_) {
            if (has(a.set, f)) sa = f;
            if (has(b.set, f)) sb = f;
        }
        return sa == 0 || sb == 0 || sa == sb;
    }

    // Whether some state shows both. Controls the scene never shows are still compared, in case
    // something outside the room's tables shows them.
    bool shownTogether(int a, int b) const {
        // One compatible pair is enough. A true answer means that the flags do not rule the two
        // out together, not that play ever reaches such a state.
        std::vector<FlagCondition> wa = waysShown(a), wb = waysShown(b);
        if (wa.empty() || wb.empty()) return true;
        for (const FlagCondition& x : wa)
            for (const FlagCondition& y : wb)
                if (compatible(x, y)) return true;
        return false;
    }

    void checkOverlaps(const std::map<std::string, std::vector<int>>& byPlace) {
        // The bars outside the panels are on screen together with every view and page.
        std::vector<int> bars;
        // A window resting off the canvas has a top object whose x is not 0, which keeps its
        // buttons out of the bars; they are compared only within their own place.
        for (const auto& [place, list] : byPlace)
            for (int n : list)
                if (!inPanels(n) && s_.nodes[static_cast<std::size_t>(topAncestor(n))].x == 0) bars.push_back(n);
        for (const auto& [place, list] : byPlace) {
            bool panel = !list.empty() && inPanels(list.front());
            // `all` starts with a copy of `list`, so index i means the same control in both, and
            // starting j at i + 1 takes each pair once and never a control with itself. The bars
            // are added for panel places only; among themselves they are compared under their own
            // place.
            std::vector<int> all = list;
            if (panel) all.insert(all.end(), bars.begin(), bars.end());
            for (std::size_t i = 0; i < list.size(); ++i)
                for (std::size_t j = i + 1; j < all.size(); ++j)
                    if (!backdrop(list[i]) && !backdrop(all[j]) && shownTogether(list[i], all[j]) &&
                        shownBox(list[i]).overlaps(shownBox(all[j])))
                        add("overlap", place,
                            s_.nodes[static_cast<std::size_t>(list[i])].name + " overlaps " +
                                s_.nodes[static_cast<std::size_t>(all[j])].name);
        }
    }

    // Whether taps on the node stop there: a picture that takes taps, or a control.
    bool takesTaps(int n) const {
        // A picture counts as drawn and taking taps unless the scene file says otherwise. An
        // undrawn picture does not stop a tap by itself, but a control on the same object still
        // does.
        const SceneNode& node = s_.nodes[static_cast<std::size_t>(n)];
        for (const json& c : node.components) {
            std::string type = c.value("type", "");
            if (type == "Picture" && c.value("taps", true) && c.value("drawn", true)) return true;
            if (type == "Button" || type == "Slider" || type == "Dropdown") return true;
        }
        return false;
    }

    // A tap goes to the topmost object that takes taps: a control wholly under a later one shown
    // with it never gets one.
    void checkCovered(const std::map<std::string, std::vector<int>>& byPlace) {
        // `drawOrder` lists nodes by position; `rank` turns this round to give each node its
        // position, and a higher rank lies on top.
        std::vector<int> order = s_.drawOrder();
        std::vector<int> rank(s_.nodes.size(), 0);
        for (std::size_t i = 0; i < order.size(); ++i) rank[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
        std::map<std::string, std::vector<int>> catchers;
        // Nodes with no way to be shown are left out here, since shownTogether() would treat them
        // as possibly on screen and report them as covering controls.
        for (int n : order)
            if (takesTaps(n) && !waysShown(n).empty()) catchers[where(n)].push_back(n);
        for (const auto& [place, list] : byPlace) {
            for (int b : list) {
                Box box = shownBox(b);
                // Indexing adds an empty list for a place without catchers, so the pointer is
                // never null. Entries of a std::map do not move, so the pointers collected here
                // stay valid.
                std::vector<const std::vector<int>*> over{&catchers[place]};
                for (const auto& [otherPlace, others] : catchers)
                    if (inPanels(b) && !others.empty() && !inPanels(others.front()) &&
                        s_.nodes[static_cast<std::size_t>(topAncestor(others.front()))].x == 0)
                        over.push_back(&others);
                for (const std::vector<int>* candidates : over)
                    for (int c : *candidates) {
                        // An equal rank is the control itself and a lower one lies beneath it;
                        // neither can take its taps.
                        if (rank[static_cast<std::size_t>(c)] <= rank[static_cast<std::size_t>(b)] || !shownTogether(b, c))
                            continue;
                        Box cb = shownBox(c);
                        // Equal edges count as covered, so a node of exactly the same box is
                        // reported. One node has to cover the control alone, and each that does
                        // adds its own finding.
                        if (cb.l <= box.l && cb.r >= box.r && cb.b <= box.b && cb.t >= box.t)
                            add("covered", place,
                                s_.nodes[static_cast<std::size_t>(b)].name + " lies wholly under " +
                                    s_.nodes[static_cast<std::size_t>(c)].name + ", which takes its taps");
                    }
            }
        }
    }

    // Joins the boxes of all the inventory buttons into one and tests that, so a banner reaching
    // into a gap between two buttons is reported as well. The early return is needed because the
    // join starts from the first button.
    void checkBanners(const std::vector<int>& band) {
        if (band.empty()) return;
        Box b = shownBox(band.front());
        for (int n : band) {
            Box o = shownBox(n);
            b = Box{std::min(b.l, o.l), std::max(b.r, o.r), std::min(b.b, o.b), std::max(b.t, o.t)};
        }
        for (const Rect& r : t_.banners) {
            Box banner{r.cx - r.w / 2, r.cx + r.w / 2, r.cy - r.h / 2, r.cy + r.h / 2};
            if (b.overlaps(banner))
                add("banner", "inventory",
                    "the inventory band (y " + number(b.b) + " to " + number(b.t) + ") runs into the banner at y " +
                        number(banner.b) + " to " + number(banner.t));
        }
    }

    // The colour a picture shows where it is a plain tinted sheet; false for drawn art.
    static bool sheetColour(const json& picture, float out[3]) {
        // `out` is written only when the result is true. A plain sheet without a tint stays white,
        // and only the first three entries of a tint are read.
        if (picture.value("picture", "") != "plain_white") return false;
        out[0] = out[1] = out[2] = 1;
        if (auto tint = picture.find("tint"); tint != picture.end())
            for (int i = 0; i < 3; ++i) out[i] = tint->at(static_cast<std::size_t>(i)).get<float>();
        return true;
    }

    void checkLabel(int n, const json& label) {
        ++report_.labels;
        const SceneNode& node = s_.nodes[static_cast<std::size_t>(n)];
        int size = label.value("fontSize", 40);
        std::string words = label.contains("text") && label["text"].is_string() ? label["text"].get<std::string>() : "";
        std::string place = where(n);
        // Comes before the test for empty words, so a label that starts without text still has its
        // size checked. Such a label is then left out of the contrast check and not counted as
        // unknown.
        if (size < kMinFontSize)
            add("font size", place, node.name + " \"" + words + "\" at " + std::to_string(size) + " under " +
                                        std::to_string(kMinFontSize));
        if (words.empty()) return;
        float ink[3] = {0, 0, 0};
        if (auto c = label.find("color"); c != label.end())
            for (int i = 0; i < 3; ++i) ink[i] = c->at(static_cast<std::size_t>(i)).get<float>();
        // The picture behind: the label's own object first, then its parents.
        for (int a = n; a >= 0; a = s_.nodes[static_cast<std::size_t>(a)].parent) {
            const json* picture = s_.nodes[static_cast<std::size_t>(a)].component("Picture");
            if (!picture) continue;
            float back[3];
            if (!sheetColour(*picture, back)) {
                ++report_.contrastUnknown;
                return;
            }
            double ratio = contrastRatio(ink, back);
            if (ratio < kMinContrast)
                add("contrast", place,
                    node.name + " \"" + words + "\" " + number(ratio) + ":1 against " +
                        s_.nodes[static_cast<std::size_t>(a)].name);
            return;
        }
        // Reached only when no object up to the root has a picture.
        ++report_.contrastUnknown;
    }

    const RoomModel& m_;
    const SceneFiles& s_;
    const Tables& t_;
    int roomPanel_ = -1, itemPanel_ = -1;
    std::vector<int> selectionFlags_;
    LayoutReport report_;
};

}  // namespace

// The order of the two colours does not matter, as the lighter is always divided by the darker.
// Equal colours give 1, and black on white gives 1.05 / 0.05, which is 21.
double contrastRatio(const float a[3], const float b[3]) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

LayoutReport checkLayout(const RoomModel& model) { return Lint(model).run(); }

}  // namespace roomcheck
