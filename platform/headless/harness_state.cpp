// The harness's expectations and `dump`: what a script can read of the running game.
#include <cmath>
#include <set>

#include "platform/core/builtin.h"
#include "platform/core/scene_object.h"
#include "platform/headless/harness.h"
#include "platform/headless/harness_words.h"
#include "platform/headless/headless_ads.h"

namespace engine {

using namespace harness_words;

namespace {

// Only "1" counts as true. The index is not checked, so the line must already have the shape its
// table row gives.
bool boolWord(const std::vector<std::string>& w, std::size_t i) { return w[i] == "1"; }
// The slack is inclusive and applies both ways: with 0.01, 5.005 is near 5 and 5.02 is not.
bool near(double a, double b, double slack) { return std::fabs(a - b) <= slack; }

}  // namespace

// As in the other expectations, an empty result means the check passed, and a string is the
// failure message, worded as what was found.
Harness::Outcome Harness::expectScene(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    World& world = runtime_->world();
    if (world.sceneName() == w[2]) return std::nullopt;
    return "scene is " + world.sceneName();
}

Harness::Outcome Harness::expectComponent(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    World& world = runtime_->world();
    const TypeInfo* type = runtime_->registry().find(w[2]);
    // A type name the registry doesn't know counts as not present, so `expect component NAME 0`
    // passes for it as well.
    bool has = type && world.findByType(*type);
    if (has == boolWord(w, 3)) return std::nullopt;
    return has ? "an active " + w[2] + " exists" : "no active component of type " + w[2];
}

Harness::Outcome Harness::expectExists(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    Named n = resolve(w[2]);
    bool live = n.object != nullptr;
    if (live == boolWord(w, 3)) return std::nullopt;
    // When the object is missing, the reason comes from `resolve`, which tells the script writer
    // more than a plain "does not exist".
    return live ? std::string("it names a live object") : n.error;
}

// The flag set of `consent` (or the progress flags), or the reason there is none.
std::optional<std::vector<bool>> Harness::flagSet(bool consent, std::string& error) {
    auto flags = consent ? probe_.consentFlags() : probe_.progressFlags();
    if (!flags) error = consent ? "no consent flags (no GdManager)" : "no progress flags (no FlagManager)";
    return flags;
}

// Shared by `expect flag` and `expect consent`. Without a flag set the check fails even when 0 is
// expected, so a missing manager can't pass for a cleared flag.
Harness::Outcome Harness::oneFlag(const ScriptLine& l, bool consent) {
    const std::vector<std::string>& w = l.words;
    std::string error;
    auto flags = flagSet(consent, error);
    if (!flags) return error;
    long long n = wordInt(w[2]);
    // Flags count from 0, so a set of 10 accepts 0 to 9. The test is made on the signed number,
    // before the cast that would turn -1 into a huge index.
    if (n < 0 || n >= static_cast<long long>(flags->size())) return "no flag " + w[2];
    bool value = (*flags)[static_cast<std::size_t>(n)];
    if (value == boolWord(w, 3)) return std::nullopt;
    return "flag " + w[2] + " is " + (value ? "1" : "0");
}

Harness::Outcome Harness::expectFlag(const ScriptLine& l) { return oneFlag(l, false); }
Harness::Outcome Harness::expectConsent(const ScriptLine& l) { return oneFlag(l, true); }

Harness::Outcome Harness::expectFlagList(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    std::string error;
    auto flags = flagSet(false, error);
    if (!flags) return error;
    // Both sides are sets, so order and repeats in the script don't matter: `3 1 1` equals flags 1
    // and 3. The match must be exact, and one extra flag set in the game fails it.
    std::set<long long> wanted, set;
    // With `none` the wanted set stays empty, which matches only when no flag is set.
    if (w[2] != "none")
        for (std::size_t i = 2; i < w.size(); ++i) wanted.insert(wordInt(w[i]));
    for (std::size_t i = 0; i < flags->size(); ++i)
        if ((*flags)[i]) set.insert(static_cast<long long>(i));
    if (set == wanted) return std::nullopt;
    std::string seen;
    for (long long n : set) {
        if (!seen.empty()) seen += ' ';
        seen += std::to_string(n);
    }
    return "flags set: " + (seen.empty() ? std::string("none") : seen);
}

Harness::Outcome Harness::expectPref(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    PrefStore& prefs = runtime_->prefs();
    bool has = prefs.has(w[2]);
    // Absence is a case of its own: a stored 0 is not `absent`, and an absent key doesn't satisfy
    // an expected 0.
    if (w[3] == "absent") {
        if (!has) return std::nullopt;
        return w[2] + " holds " + std::to_string(prefs.getInt(w[2]));
    }
    if (has && prefs.getInt(w[2]) == wordInt(w[3])) return std::nullopt;
    return has ? w[2] + " holds " + std::to_string(prefs.getInt(w[2])) : w[2] + " is absent";
}

// Compares a panel's local position with the expected x and with 0 for y and z, so a panel that
// has drifted off its row fails even if x is right.
Harness::Outcome Harness::panelAt(bool rooms, double x) {
    const RoomLayout& room = probe_.layout;
    Named n;
    // Success here also guarantees that `n.object` is set and that the spacing used below is not
    // 0, so the pointer use and the divisions need no checks of their own.
    if (!panelX(rooms, n)) return n.error;
    Vec3 p = n.object->localPosition();
    if (near(p.x, x, kPositionSlack) && near(p.y, 0, kPositionSlack) && near(p.z, 0, kPositionSlack))
        return std::nullopt;
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal prepended to a temporary.
    std::string place = std::string("(").append(num(p.x)).append(", ").append(num(p.y));
    place.append(", ").append(num(p.z)).append(")");
    // Reverses the sum in `expectView`. With a spacing of 1000, x = -1000 prints as view 2, and a
    // panel caught halfway to the next, at -1500, prints as 2.5.
    if (rooms) return "view is " + num(-p.x / room.viewSpacing + 1) + ", panel at " + place;
    // Closed is tested first because it is a fixed x of its own and not a multiple of the page
    // spacing that the division could name.
    return p.x == room.pageClosedX ? "page closed" : "page is " + num(p.x / room.pageSpacing) + ", panel at " + place;
}

Harness::Outcome Harness::expectView(const ScriptLine& l) {
    // Views count from 1 and the panel moves left as they rise: with a spacing of 1000, view 1 is
    // at 0 and view 3 at -2000.
    return panelAt(true, -(wordInt(l.words[2]) - 1) * double(probe_.layout.viewSpacing));
}

Harness::Outcome Harness::expectPage(const ScriptLine& l) {
    const RoomLayout& room = probe_.layout;
    // Pages sit at positive multiples of the spacing, without the shift by one that views have:
    // with 1000, page 2 is at 2000. `closed` must be handled before the word is read as a number.
    return panelAt(false, l.words[2] == "closed" ? room.pageClosedX : wordInt(l.words[2]) * double(room.pageSpacing));
}

// The panel's x, or nothing with the reason in `n` (no such panel, or the game gave no layout).
std::optional<float> Harness::panelX(bool rooms, Named& n) {
    const RoomLayout& room = probe_.layout;
    const std::string& panel = rooms ? room.roomPanel : room.itemPanel;
    // Callers divide by this spacing, so a spacing of 0 is turned away here together with an
    // unnamed panel.
    if (panel.empty() || (rooms ? room.viewSpacing : room.pageSpacing) == 0) {
        n.error = "the game gave no room layout";
        return std::nullopt;
    }
    // This replaces the whole of `n`, so on failure the caller finds the reason from `resolve` in
    // it.
    n = resolve(panel);
    if (!n.object) return std::nullopt;
    return n.object->localPosition().x;
}

Harness::Outcome Harness::expectActive(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    Named n = resolve(w[2]);
    if (!n.object) return n.error;
    // Tests the object's own switch, whereas `dump` goes by `activeInHierarchy`; the two can
    // differ for an object under an inactive parent.
    if (n.object->activeSelf() == boolWord(w, 3)) return std::nullopt;
    return std::string("active is ") + (n.object->activeSelf() ? "1" : "0");
}

Harness::Outcome Harness::expectX(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    Named n = resolve(w[2]);
    if (!n.object) return n.error;
    if (near(n.object->localPosition().x, wordNumber(w[3]), kPositionSlack)) return std::nullopt;
    // `num` prints six significant digits, so for large values the message is rounded: 12345.67
    // appears as 12345.7.
    return "x is " + num(n.object->localPosition().x);
}

Harness::Outcome Harness::expectPos(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    Named n = resolve(w[2]);
    if (!n.object) return n.error;
    Vec3 p = n.object->localPosition();
    // Each axis has its own slack of 0.01; the distance between the two points is not measured.
    if (near(p.x, wordNumber(w[3]), kPositionSlack) && near(p.y, wordNumber(w[4]), kPositionSlack) &&
        near(p.z, wordNumber(w[5]), kPositionSlack))
        return std::nullopt;
    return "pos is " + num(p.x) + " " + num(p.y) + " " + num(p.z);
}

Harness::Outcome Harness::expectRotation(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    Named n = resolve(w[2]);
    if (!n.object) return n.error;
    if (near(n.object->rotationZ(), wordNumber(w[3]), kPositionSlack)) return std::nullopt;
    return "rotation is " + num(n.object->rotationZ());
}

Harness::Outcome Harness::expectDrawn(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    Named n = resolve(w[2]);
    if (!n.object) return n.error;
    auto* picture = componentOn<Picture>(n.object);
    // An object without a picture fails whichever value is expected, so `drawn 0` can't pass by
    // naming the wrong object.
    if (!picture) return w[2] + " has no picture control";
    if (picture->drawn() == boolWord(w, 3)) return std::nullopt;
    return std::string("drawn is ") + (picture->drawn() ? "1" : "0");
}

// Checks a picture against a field of a live component, not against a file name: `expect shows
// OBJECT TYPE.FIELD[2]` reads entry 2 of that field now and compares it with what the object
// shows.
Harness::Outcome Harness::expectShows(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    Named n = resolve(w[2]);
    if (!n.object) return n.error;
    auto* picture = componentOn<Picture>(n.object);
    if (!picture) return w[2] + " has no picture control";
    auto path = splitFieldPath(w[3]);
    if (!path) return w[3] + " is not TYPE.FIELD[I]";
    std::string error;
    Component* c = activeComponent(path->type, error);
    if (!c) return error;
    const FieldInfo* f = c->type().field(path->field);
    if (!f) return path->type + " has no field " + path->field;
    // The field is read on the component found above, so the answer follows the game's current
    // data. Nothing comes back when the field, at this index, names no picture.
    std::optional<PictureId> wanted = f->pictureAt(*c, path->index);
    if (!wanted) return w[3] + " names no picture";
    if (picture->picture() == *wanted) return std::nullopt;
    return "shows " + (picture->picture() ? picture->picture().name : std::string("no picture")) + ", not " +
           wanted->name;
}

Harness::Outcome Harness::expectLabel(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    Named n = resolve(w[2]);
    if (!n.object) return n.error;
    auto* label = componentOn<Label>(n.object);
    if (!label) return w[2] + " has no label";
    // Takes the rest of the line instead of one word, so the expected text may contain spaces. The
    // comparison is exact, including case.
    if (label->text() == l.restAfter(3)) return std::nullopt;
    return "label is \"" + label->text() + "\"";
}

Harness::Outcome Harness::expectFontSize(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    Named n = resolve(w[2]);
    if (!n.object) return n.error;
    auto* label = componentOn<Label>(n.object);
    if (!label) return w[2] + " has no label";
    if (label->fontSize() == wordInt(w[3])) return std::nullopt;
    return "font size is " + std::to_string(label->fontSize());
}

Harness::Outcome Harness::expectSlider(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    Named n = resolve(w[2]);
    if (!n.object) return n.error;
    auto* slider = componentOn<Slider>(n.object);
    if (!slider) return w[2] + " has no slider";
    // Tighter than the slack for positions: with 0.5 expected, 0.5005 passes and 0.505 fails.
    if (near(slider->value(), wordNumber(w[3]), 0.001)) return std::nullopt;
    return "slider is " + num(slider->value());
}

// Gives the music player of the active component of this type. A null result comes with the reason
// in `error`, so callers return that text as their failure.
SoundPlayer* Harness::musicPlayerOf(const std::string& typeName, std::string& error) {
    Component* c = activeComponent(typeName, error);
    if (!c) return nullptr;
    SoundPlayer* player = c->musicPlayer();
    if (!player) error = typeName + " has no music player";
    return player;
}

Harness::Outcome Harness::expectVolume(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    std::string error;
    SoundPlayer* player = musicPlayerOf(w[2], error);
    if (!player) return error;
    if (near(player->playerVolume(), wordNumber(w[3]), 0.001)) return std::nullopt;
    return "volume is " + num(player->playerVolume());
}

Harness::Outcome Harness::expectPlaying(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    std::string error;
    SoundPlayer* player = musicPlayerOf(w[2], error);
    if (!player) return error;
    // The player must exist for either answer, so `playing 0` means a silent player and never a
    // missing one.
    if (player->playing() == boolWord(w, 3)) return std::nullopt;
    return std::string("playing is ") + (player->playing() ? "1" : "0");
}

Harness::Outcome Harness::expectSounds(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    std::vector<int> wanted;
    if (w[2] != "none")
        for (std::size_t i = 2; i < w.size(); ++i) wanted.push_back(static_cast<int>(wordInt(w[i])));
    // Takes the list, so the next check sees only sounds played after this one, whether this check
    // passed or not. The `clear` is needed because a moved-from vector has no promised content.
    std::vector<int> seen = std::move(platform_.sounds);
    platform_.sounds.clear();
    // Order and repeats count here, unlike for flags: `4 4` needs sound 4 played exactly twice and
    // nothing else.
    if (seen == wanted) return std::nullopt;
    std::string s;
    for (int n : seen) {
        if (!s.empty()) s += ' ';
        s += std::to_string(n);
    }
    return "sounds: " + (s.empty() ? std::string("none") : s);
}

Harness::Outcome Harness::expectFade(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    const auto& items = runtime_->overlay().items();
    // `none` asks for an empty overlay, so an item drawn with alpha 0 still fails it. Otherwise
    // the alpha of the last overlay item is compared.
    if (w[2] == "none") {
        if (items.empty()) return std::nullopt;
        return "fade drawn at " + num(items.back().tint.a);
    }
    if (items.empty()) return std::string("no fade drawn");
    if (near(items.back().tint.a, wordNumber(w[2]), 0.001)) return std::nullopt;
    return "fade drawn at " + num(items.back().tint.a);
}

// The script gives the name of a setting, not the address itself, so scripts hold no addresses.
Harness::Outcome Harness::expectUrl(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    // Emptied before the other checks, so even a failure over a missing setting uses up the
    // addresses seen so far.
    std::vector<std::string> seen = std::move(platform_.urls);
    platform_.urls.clear();
    if (w[2] == "none") {
        if (seen.empty()) return std::nullopt;
        return "opened " + seen.front() + (seen.size() > 1 ? " and " + std::to_string(seen.size() - 1) + " more" : "");
    }
    if (!runtime_->settings().has(w[2])) return "no setting " + w[2];
    const std::string& address = runtime_->settings().get(w[2]);
    // Exactly one opening is required; the right address opened twice fails and both are listed.
    if (seen.size() == 1 && seen[0] == address) return std::nullopt;
    if (seen.empty()) return std::string("no address opened");
    std::string s;
    for (auto& u : seen) s += (s.empty() ? "" : ", ") + u;
    return "opened " + s;
}

Harness::Outcome Harness::expectLog(const ScriptLine& l) {
    std::string text = l.restAfter(2);
    // One matching line is enough, but all lines are used up with it, so a second `expect log`
    // sees only what was written after the first.
    std::vector<std::string> seen = std::move(platform_.logs);
    platform_.logs.clear();
    for (auto& line : seen)
        if (line == text) return std::nullopt;
    if (seen.empty()) return std::string("no error line written");
    return "error lines: " + seen.front() + (seen.size() > 1 ? " (and " + std::to_string(seen.size() - 1) + " more)" : "");
}

Harness::Outcome Harness::expectQuit(const ScriptLine& l) {
    if (platform_.quit == boolWord(l.words, 2)) return std::nullopt;
    return std::string("quit is ") + (platform_.quit ? "1" : "0");
}

Harness::Outcome Harness::expectFullscreen(const ScriptLine& l) {
    if (platform_.fullScreenOn == boolWord(l.words, 2)) return std::nullopt;
    return std::string("fullscreen is ") + (platform_.fullScreenOn ? "1" : "0");
}

Harness::Outcome Harness::expectBound(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    World& world = runtime_->world();
    bool bound = false;
    // Looks for the text of the binding on buttons, sliders and dropdowns, whether or not the
    // control is active. A new kind of control must be added to this chain, or its bindings stay
    // unseen.
    world.forEachObject([&](SceneObject& o) {
        for (auto& c : o.components()) {
            const Binding* b = nullptr;
            if (auto* button = dynamic_cast<Button*>(c.get())) b = &button->onTap;
            else if (auto* slider = dynamic_cast<Slider*>(c.get())) b = &slider->onChange;
            else if (auto* dropdown = dynamic_cast<Dropdown*>(c.get())) b = &dropdown->onChange;
            if (b && b->text == w[2]) bound = true;
        }
    });
    if (bound == boolWord(w, 3)) return std::nullopt;
    return bound ? "a control is bound to " + w[2] : "no control is bound to " + w[2];
}


// Prints for a reader and judges nothing: missing flags or a missing layout shorten the output
// instead of failing.
void Harness::dump(std::ostream& out) {
    World& world = runtime_->world();
    out << "scene " << world.sceneName() << "  t=" << world.timeSinceStart() << "\n";
    // Tells a flag set that doesn't exist, marked "(none)", from one with no flag set, which
    // prints the title alone.
    auto list = [&](const char* title, const std::optional<std::vector<bool>>& flags) {
        out << title;
        if (!flags) {
            out << " (none)\n";
            return;
        }
        for (std::size_t i = 0; i < flags->size(); ++i)
            if ((*flags)[i]) out << " " << i;
        out << "\n";
    };
    list("flags", probe_.progressFlags());
    list("consent", probe_.consentFlags());
    const RoomLayout& room = probe_.layout;
    Named n;
    // Uses the same sum as `panelAt`, so the printed number can go straight into `expect view`.
    // The line is left out when there is no panel, and `n` is reused since its error is not
    // wanted.
    if (std::optional<float> x = panelX(true, n)) out << "view " << num(-*x / room.viewSpacing + 1) << "\n";
    if (std::optional<float> x = panelX(false, n))
        out << "page " << (*x == room.pageClosedX ? std::string("closed") : num(*x / room.pageSpacing)) << "\n";
    // Objects in view only: the room holds hundreds that are active but off screen.
    out << "active in view:";
    world.forEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy() && !o.removing() && visibleOnCanvas(o)) out << " " << o.name();
    });
    out << "\n";
}

}  // namespace engine
