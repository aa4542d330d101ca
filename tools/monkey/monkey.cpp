// escape-monkey: long random play through the real harness. It taps the controls that are on
// screen (those tapped least most often), clicks anywhere now and then, presses back, goes to the
// background and returns, switches the network and waits, across every scene; optionally it follows
// a play script's taps as a guide. After every frame it checks the game's rules and the error log.
// Everything it does is a line of the script language, written to --record for replaying.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_probe.h"
#include "app/game_types.h"
#include "platform/core/builtin.h"
#include "platform/core/quote.h"
#include "platform/core/world.h"
#include "platform/headless/command_line.h"
#include "platform/headless/harness.h"
#include "platform/headless/headless_ads.h"
#include "platform/headless/script.h"
#include "room/moves.h"
#include "state/flag_manager.h"
#include "tools/monkey/room_invariants.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    std::uint32_t seed = 1;
    long events = 2000;
    fs::path assets;
    fs::path prefs;
    fs::path record;
    fs::path guide;
    std::string guideSkip;   // leave out the guide's sections whose heading holds this
    double guideBias = 0.9;  // how often a guided run takes the guide's next step
    int requireEndings = 0;  // fail unless this many different endings were reached
};

std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// A guide's steps: the lines of a play script that a player's hand could do (taps, and calls that a
// control on screen is bound to); its checks and settings are left out, and so are the sections
// (runs of lines under a comment) whose heading holds `skip`. The guide is read like any script: a
// regular file within the bound, every line well formed; else the reason, with the line's number.
std::optional<std::string> readGuide(const fs::path& file, const std::string& skip,
                                     std::vector<engine::ScriptLine>& steps) {
    std::string text;
    if (std::optional<std::string> why = engine::readScriptFile(file, text))
        return engine::printablePath(file) + ": cannot read the guide: " + *why;
    std::vector<engine::ScriptLine> lines;
    try {
        lines = engine::parseScript(text);
    } catch (const engine::ScriptError& e) {
        return engine::printablePath(file) + ":" + std::to_string(e.line) + ": " + e.what();
    }
    std::vector<std::string> headings;  // the comment above each line, by line number
    {
        std::istringstream in(text);
        std::string raw, heading;
        bool afterComment = false;
        while (std::getline(in, raw)) {
            const bool comment = !raw.empty() && raw[0] == '#';
            if (comment && !afterComment) heading.clear();
            if (comment) heading += raw;
            afterComment = comment;
            headings.push_back(heading);
        }
    }
    for (engine::ScriptLine& l : lines) {
        if (!skip.empty() && headings[static_cast<std::size_t>(l.number - 1)].find(skip) != std::string::npos) continue;
        const std::string& w = l.words[0];
        if (w == "tap" || w == "call" || w == "wait" || w == "click" || w == "select" || w == "slide" || w == "ad")
            steps.push_back(std::move(l));
    }
    return std::nullopt;
}

class Monkey {
public:
    Monkey(Options o, std::vector<engine::ScriptLine> guide)
        : options_(std::move(o)), rng_(options_.seed), guide_(std::move(guide)) {
        if (!options_.record.empty()) record_.open(options_.record);
    }

    int run() {
        launch();
        for (long e = 0; e < options_.events && !broken_; ++e) {
            ++events_;
            if (harness_->platform().quit) {
                ++quits_;
                launch();
                continue;
            }
            step();
        }
        report();
        const bool enoughEndings = static_cast<int>(endings()) >= options_.requireEndings;
        return broken_ || !enoughEndings ? 1 : 0;
    }

private:
    void launch() {
        harness_ = std::make_unique<engine::Harness>(
            engine::HarnessOptions{"", options_.prefs, options_.assets, false, options_.prefs},
            game::registerGameTypes,
            game::gameProbe(), nullptr);
        harness_->setFrameObserver([this] { afterFrame(); });
        if (!harness_->open(std::cout, std::cerr)) std::exit(2);
        logsSeen_ = 0;
        lastScene_.clear();
        if (record_) record_ << "# launch\n";
        // Half the seeds play on a phone: full screen, and the back key offers to quit.
        if (options_.seed % 2 == 1) line("set android 1");
        line(std::string("set network ") + (network_ ? "on" : "off"));
        line("start");
    }

