/*
 * Plays script lines against a Runtime, one member function per line, and counts how they came
 * out. open() has to come first because it makes the Runtime; execute() then finds the line's row
 * in the word table, starts the game if the word is not a setting, and calls the row's function.
 * Commands that act on the game pack the act into a FrameInput and pass it to frame(), so it
 * happens in the input of a real frame. An empty Outcome means success, and a string is the reason
 * for failure.
 */
#include "platform/headless/harness.h"

#include <cmath>
#include <iostream>

#include "platform/core/builtin.h"
#include "platform/core/quote.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scene_object.h"
#include "platform/headless/harness_words.h"
#include "platform/headless/headless_ads.h"
#include "platform/headless/output_path.h"
#include "platform/headless/script_word.h"

namespace engine {

using namespace harness_words;

Harness::Harness(HarnessOptions options, Runtime::RegisterTypes registerTypes, GameProbe probe, ScreenshotFn screenshot)
    : options_(std::move(options)),
      registerTypes_(std::move(registerTypes)),
      probe_(std::move(probe)),
      screenshot_(std::move(screenshot)) {
    platform_.setTrace(options_.trace);
    ads_ = AdScript::install(*this);
}

// Defined here, not in the header, because unique_ptr needs the complete HeadlessAds type to
// delete it.
Harness::~Harness() = default;

void Harness::frame(const FrameInput& input) {
    if (platform_.quit) return;  // the application has ended: nothing runs any more
    // A copy, since the ad networks may add to the input.
    FrameInput in = input;
    // One call can therefore run two frames: the one the ad networks need first, then the
    // requested one. The observer is called after both.
    if (std::optional<FrameInput> first = AdScript::beforeFrame(*this, in)) {
        runtime_->frame(*first);
        if (frameObserver_) frameObserver_();
    }
    runtime_->frame(in);
    if (frameObserver_) frameObserver_();
}

// Does nothing once the game runs. An exception from the scene check or the start becomes the
// failure reason, so callers need no try block.
Harness::Outcome Harness::ensureStarted() {
    if (runtime_->started()) return std::nullopt;
    // Taken from android once, at the start; setAndroid on its own does not move it afterwards.
    platform_.fullScreenOn = platform_.android;
    try {
        runtime_->checkScenes();
        runtime_->start();
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// Fills `error` with a different reason for an unknown type than for a known one with no active
// component. With several active, the first in hierarchy order is taken.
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
    // The part before the field must be a registered type; otherwise the text is tried as an
    // object name, so names that merely look like a path can still be found.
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
    // Active objects win over inactive ones of the same name. Three objects of one name with one
    // active resolve to that one; with two active, or with none, the name stays ambiguous and is
    // refused.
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

// Keeps the address of `out` for the commands that print, so the stream must outlive them.
bool Harness::open(std::ostream& out, std::ostream& err) {
    out_ = &out;
    try {
        runtime_ = std::make_unique<Runtime>(platform_, RuntimeOptions{options_.assets, options_.prefs}, registerTypes_);
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return false;
    }
    // Set after the Runtime exists, because the clock reads its world on each call.
    platform_.setClock([this] { return runtime_->world().timeSinceStart(); });
    return true;
}

// Expects a line that parseScript accepted, since the row found for it is used directly.
Harness::Outcome Harness::execute(const ScriptLine& line, bool& isExpectation, bool& gameFailed) {
    const ScriptWord* row = findWord(line.words);
    isExpectation = row->kind == ScriptWord::Kind::Expectation;
    gameFailed = false;
    if (row->kind != ScriptWord::Kind::Setting && !runtime_->started()) {
        if (Outcome failure = ensureStarted()) {
            gameFailed = true;
            // A failed start is not a failed expectation, even when an expectation triggered it;
            // run() must see it as the game's failure.
            isExpectation = false;
            return failure;
        }
    }
    return (this->*row->run)(line);
}

// The text is parsed in full before anything runs, so a malformed one changes nothing in the game.
// With several lines, the first failure ends the call and the rest do not run.
Harness::LineResult Harness::runLine(const std::string& text, std::string& why) {
    std::vector<ScriptLine> lines;
    try {
        lines = parseScript(text);
    } catch (const ScriptError& e) {
        why = e.what();
        return LineResult::Malformed;
    }
    for (const ScriptLine& line : lines) {
        bool isExpectation = false, gameFailed = false;
        if (Outcome o = execute(line, isExpectation, gameFailed)) {
            why = *o;
            return LineResult::Failed;
        }
    }
    return LineResult::Ran;
}

int Harness::run(std::ostream& out, std::ostream& err) {
    std::string text;
    if (std::optional<std::string> why = readScriptFile(options_.script, text)) {
        err << printablePath(options_.script) << ": cannot read the script: " << *why << "\n";
        return 2;
    }
    std::vector<ScriptLine> lines;
    try {
        lines = parseScript(text);
    } catch (const ScriptError& e) {
        err << printablePath(options_.script) << ":" << e.line << ": " << e.what() << "\n";
        return 2;
    }
    if (!open(out, err)) return 1;
    int passed = 0, failed = 0;
    bool commandFailed = false;
    // A failed expectation or command does not end the loop; later lines still run. Only a game
    // that cannot start does.
    for (const ScriptLine& line : lines) {
        bool isExpectation = false, gameFailed = false;
        Outcome o = execute(line, isExpectation, gameFailed);
        if (gameFailed) {
            // A game that cannot start (a broken scene) ends the script here.
            err << "ERROR line " << line.number << ": " << line.text << ": " << *o << "\n";
            commandFailed = true;
            break;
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
    // Failed commands are not in these counts but do affect the result: three held expectations
    // and one failed command print "3 passed, 0 failed" and return 1.
    out << passed << " passed, " << failed << " failed\n";
    return failed || commandFailed ? 1 : 0;
}

Harness::Outcome Harness::setFrameTime(const ScriptLine& l) {
    runtime_->world().setFrameDelta(static_cast<float>(wordNumber(l.words[2])));
    return std::nullopt;
}

Harness::Outcome Harness::setLanguage(const ScriptLine& l) {
    platform_.language = l.words[2];
    return std::nullopt;
}

// Takes the rest of the line instead of one word, so a model name may contain spaces.
Harness::Outcome Harness::setModel(const ScriptLine& l) {
    platform_.model = l.restAfter(2);
    return std::nullopt;
}

Harness::Outcome Harness::setAndroid(const ScriptLine& l) {
    platform_.android = l.words[2] == "1";
    return std::nullopt;
}

Harness::Outcome Harness::setNetwork(const ScriptLine& l) {
    platform_.network = l.words[2] == "on";
    return std::nullopt;
}

// The key is checked before anything is written, and the value is committed at once instead of
// waiting for the game to do it.
Harness::Outcome Harness::pref(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    if (!PrefStore::validKey(w[1])) return std::string("not a preference key");
    runtime_->prefs().setInt(w[1], static_cast<int>(wordInt(w[2])));
    runtime_->prefs().commit();
    return std::nullopt;
}

// Empties the records that expectations read, so that later ones see just what happens from here
// on.
Harness::Outcome Harness::forget(const ScriptLine&) {
    platform_.sounds.clear();
    platform_.urls.clear();
    platform_.logs.clear();
    ads_->forgetBannerShows();
    return std::nullopt;
}

Harness::Outcome Harness::startGame(const ScriptLine&) { return ensureStarted(); }

Harness::Outcome Harness::frames(const ScriptLine& l) {
    for (long long i = 0, n = wordInt(l.words[1]); i < n; ++i) frame();
    return std::nullopt;
}

Harness::Outcome Harness::wait(const ScriptLine& l) {
    double seconds = wordNumber(l.words[1]);
    // Rounds up to whole frames, and runs one even for 0 seconds. The small subtraction absorbs
    // float error: 0.1 s at a frame time of 0.02 divides to about 5.0000001, which would otherwise
    // become 6 frames instead of 5.
    long long n = std::max(1LL, static_cast<long long>(std::ceil(seconds / runtime_->world().frameDelta() - 1e-6)));
    for (long long i = 0; i < n; ++i) frame();
    return std::nullopt;
}

Harness::Outcome Harness::call(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    auto dot = w[1].find('.');
    std::string typeName = w[1].substr(0, dot), opName = w[1].substr(dot + 1);
    std::string error;
    Component* comp = activeComponent(typeName, error);
    if (!comp) return error;
    const OperationInfo* op = comp->type().publicOperation(opName);
    if (!op) return typeName + " has no public operation " + opName;
    // An operation called without a number gets 0.
    double arg = w.size() == 3 ? wordNumber(w[2]) : 0;
    // Held as a Ref and tested again inside the action, because a frame of the ad networks may run
    // first and the component may be gone or marked for removal by then.
    Ref<Component> target(comp);
    FrameInput input;
    input.action = [target, op, arg] {
        if (Component* t = target.get(); t && !t->removing()) op->call(*t, arg);
    };
    frame(input);
    return std::nullopt;
}

// Taps the object's centre after checking that it is active and on screen. Success means the tap
// was delivered, not that this object took it: something else on top there receives it instead.
Harness::Outcome Harness::tap(const ScriptLine& l) {
    const std::string& name = l.words[1];
    Named n = resolve(name);
    if (!n.object) return n.error;
    if (!n.object->activeInHierarchy()) return name + " is not active in the hierarchy";
    if (!visibleOnCanvas(*n.object)) return name + "'s centre is off screen";
    FrameInput input;
    input.taps.push_back(n.object->canvasPosition());
    frame(input);
    return std::nullopt;
}

Harness::Outcome Harness::click(const ScriptLine& l) {
    FrameInput input;
    input.taps.push_back(Vec2{static_cast<float>(wordNumber(l.words[1])), static_cast<float>(wordNumber(l.words[2]))});
    frame(input);
    return std::nullopt;
}

Harness::Outcome Harness::select(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    Named n = resolve(w[1]);
    if (!n.object) return n.error;
    if (!n.object->activeInHierarchy()) return w[1] + " is not active in the hierarchy";
    // The choice goes straight to the component, without opening the list and without the
    // on-screen test that tap makes.
    auto* d = componentOn<Dropdown>(n.object);
    if (!d) return w[1] + " is not a drop-down";
    long long index = wordInt(w[2]);
    // Options count from zero, so with three of them 2 is the highest index accepted.
    if (index >= static_cast<long long>(d->options().size()))
        return "no option " + w[2] + " (the drop-down has " + std::to_string(d->options().size()) + ")";
    Ref<Dropdown> target(d);
    FrameInput input;
    input.action = [target, index] {
        if (target) target->choose(static_cast<int>(index));
    };
    frame(input);
    return std::nullopt;
}

// Follows the same path as select: the checks run now, and the drag happens inside the frame if
// the slider still exists.
Harness::Outcome Harness::slide(const ScriptLine& l) {
    const std::vector<std::string>& w = l.words;
    Named n = resolve(w[1]);
    if (!n.object) return n.error;
    if (!n.object->activeInHierarchy()) return w[1] + " is not active in the hierarchy";
    auto* s = componentOn<Slider>(n.object);
    if (!s) return w[1] + " is not a slider";
    Ref<Slider> target(s);
    float value = static_cast<float>(wordNumber(w[2]));
    FrameInput input;
    input.action = [target, value] {
        if (target) target->drag(value);
    };
    frame(input);
    return std::nullopt;
}

Harness::Outcome Harness::key(const ScriptLine&) {
    FrameInput input;
    input.backKey = true;
    frame(input);
    return std::nullopt;
}

Harness::Outcome Harness::lifecycle(const ScriptLine& l) {
    // Set before the frame, so that code run in it already sees the new state.
    platform_.inBackground = l.words[0] == "background";
    FrameInput input;
    // Returning to the foreground stores false, which still counts as an event; an unset optional
    // would mean no change.
    input.toBackground = platform_.inBackground;
    frame(input);
    return std::nullopt;
}

Harness::Outcome Harness::adClose(const ScriptLine&) { return AdScript::close(*this); }

// Prints the state as it stands, without running a frame.
Harness::Outcome Harness::dumpState(const ScriptLine&) {
    dump(*out_);
    return std::nullopt;
}

std::vector<Harness::Control> Harness::tappableControls() {
    std::vector<Control> found;
    World& world = runtime_->world();
    world.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy() || o.removing() || !visibleOnCanvas(o)) return;
        if (!o.get<Button>() && !o.get<Slider>() && !o.get<Dropdown>()) return;
        const Vec2 at = o.canvasPosition();
        // Tries the centre alone. A control covered there by another is left out, while one
        // covered elsewhere but free at its centre stays in.
        if (hitTest(world, at) == &o) found.push_back(Control{o.name(), at});
    });
    return found;
}

// Prints one line such as "controls: NAME@10,20", or just "controls:" when nothing can be tapped.
Harness::Outcome Harness::controls(const ScriptLine&) {
    *out_ << "controls:";
    for (const Control& c : tappableControls()) *out_ << " " << c.name << "@" << num(c.at.x) << "," << num(c.at.y);
    *out_ << "\n";
    return std::nullopt;
}

// Draws the current world without running a frame. The file name is checked before drawing, and
// the file is written only after the picture is complete in memory, so a failed drawing writes
// nothing.
Harness::Outcome Harness::screenshot(const ScriptLine& l) {
    if (!screenshot_) return std::string("this build has no drawing backend for screenshots");
    std::filesystem::path root = options_.out.empty() ? options_.script.parent_path() : options_.out;
    // A script given as a bare file name has an empty parent path; the current folder stands for
    // it.
    if (root.empty()) root = ".";
    std::filesystem::path file;
    std::string error;
    if (!outputPath(root, l.words[1], file, error)) return error;
    std::string png;
    if (!screenshot_(runtime_->world(), runtime_->overlay(), png, error)) return error;
    if (!writeWholeFile(file, png, error)) return error;
    return std::nullopt;
}

}  // namespace engine
