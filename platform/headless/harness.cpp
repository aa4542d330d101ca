#include "platform/headless/harness.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "platform/core/builtin.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scene_object.h"
#include "platform/headless/headless_ads.h"

namespace engine {
namespace {

constexpr double kPositionSlack = 0.01;

std::string num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

double wordNumber(const std::string& w) {
    double d = 0;
    parseNumber(w, d);
    return d;
}

long long wordInt(const std::string& w) {
    long long n = 0;
    parseInt(w, n);
    return n;
}

// "TYPE.FIELD" or "TYPE.FIELD[I]".
struct FieldPath {
    std::string type, field;
    std::optional<std::size_t> index;
};

std::optional<FieldPath> splitFieldPath(const std::string& name) {
    auto dot = name.find('.');
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    FieldPath p{name.substr(0, dot), name.substr(dot + 1), std::nullopt};
    auto bracket = p.field.find('[');
    if (bracket != std::string::npos) {
        if (p.field.back() != ']') return std::nullopt;
        long long i;
        if (!parseInt(p.field.substr(bracket + 1, p.field.size() - bracket - 2), i) || i < 0) return std::nullopt;
        p.index = static_cast<std::size_t>(i);
        p.field = p.field.substr(0, bracket);
    }
    return p;
}

template <class C>
C* componentOn(SceneObject* o) {
    return o ? o->get<C>() : nullptr;
}

}  // namespace

Harness::Harness(HarnessOptions options, Runtime::RegisterTypes registerTypes, GameProbe probe, ScreenshotFn screenshot)
    : options_(std::move(options)),
      registerTypes_(std::move(registerTypes)),
      probe_(std::move(probe)),
      screenshot_(std::move(screenshot)) {
    platform_.setTrace(options_.trace);
    ads_ = AdScript::install(*this);
}

Harness::~Harness() = default;

void Harness::frame(const FrameInput& input) {
    if (platform_.quit) return;  // the application has ended: nothing runs any more
    FrameInput in = input;
    AdScript::beforeFrame(*this, in);
    runtime_->frame(in);
}

Harness::Outcome Harness::ensureStarted() {
    if (runtime_->started()) return std::nullopt;
    platform_.fullScreenOn = platform_.android;
    try {
        runtime_->checkScenes();
        runtime_->start();
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

Component* Harness::activeComponent(const std::string& typeName, std::string& error) {
    const TypeInfo* type = runtime_->registry().find(typeName);
    if (!type) {
        error = "no component type " + typeName;
        return nullptr;
    }
    Component* c = runtime_->world().findByType(*type);
    if (!c) error = "no active component of type " + typeName;
    return c;
}

Harness::Named Harness::resolve(const std::string& name) {
    Named n;
    if (!name.empty() && name[0] == '@') {
        if (Component* c = activeComponent(name.substr(1), n.error)) n.object = &c->object();
        return n;
    }
    if (auto path = splitFieldPath(name); path && runtime_->registry().find(path->type)) {
        Component* c = activeComponent(path->type, n.error);
        if (!c) return n;
        const FieldInfo* f = c->type().field(path->field);
        if (!f) {
            n.error = path->type + " has no field " + path->field;
            return n;
        }
        n.object = f->objectAt(*c, path->index);
        if (!n.object) n.error = name + " refers to no object";
        return n;
    }
    std::vector<SceneObject*> found;
    runtime_->world().forEachObject([&](SceneObject& o) {
        if (o.name() == name && !o.removing()) found.push_back(&o);
    });
    if (found.size() > 1) {
        std::vector<SceneObject*> active;
        for (SceneObject* o : found)
            if (o->activeInHierarchy()) active.push_back(o);
        found = active.empty() ? found : active;
    }
    if (found.empty()) n.error = "no object named " + name;
    else if (found.size() > 1) n.error = "more than one object named " + name;
    else n.object = found[0];
    return n;
}

int Harness::run(std::ostream& out, std::ostream& err) {
    out_ = &out;
    std::ifstream in(options_.script, std::ios::binary);
    if (!in) {
        err << options_.script.string() << ": cannot read the script\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptLine> lines;
    try {
        lines = parseScript(text.str());
    } catch (const ScriptError& e) {
        err << options_.script.string() << ":" << e.line << ": " << e.what() << "\n";
        return 2;
    }
    try {
        runtime_ = std::make_unique<Runtime>(platform_, RuntimeOptions{options_.assets, options_.prefs}, registerTypes_);
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
    platform_.setClock([this] { return runtime_->world().timeSinceStart(); });
    int passed = 0, failed = 0;
    bool commandFailed = false;
    for (const ScriptLine& line : lines) {
        bool isExpectation = false;
        Outcome o;
        bool needsGame = !(line.words[0] == "set" || line.words[0] == "pref" || line.words[0] == "forget");
        if (needsGame && !runtime_->started()) {
            // A game that cannot start (a broken scene) ends the script here.
            if (Outcome failure = ensureStarted()) {
                err << "ERROR line " << line.number << ": " << line.text << ": " << *failure << "\n";
                commandFailed = true;
                break;
            }
        }
        if (line.words[0] == "expect") {
            o = expect(line, isExpectation);
        } else {
            o = command(line);
        }
        if (isExpectation) {
            if (o) {
                ++failed;
                out << "FAIL line " << line.number << ": " << line.text << ": " << *o << "\n";
            } else {
                ++passed;
            }
        } else if (o) {
            commandFailed = true;
            out << "ERROR line " << line.number << ": " << line.text << ": " << *o << "\n";
        }
    }
    out << passed << " passed, " << failed << " failed\n";
    return failed || commandFailed ? 1 : 0;
}

Harness::Outcome Harness::command(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    const std::string& c = w[0];
    if (c == "set") {
        const std::string& what = w[1];
        if (what == "dt") runtime_->world().setFrameDelta(static_cast<float>(wordNumber(w[2])));
        else if (what == "language") platform_.language = w[2];
        else if (what == "model") platform_.model = l.restAfter(2);
        else if (what == "android") platform_.android = w[2] == "1";
        else if (what == "network") platform_.network = w[2] == "on";
        else return AdScript::set(*this, what, w[2]);
        return std::nullopt;
    }
    if (c == "pref") {
        long long v = wordInt(w[2]);
        if (v < INT32_MIN || v > INT32_MAX) return std::string("value out of range");
        if (!PrefStore::validKey(w[1])) return std::string("not a preference key");
        runtime_->prefs().setInt(w[1], static_cast<int>(v));
        runtime_->prefs().commit();
        return std::nullopt;
    }
    if (c == "forget") {
        platform_.sounds.clear();
        platform_.urls.clear();
        platform_.logs.clear();
        return AdScript::set(*this, "forget", "");
    }
    if (Outcome o = ensureStarted()) return o;
    World& world = runtime_->world();
    if (c == "start") return std::nullopt;
    if (c == "frames") {
        for (long long i = 0, n = wordInt(w[1]); i < n; ++i) frame();
        return std::nullopt;
    }
    if (c == "wait") {
        double seconds = wordNumber(w[1]);
        long long n = std::max(1LL, static_cast<long long>(std::ceil(seconds / world.frameDelta() - 1e-6)));
        for (long long i = 0; i < n; ++i) frame();
        return std::nullopt;
    }
    if (c == "call") {
        auto dot = w[1].find('.');
        std::string typeName = w[1].substr(0, dot), opName = w[1].substr(dot + 1);
        std::string error;
        Component* comp = activeComponent(typeName, error);
        if (!comp) return error;
        const OperationInfo* op = comp->type().publicOperation(opName);
        if (!op) return typeName + " has no public operation " + opName;
        double arg = w.size() == 3 ? wordNumber(w[2]) : 0;
        Ref<Component> target(comp);
        FrameInput input;
        input.action = [target, op, arg] {
            if (Component* t = target.get(); t && !t->removing()) op->call(*t, arg);
        };
        frame(input);
        return std::nullopt;
    }
    if (c == "tap") {
        Named n = resolve(w[1]);
        if (!n.object) return n.error;
        if (!n.object->activeInHierarchy()) return w[1] + " is not active in the hierarchy";
        if (!visibleOnCanvas(*n.object)) return w[1] + "'s centre is off screen";
        FrameInput input;
        input.taps.push_back(n.object->canvasPosition());
        frame(input);
        return std::nullopt;
    }
    if (c == "click") {
        FrameInput input;
        input.taps.push_back(Vec2{static_cast<float>(wordNumber(w[1])), static_cast<float>(wordNumber(w[2]))});
        frame(input);
        return std::nullopt;
    }
    if (c == "select" || c == "slide") {
        Named n = resolve(w[1]);
        if (!n.object) return n.error;
        if (!n.object->activeInHierarchy()) return w[1] + " is not active in the hierarchy";
        FrameInput input;
        if (c == "select") {
            auto* d = componentOn<Dropdown>(n.object);
            if (!d) return w[1] + " is not a drop-down";
            long long index = wordInt(w[2]);
            if (index < 0 || index >= static_cast<long long>(d->options().size()))
                return "no option " + w[2] + " (the drop-down has " + std::to_string(d->options().size()) + ")";
            Ref<Dropdown> target(d);
            input.action = [target, index] {
                if (target) target->choose(static_cast<int>(index));
            };
        } else {
            auto* s = componentOn<Slider>(n.object);
            if (!s) return w[1] + " is not a slider";
            Ref<Slider> target(s);
            float value = static_cast<float>(wordNumber(w[2]));
            input.action = [target, value] {
                if (target) target->drag(value);
            };
        }
        frame(input);
        return std::nullopt;
    }
    if (c == "key") {
        FrameInput input;
        input.backKey = true;
        frame(input);
        return std::nullopt;
    }
    if (c == "background" || c == "foreground") {
        platform_.inBackground = c == "background";
        FrameInput input;
        input.toBackground = platform_.inBackground;
        frame(input);
        return std::nullopt;
    }
    if (c == "ad") return AdScript::close(*this);
    if (c == "dump") {
        dump(*out_);
        return std::nullopt;
    }
    if (c == "screenshot") {
        if (!screenshot_) return std::string("this build has no drawing backend for screenshots");
        std::string error;
        if (!screenshot_(world, runtime_->overlay(), w[1], error)) return error;
        return std::nullopt;
    }
    return "unknown command " + c;
}

Harness::Outcome Harness::expect(const ScriptLine& l, bool& isExpectation) {
    isExpectation = true;
    const std::vector<std::string>& w = l.words;
    const std::string& kind = w[1];
    World& world = runtime_->world();
    auto boolWord = [&](std::size_t i) { return w[i] == "1"; };
    auto near = [](double a, double b, double slack) { return std::fabs(a - b) <= slack; };
    auto named = [&](std::size_t i, Named& n) -> Outcome {
        n = resolve(w[i]);
        if (!n.object) return n.error;
        return std::nullopt;
    };

    if (kind == "scene") {
        if (world.sceneName() == w[2]) return std::nullopt;
        return "scene is " + world.sceneName();
    }
    if (kind == "component") {
        const TypeInfo* type = runtime_->registry().find(w[2]);
        bool has = type && world.findByType(*type);
        if (has == boolWord(3)) return std::nullopt;
        return has ? "an active " + w[2] + " exists" : "no active component of type " + w[2];
    }
    if (kind == "exists") {
        Named n = resolve(w[2]);
        bool live = n.object != nullptr;
        if (live == boolWord(3)) return std::nullopt;
        return live ? std::string("it names a live object") : n.error;
    }
    if (kind == "flag" || kind == "flags" || kind == "consent") {
        auto flags = kind == "consent" ? probe_.consentFlags() : probe_.progressFlags();
        if (!flags) return kind == "consent" ? std::string("no consent flags (no GdManager)")
                                             : std::string("no progress flags (no FlagManager)");
        if (kind == "flags") {
            std::set<long long> wanted, set;
            if (w[2] != "none")
                for (std::size_t i = 2; i < w.size(); ++i) wanted.insert(wordInt(w[i]));
            for (std::size_t i = 0; i < flags->size(); ++i)
                if ((*flags)[i]) set.insert(static_cast<long long>(i));
            if (set == wanted) return std::nullopt;
            std::string seen;
            for (long long n : set) seen += (seen.empty() ? "" : " ") + std::to_string(n);
            return "flags set: " + (seen.empty() ? std::string("none") : seen);
        }
        long long n = wordInt(w[2]);
        if (n < 0 || n >= static_cast<long long>(flags->size())) return "no flag " + w[2];
        bool value = (*flags)[static_cast<std::size_t>(n)];
        if (value == boolWord(3)) return std::nullopt;
        return "flag " + w[2] + " is " + (value ? "1" : "0");
    }
    if (kind == "pref") {
        PrefStore& prefs = runtime_->prefs();
        bool has = prefs.has(w[2]);
        if (w[3] == "absent") {
            if (!has) return std::nullopt;
            return w[2] + " holds " + std::to_string(prefs.getInt(w[2]));
        }
        if (has && prefs.getInt(w[2]) == wordInt(w[3])) return std::nullopt;
        return has ? w[2] + " holds " + std::to_string(prefs.getInt(w[2])) : w[2] + " is absent";
    }
    if (kind == "view" || kind == "page") {
        bool rooms = kind == "view";
        Named n = resolve(rooms ? "PanelRooms" : "PanelItems");
        if (!n.object) return n.error;
        Vec3 p = n.object->localPosition();
        double x = rooms ? -(wordInt(w[2]) - 1) * 2500.0 : (w[2] == "closed" ? -2500.0 : wordInt(w[2]) * 2500.0);
        if (near(p.x, x, kPositionSlack) && near(p.y, 0, kPositionSlack) && near(p.z, 0, kPositionSlack))
            return std::nullopt;
        std::string at = "(" + num(p.x) + ", " + num(p.y) + ", " + num(p.z) + ")";
        if (rooms) return "view is " + num(-p.x / 2500.0 + 1) + ", panel at " + at;
        return p.x == -2500 ? "page closed" : "page is " + num(p.x / 2500.0) + ", panel at " + at;
    }
    if (kind == "active" || kind == "x" || kind == "pos" || kind == "rotation") {
        Named n;
        if (Outcome o = named(2, n)) return o;
        SceneObject& o = *n.object;
        if (kind == "active") {
            if (o.activeSelf() == boolWord(3)) return std::nullopt;
            return std::string("active is ") + (o.activeSelf() ? "1" : "0");
        }
        if (kind == "x") {
            if (near(o.localPosition().x, wordNumber(w[3]), kPositionSlack)) return std::nullopt;
            return "x is " + num(o.localPosition().x);
        }
        if (kind == "rotation") {
            if (near(o.rotationZ(), wordNumber(w[3]), kPositionSlack)) return std::nullopt;
            return "rotation is " + num(o.rotationZ());
        }
        Vec3 p = o.localPosition();
        if (near(p.x, wordNumber(w[3]), kPositionSlack) && near(p.y, wordNumber(w[4]), kPositionSlack) &&
            near(p.z, wordNumber(w[5]), kPositionSlack))
            return std::nullopt;
        return "pos is " + num(p.x) + " " + num(p.y) + " " + num(p.z);
    }
    if (kind == "drawn" || kind == "shows") {
        Named n;
        if (Outcome o = named(2, n)) return o;
        auto* picture = componentOn<Picture>(n.object);
        if (!picture) return w[2] + " has no picture control";
        if (kind == "drawn") {
            if (picture->drawn() == boolWord(3)) return std::nullopt;
            return std::string("drawn is ") + (picture->drawn() ? "1" : "0");
        }
        auto path = splitFieldPath(w[3]);
        if (!path) return w[3] + " is not TYPE.FIELD[I]";
        std::string error;
        Component* c = activeComponent(path->type, error);
        if (!c) return error;
        const FieldInfo* f = c->type().field(path->field);
        if (!f) return path->type + " has no field " + path->field;
        std::optional<PictureId> wanted = f->pictureAt(*c, path->index);
        if (!wanted) return w[3] + " names no picture";
        if (picture->picture() == *wanted) return std::nullopt;
        return "shows " + (picture->picture() ? picture->picture().name : std::string("no picture")) + ", not " +
               wanted->name;
    }
    if (kind == "label" || kind == "fontsize") {
        Named n;
        if (Outcome o = named(2, n)) return o;
        auto* label = componentOn<Label>(n.object);
        if (!label) return w[2] + " has no label";
        if (kind == "label") {
            std::string text = l.restAfter(3);
            if (label->text() == text) return std::nullopt;
            return "label is \"" + label->text() + "\"";
        }
        if (label->fontSize() == wordInt(w[3])) return std::nullopt;
        return "font size is " + std::to_string(label->fontSize());
    }
    if (kind == "slider") {
        Named n;
        if (Outcome o = named(2, n)) return o;
        auto* slider = componentOn<Slider>(n.object);
        if (!slider) return w[2] + " has no slider";
        if (near(slider->value(), wordNumber(w[3]), 0.001)) return std::nullopt;
        return "slider is " + num(slider->value());
    }
    if (kind == "volume" || kind == "playing") {
        std::string error;
        Component* c = activeComponent(w[2], error);
        if (!c) return error;
        SoundPlayer* player = c->musicPlayer();
        if (!player) return w[2] + " has no music player";
        if (kind == "volume") {
            if (near(player->playerVolume(), wordNumber(w[3]), 0.001)) return std::nullopt;
            return "volume is " + num(player->playerVolume());
        }
        bool playing = player->playing();
        if (playing == boolWord(3)) return std::nullopt;
        return std::string("playing is ") + (playing ? "1" : "0");
    }
    if (kind == "sounds") {
        std::vector<int> wanted;
        if (w[2] != "none")
            for (std::size_t i = 2; i < w.size(); ++i) wanted.push_back(static_cast<int>(wordInt(w[i])));
        std::vector<int> seen = std::move(platform_.sounds);
        platform_.sounds.clear();
        if (seen == wanted) return std::nullopt;
        std::string s;
        for (int n : seen) s += (s.empty() ? "" : " ") + std::to_string(n);
        return "sounds: " + (s.empty() ? std::string("none") : s);
    }
    if (kind == "fade") {
        const auto& items = runtime_->overlay().items();
        if (w[2] == "none") {
            if (items.empty()) return std::nullopt;
            return "fade drawn at " + num(items.back().tint.a);
        }
        if (items.empty()) return std::string("no fade drawn");
        if (near(items.back().tint.a, wordNumber(w[2]), 0.001)) return std::nullopt;
        return "fade drawn at " + num(items.back().tint.a);
    }
    if (kind == "url") {
        std::vector<std::string> seen = std::move(platform_.urls);
        platform_.urls.clear();
        if (w[2] == "none") {
            if (seen.empty()) return std::nullopt;
            return "opened " + seen.front() + (seen.size() > 1 ? " and " + std::to_string(seen.size() - 1) + " more" : "");
        }
        if (!runtime_->settings().has(w[2])) return "no setting " + w[2];
        const std::string& address = runtime_->settings().get(w[2]);
        if (seen.size() == 1 && seen[0] == address) return std::nullopt;
        if (seen.empty()) return std::string("no address opened");
        std::string s;
        for (auto& u : seen) s += (s.empty() ? "" : ", ") + u;
        return "opened " + s;
    }
    if (kind == "log") {
        std::string text = l.restAfter(2);
        std::vector<std::string> seen = std::move(platform_.logs);
        platform_.logs.clear();
        for (auto& line : seen)
            if (line == text) return std::nullopt;
        if (seen.empty()) return std::string("no error line written");
        return "error lines: " + seen.front() + (seen.size() > 1 ? " (and " + std::to_string(seen.size() - 1) + " more)" : "");
    }
    if (kind == "quit") {
        if (platform_.quit == boolWord(2)) return std::nullopt;
        return std::string("quit is ") + (platform_.quit ? "1" : "0");
    }
    if (kind == "fullscreen") {
        if (platform_.fullScreenOn == boolWord(2)) return std::nullopt;
        return std::string("fullscreen is ") + (platform_.fullScreenOn ? "1" : "0");
    }
    if (kind == "bound") {
        bool bound = false;
        world.forEachObject([&](SceneObject& o) {
            for (auto& c : o.components()) {
                const Binding* b = nullptr;
                if (auto* button = dynamic_cast<Button*>(c.get())) b = &button->onTap;
                else if (auto* slider = dynamic_cast<Slider*>(c.get())) b = &slider->onChange;
                else if (auto* dropdown = dynamic_cast<Dropdown*>(c.get())) b = &dropdown->onChange;
                if (b && b->text == w[2]) bound = true;
            }
        });
        if (bound == boolWord(3)) return std::nullopt;
        return bound ? "a control is bound to " + w[2] : "no control is bound to " + w[2];
    }
    bool passed = false;
    std::string seen;
    if (Outcome o = AdScript::expect(*this, l, passed, seen)) return o;
    if (passed) return std::nullopt;
    return seen;
}

void Harness::dump(std::ostream& out) {
    World& world = runtime_->world();
    out << "scene " << world.sceneName() << "  t=" << world.timeSinceStart() << "\n";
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
    if (SceneObject* rooms = resolve("PanelRooms").object) out << "view " << num(-rooms->localPosition().x / 2500 + 1) << "\n";
    if (SceneObject* items = resolve("PanelItems").object) {
        float x = items->localPosition().x;
        out << "page " << (x == -2500 ? std::string("closed") : num(x / 2500)) << "\n";
    }
    // Objects in view only: the room holds hundreds that are active but off screen.
    out << "active in view:";
    world.forEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy() && !o.removing() && visibleOnCanvas(o)) out << " " << o.name();
    });
    out << "\n";
}

}  // namespace engine