    // Runs one line of the script language; a line the harness could not run is skipped.
    bool line(const std::string& text) {
        if (record_) record_ << text << "\n";
        std::string why;
        engine::Harness::LineResult r = harness_->runLine(text, why);
        if (r == engine::Harness::LineResult::Malformed) fail("the monkey wrote a malformed line: " + text + ": " + why);
        if (r == engine::Harness::LineResult::Failed) ++skipped_;
        return r == engine::Harness::LineResult::Ran;
    }

    void fail(const std::string& what) {
        if (broken_ < 10) std::cerr << "seed " << options_.seed << " event " << events_ << " frame " << frames_ << ": " << what << "\n";
        ++broken_;
    }

    void afterFrame() {
        ++frames_;
        engine::World& world = engine::World::current();
        scenes_.insert(world.sceneName());
        // A scene loaded at the end of this frame has not started yet: its components set up their
        // state (the selection flags cleared, say) at the start of the next one.
        const bool started = world.sceneName() == lastScene_;
        lastScene_ = world.sceneName();
        if (started)
            for (const std::string& b : monkey::brokenRules()) fail(world.sceneName() + ": " + b);
        const auto& logs = harness_->platform().allLogs;
        for (; logsSeen_ < logs.size(); ++logsSeen_) {
            if (monkey::expectedErrorLine(logs[logsSeen_])) ++expectedLogs_;
            else fail("unexpected error line: " + logs[logsSeen_]);
        }
    }

    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }

    void step() {
        engine::HeadlessPlatform& platform = harness_->platform();
        // A video took the app away: it comes back when the video ends.
        if (platform.inBackground) {
            if (chance(0.5)) line("wait " + number(uniform(0.05, 1)));
            line("foreground");
            return;
        }
        if (!harness_->ads().onScreen().empty() && chance(0.7)) {
            line("ad close");
            return;
        }
        if (guided()) {
            // Outside the room random taps find the way (splash, consent, title, endings); inside
            // it, they would lead the guide astray.
            const bool inRoom = engine::World::current().findByType<game::Moves>() != nullptr;
            if (chance(options_.guideBias) && guideStep(inRoom)) return;
            if (inRoom) {
                disturbGently();
                return;
            }
        }
        const double r = uniform(0, 1);
        if (r < 0.72) tapControl();
        else if (r < 0.78) line("click " + number(std::round(uniform(-540, 540))) + " " + number(std::round(uniform(-960, 960))));
        else if (r < 0.83) line("key back");
        else if (r < 0.88) tripToBackground();
        else if (r < 0.91) toggleNetwork();
        else line("wait " + number(std::round(uniform(0.05, 2.5) * 100) / 100));
    }

    // What a player does without touching the room: the guide stays on its road.
    void disturbGently() {
        const double r = uniform(0, 1);
        if (r < 0.35) tripToBackground();
        else if (r < 0.55) toggleNetwork();
        else line("wait " + number(std::round(uniform(0.05, 1.5) * 100) / 100));
    }

    bool guided() const { return next_ < guide_.size() && stuck_ < kStuckLimit; }

    // The guide's next step when a control for it is on screen now. A step a few lines on may be
    // there instead (the room took another road to the same place): the guide goes on from it.
    bool guideStep(bool inRoom) {
        const engine::ScriptLine& g = guide_[next_];
        const std::string& w = g.words[0];
        if (w == "ad") {
            if (harness_->ads().onScreen().empty()) return false;
            line(g.text);
            ++next_;
            return true;
        }
        if (w != "tap" && w != "call") {
            line(g.text);
            ++next_;
            return true;
        }
        const std::vector<engine::Harness::Control> controls = harness_->tappableControls();
        for (std::size_t ahead = next_; ahead < guide_.size() && ahead < next_ + kLookahead; ++ahead) {
            const engine::ScriptLine& a = guide_[ahead];
            if (a.words[0] != "tap" && a.words[0] != "call") break;
            for (const auto& c : controls) {
                if (a.words[0] == "tap" ? c.name == a.words[1] : boundTo(c.name, a.words[1])) {
                    line("click " + number(c.at.x) + " " + number(c.at.y));
                    stuck_ = 0;
                    next_ = ahead + 1;
                    return true;
                }
            }
        }
        if (w == "call" && noControlFor(g.words[1], inRoom && stuck_ >= kUnboundPatience)) {
            // No control of the scene is bound to it: no player can do this step.
            ++next_;
            return false;
        }
        if (inRoom && ++stuck_ == kStuckLimit)
            std::cerr << "seed " << options_.seed << ": the guide is lost at \"" << g.text << "\"\n";
        return false;
    }

    // Whether no control of the loaded scenes is bound to the operation while its component is there
    // (or, `evenAbsent`, while it is not).
    bool noControlFor(const std::string& op, bool evenAbsent) {
        const std::string type = op.substr(0, op.find('.'));
        bool present = false, bound = false;
        engine::World::current().forEachObject([&](engine::SceneObject& o) {
            for (auto& c : o.components()) {
                if (c->type().name == type && o.activeInHierarchy()) present = true;
                if (auto* b = dynamic_cast<engine::Button*>(c.get()); b && b->onTap.text == op) bound = true;
            }
        });
        return (present || evenAbsent) && !bound;
    }

    bool boundTo(const std::string& objectName, const std::string& op) {
        bool bound = false;
        engine::World::current().forEachObject([&](engine::SceneObject& o) {
            if (bound || o.name() != objectName || !o.activeInHierarchy()) return;
            if (auto* b = o.get<engine::Button>(); b && b->onTap.text == op) bound = true;
        });
        return bound;
    }

    void tapControl() {
        std::vector<engine::Harness::Control> controls = harness_->tappableControls();
        if (controls.empty()) {
            line("wait 0.5");
            return;
        }
        // Controls tapped least are tried most: 1 / (1 + taps so far).
        std::vector<double> weights;
        for (const auto& c : controls) weights.push_back(1.0 / (1.0 + static_cast<double>(taps_[c.name])));
        const auto& c = controls[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng_)];
        ++taps_[c.name];
        engine::SceneObject* object = nullptr;
        engine::World::current().forEachObject([&](engine::SceneObject& o) {
            if (!object && o.name() == c.name && o.activeInHierarchy()) object = &o;
        });
        if (auto* d = object ? object->get<engine::Dropdown>() : nullptr; d && !d->options().empty()) {
            line("select " + c.name + " " + std::to_string(std::uniform_int_distribution<std::size_t>(0, d->options().size() - 1)(rng_)));
            return;
        }
        if (object && object->get<engine::Slider>()) {
            line("slide " + c.name + " " + number(std::round(uniform(0, 1) * 100) / 100));
            return;
        }
        line("click " + number(c.at.x) + " " + number(c.at.y));
    }

    void tripToBackground() {
        line("background");
        if (chance(0.5)) line("wait " + number(std::round(uniform(0.02, 0.5) * 100) / 100));
        line("foreground");
    }

    void toggleNetwork() {
        network_ = !network_;
        line(std::string("set network ") + (network_ ? "on" : "off"));
    }

    std::size_t endings() const { return scenes_.count("ending1") + scenes_.count("ending2"); }

    void report() {
        std::cout << "seed " << options_.seed << ": events " << events_ << ", frames " << frames_ << ", scenes";
        for (const auto& s : scenes_) std::cout << " " << s;
        std::cout << ", endings " << endings() << ", launches " << (quits_ + 1) << ", guide " << next_ << "/"
                  << guide_.size() << ", controls tapped " << taps_.size() << ", lines skipped " << skipped_
                  << ", expected error lines " << expectedLogs_ << ", broken " << broken_ << "\n";
    }

    static constexpr int kStuckLimit = 300;
    static constexpr int kUnboundPatience = 50;
    static constexpr std::size_t kLookahead = 4;

    Options options_;
    std::mt19937 rng_;
    std::unique_ptr<engine::Harness> harness_;
    std::vector<engine::ScriptLine> guide_;
    std::size_t next_ = 0;
    int stuck_ = 0;
    std::ofstream record_;
    std::map<std::string, long> taps_;
    std::set<std::string> scenes_;
    std::size_t logsSeen_ = 0;
    std::string lastScene_;
    long events_ = 0, frames_ = 0, skipped_ = 0, broken_ = 0, quits_ = 0, expectedLogs_ = 0;
    bool network_ = true;
};

