#include "tools/roomcheck/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace roomcheck {
namespace {

using nlohmann::json;

double linear(float c) { return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double luminance(const float c[3]) { return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]); }

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

struct Box {
    float l, r, b, t;
    bool overlaps(const Box& o) const { return std::min(r, o.r) > std::max(l, o.l) && std::min(t, o.t) > std::max(b, o.b); }
};

class Lint {
public:
    explicit Lint(const RoomModel& m) : m_(m), s_(m.scene), t_(m.tables) {
        roomPanel_ = s_.find(t_.roomPanel);
        itemPanel_ = s_.find(t_.itemPanel);
        for (const Control& c : m_.controls) controlOf_[c.node] = &c;
        for (const Slot& sl : t_.slots) selectionFlags_.push_back(sl.selected);
        readStateRows();
    }

    LayoutReport run() {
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
            p.view = static_cast<int>(std::lround((s_.canvasX(n) - s_.canvasX(roomPanel_)) / t_.viewSpacing)) + 1;
            return m_.where(p);
        }
        if (itemPanel_ >= 0 && s_.isUnder(n, itemPanel_)) {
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
            x -= s_.nodes[static_cast<std::size_t>(roomPanel_)].x + std::round(rel / t_.viewSpacing) * t_.viewSpacing;
        } else if (itemPanel_ >= 0 && s_.isUnder(n, itemPanel_)) {
            float rel = x - s_.canvasX(itemPanel_);
            x -= s_.nodes[static_cast<std::size_t>(itemPanel_)].x + std::round(rel / t_.pageSpacing) * t_.pageSpacing;
        } else {
            // A window rests off the canvas; it is seen slid to the middle.
            int top = topAncestor(n);
            x -= s_.nodes[static_cast<std::size_t>(top)].x;
        }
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
        return node.w >= area.w && node.h >= area.h;
    }

    // The item selected for a control to show (its slot's frame), or 0.
    int selectionShown(int n) const {
        auto it = controlOf_.find(n);
        if (it == controlOf_.end()) return 0;
        for (const Gate& g : it->second->gates)
            if (g.kind == Gate::ShownWhile)
                for (std::size_t i = 0; i < selectionFlags_.size(); ++i)
                    if (g.flag == selectionFlags_[i]) return static_cast<int>(i) + 1;
        return 0;
    }

    // The objects the room shows in some states only (RoomStates rows): each row's needs, as
    // "flag N" or "lock TYPE" held or not; an object shows while any of its rows holds.
    struct StateCondition {
        std::set<std::string> held, notHeld;
    };
    void readStateRows() {
        for (const SceneNode& node : s_.nodes) {
            const json* states = node.component("RoomStates");
            if (!states || !states->contains("rows")) continue;
            for (const json& row : states->at("rows")) {
                int n = s_.find(row.value("object", ""));
                if (n < 0) continue;
                StateCondition c;
                for (int f : row.value("set", std::vector<int>{})) c.held.insert("flag " + std::to_string(f));
                for (int f : row.value("clear", std::vector<int>{})) c.notHeld.insert("flag " + std::to_string(f));
                if (row.contains("lock"))
                    (row.value("opened", true) ? c.held : c.notHeld).insert("lock " + row.value("lock", ""));
                stateOf_[n].push_back(std::move(c));
            }
        }
    }
    static bool contradict(const StateCondition& a, const StateCondition& b) {
        for (const std::string& need : a.held)
            if (b.notHeld.count(need)) return true;
        for (const std::string& need : a.notHeld)
            if (b.held.count(need)) return true;
        return false;
    }
    // No state shows both: every row of one contradicts every row of the other.
    bool exclusive(int a, int b) const {
        auto ia = stateOf_.find(a), ib = stateOf_.find(b);
        if (ia == stateOf_.end() || ib == stateOf_.end()) return false;
        for (const StateCondition& ra : ia->second)
            for (const StateCondition& rb : ib->second)
                if (!contradict(ra, rb)) return false;
        return true;
    }

    bool shownTogether(int a, int b) const {
        if (exclusive(a, b)) return false;
        int sa = selectionShown(a), sb = selectionShown(b);
        return sa == 0 || sb == 0 || sa == sb;
    }

    void checkOverlaps(const std::map<std::string, std::vector<int>>& byPlace) {
        // The bars outside the panels are on screen together with every view and page.
        std::vector<int> bars;
        for (const auto& [place, list] : byPlace)
            for (int n : list)
                if (!inPanels(n) && s_.nodes[static_cast<std::size_t>(topAncestor(n))].x == 0) bars.push_back(n);
        for (const auto& [place, list] : byPlace) {
            bool panel = !list.empty() && inPanels(list.front());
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
        const SceneNode& node = s_.nodes[static_cast<std::size_t>(n)];
        for (const json& c : node.components) {
            std::string type = c.value("type", "");
            if (type == "Picture" && c.value("taps", true) && c.value("drawn", true)) return true;
            if (type == "Button" || type == "Slider" || type == "Dropdown") return true;
        }
        return false;
    }

    bool alwaysShown(int n) const {
        for (int a = n; a >= 0; a = s_.nodes[static_cast<std::size_t>(a)].parent)
            if (!s_.nodes[static_cast<std::size_t>(a)].active) return false;
        return true;
    }

    // A tap goes to the topmost object that takes taps: a control wholly under a later one never
    // gets one.
    void checkCovered(const std::map<std::string, std::vector<int>>& byPlace) {
        std::vector<int> order = s_.drawOrder();
        std::vector<int> rank(s_.nodes.size(), 0);
        for (std::size_t i = 0; i < order.size(); ++i) rank[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
        std::map<std::string, std::vector<int>> catchers;
        for (int n : order)
            if (takesTaps(n) && alwaysShown(n)) catchers[where(n)].push_back(n);
        for (const auto& [place, list] : byPlace) {
            for (int b : list) {
                Box box = shownBox(b);
                std::vector<const std::vector<int>*> over{&catchers[place]};
                for (const auto& [otherPlace, others] : catchers)
                    if (inPanels(b) && !others.empty() && !inPanels(others.front()) &&
                        s_.nodes[static_cast<std::size_t>(topAncestor(others.front()))].x == 0)
                        over.push_back(&others);
                for (const std::vector<int>* candidates : over)
                    for (int c : *candidates) {
                        if (rank[static_cast<std::size_t>(c)] <= rank[static_cast<std::size_t>(b)] || exclusive(b, c))
                            continue;
                        Box cb = shownBox(c);
                        if (cb.l <= box.l && cb.r >= box.r && cb.b <= box.b && cb.t >= box.t)
                            add("covered", place,
                                s_.nodes[static_cast<std::size_t>(b)].name + " lies wholly under " +
                                    s_.nodes[static_cast<std::size_t>(c)].name + ", which takes its taps");
                    }
            }
        }
    }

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
        ++report_.contrastUnknown;
    }

    const RoomModel& m_;
    const SceneFiles& s_;
    const Tables& t_;
    int roomPanel_ = -1, itemPanel_ = -1;
    std::map<int, const Control*> controlOf_;
    std::map<int, std::vector<StateCondition>> stateOf_;
    std::vector<int> selectionFlags_;
    LayoutReport report_;
};

}  // namespace

double contrastRatio(const float a[3], const float b[3]) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

LayoutReport checkLayout(const RoomModel& model) { return Lint(model).run(); }

}  // namespace roomcheck