void usage() {
    std::cerr << "usage: escape-monkey --prefs DIR [--seed N] [--events N] [--assets DIR] [--guide PLAY]\n"
                 "                     [--guide-bias P] [--guide-skip HEADING] [--record FILE] [--require-endings N]\n";
}

constexpr engine::OptionSpec kOptions[] = {
    {"--seed", true},       {"--events", true},     {"--assets", true},           {"--prefs", true},
    {"--record", true},     {"--guide", true},      {"--guide-bias", true},       {"--guide-skip", true},
    {"--require-endings", true},
};

// The numbers of the command line: the option, its range, and where it goes.
struct WholeOption {
    const char* name;
    unsigned long long low, high;
    std::function<void(Options&, unsigned long long)> set;
};

const WholeOption kWholeOptions[] = {
    {"--seed", 0, 4294967295ull, [](Options& o, unsigned long long n) { o.seed = static_cast<std::uint32_t>(n); }},
    {"--events", 1, 1000000000ull, [](Options& o, unsigned long long n) { o.events = static_cast<long>(n); }},
    {"--require-endings", 0, 2, [](Options& o, unsigned long long n) { o.requireEndings = static_cast<int>(n); }},
};

// Reads the command line into `o`; the first fault when it does not read.
std::optional<std::string> readOptions(int argc, char** argv, Options& o) {
    const engine::CommandLine line(argc, argv, kOptions);
    if (!line.error().empty()) return line.error();
    for (const WholeOption& w : kWholeOptions) {
        if (!line.has(w.name)) continue;
        const std::optional<unsigned long long> n = engine::wholeNumber(line.value(w.name), w.low, w.high);
        if (!n)
            return std::string(w.name) + " needs a whole number from " + std::to_string(w.low) + " to " +
                   std::to_string(w.high) + ", not " + engine::quote(line.value(w.name));
        w.set(o, *n);
    }
    if (line.has("--guide-bias")) {
        const std::optional<double> bias = engine::decimalNumber(line.value("--guide-bias"), 0, 1);
        if (!bias) return "--guide-bias needs a number from 0 to 1, not " + engine::quote(line.value("--guide-bias"));
        o.guideBias = *bias;
    }
    if (!line.has("--prefs")) return std::string("--prefs DIR is needed");
    if (line.has("--guide-skip") && !line.has("--guide")) return std::string("--guide-skip needs --guide");
    o.prefs = line.value("--prefs");
    o.assets = line.has("--assets") ? fs::path(line.value("--assets")) : engine::defaultAssetDir();
    o.record = line.value("--record");
    o.guide = line.value("--guide");
    o.guideSkip = line.value("--guide-skip");
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (std::optional<std::string> fault = readOptions(argc, argv, o)) {
        std::cerr << *fault << "\n";
        usage();
        return 2;
    }
    std::vector<engine::ScriptLine> guide;
    if (!o.guide.empty()) {
        if (std::optional<std::string> fault = readGuide(o.guide, o.guideSkip, guide)) {
            std::cerr << *fault << "\n";
            return 2;
        }
    }
    // Every run starts from an empty store: only the store's own files are removed from the folder.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(o.prefs, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(engine::PrefStore::kFileName, 0) == 0) fs::remove(entry.path(), ec);
    }
    if (!o.record.empty() && o.record.has_parent_path()) fs::create_directories(o.record.parent_path(), ec);
    return Monkey(o, std::move(guide)).run();
}
