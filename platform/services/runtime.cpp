/*
 * Wires settings, preferences, scene loader and world together, then drives the game one frame at
 * a time. The checks hooked into the loader serve two ends: they answer whether an asset name is
 * good and, while noting_ points at a scene's entry, they write the name there. checkScenes and
 * prepareAhead set noting_ around a build and clear it afterwards. frame leaves overlay_ and
 * canvasOverlayChanged_ behind, from which secondsUntilNextFrame works out how long the backend
 * may wait.
 */
#include "platform/services/runtime.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <system_error>

#include "platform/core/assets.h"
#include "platform/core/canvas_overlay.h"
#include "platform/core/draw_list.h"
#include "platform/core/picture_folder.h"
#include "platform/core/platform.h"

namespace engine {
namespace {

// Frames between looks for scenes arrived since the start.
constexpr std::uint64_t kAheadLookFrames = 30;

// Searches the list instead of using a set, which would lose the order in which the names were
// first met.
void noteOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

// A binary at /opt/game/run gives /opt/game/assets; where the link cannot be read, "assets" is
// taken relative to the working directory.
std::filesystem::path defaultAssetDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "assets";
    return exe.parent_path() / "assets";
}

Runtime::Runtime(Platform& platform, const RuntimeOptions& options, const RegisterTypes& registerTypes)
    : platform_(platform),
      assets_(options.assets),
      firstScene_(options.firstScene),
      settings_(Settings::load(options.assets / "settings.json")),
      prefs_(options.prefs, [&platform](const std::string& line) { platform.logError(line); }),
      loader_(registry_, options.assets / "scenes") {
    registerTypes(registry_);
    if (options.checkAssetNames) {
        // Copies of the closure share the one PictureFolder through the shared_ptr.
        loader_.setPictureCheck([this, folder = std::make_shared<PictureFolder>(assets_ / "pictures")](
                                    const std::string& name) {
            bool found = folder->has(name);
            if (found && noting_) noteOnce(noting_->pictures, name);
            return found;
        });
        // plainAssetName comes first, so a name it refuses reaches neither the disk nor
        // `arriving`. With the error code, a failed look at the disk counts as not found instead
        // of throwing.
        loader_.setClipCheck([this, dir = assets_ / "sounds", arriving = options.arriving](const std::string& name) {
            std::error_code ec;
            const std::string file = name + kClipExtension;
            bool found = plainAssetName(name) && (std::filesystem::is_regular_file(dir / file, ec) ||
                                                  (arriving && arriving("sounds/" + file)));
            if (found && noting_) noteOnce(noting_->clips, name);
            return found;
        });
    }
    prepareAhead_ = options.checkAssetNames && options.arriving != nullptr;
    world_ = std::make_unique<World>(registry_, platform_, prefs_, settings_, loader_);
    overlay_ = std::make_unique<OverlayPainter>(platform_.screenPixels());
}

Runtime::~Runtime() {
    // The world goes before the commit, so that a preference changed while it is torn down is
    // still written.
    world_.reset();
    if (prefs_.changed()) prefs_.commit();
}

void Runtime::checkScenes() {
    sceneAssets_.clear();
    for (const std::string& name : loader_.sceneNames()) {
        checked_.insert(name);
        // A std::map entry keeps its address while others are added, so the pointer stays good for
        // the whole build.
        noting_ = &sceneAssets_[name];
        try {
            loader_.build(*world_, name);
        } catch (...) {
            // Left set, noting_ would make a later build add its names to this scene's entry.
            noting_ = nullptr;
            throw;
        }
    }
    noting_ = nullptr;
}

const Runtime::SceneAssets& Runtime::sceneAssets(const std::string& scene) const {
    // An unknown scene gets this shared empty entry, so the returned reference is valid either way
    // and the lookup adds nothing to the map.
    static const SceneAssets kNone;
    auto it = sceneAssets_.find(scene);
    return it == sceneAssets_.end() ? kNone : it->second;
}

void Runtime::start() {
    world_->start(firstScene_);
    started_ = true;
}

void Runtime::frame(const FrameInput& input) {
    World& w = *world_;
    CanvasOverlay* canvas = platform_.canvasOverlay();

    w.beginFrame(input.backKey);
    if (input.toBackground) w.deliverLifecycle(*input.toBackground);
    for (Vec2 tap : input.taps) {
        w.noteInput();
        if (canvas && canvas->tap(tap)) continue;
        w.tapAt(tap);
    }
    for (const PointerEvent& e : input.pointer) {
        w.noteInput();
        // Only a Down can become a tap; other kinds go to the widgets alone, with no object.
        if (e.kind != PointerEvent::Kind::Down) {
            if (input.widgets) input.widgets->pointer(e, nullptr);
            continue;
        }
        if (canvas && canvas->tap(e.canvas)) continue;
        SceneObject* hit = hitTest(w, e.canvas);
        if (input.widgets && input.widgets->pointer(e, hit)) continue;
        w.tapOn(hit);
    }
    if (input.action) {
        w.noteInput();
        input.action();
    }

    w.startComponents();
    w.updateComponents();
    w.runTimers();
    w.runTasks();
    w.runSlides();
    w.removeMarked();
    // Compared after changeScene to tell whether this frame loaded a scene, which holds back the
    // work ahead.
    const std::uint64_t loads = w.scenesLoaded();
    w.changeScene();
    const bool sceneChanged = w.scenesLoaded() != loads;

    canvasOverlayChanged_ = canvas && canvas->tick(w.timeSinceStart());
    // A fresh painter drops the last frame's items and takes the screen size as it is now.
    overlay_ = std::make_unique<OverlayPainter>(platform_.screenPixels());
    w.callOverlayPass(*overlay_);

    if (prefs_.changed()) prefs_.commit();
    // A step of the work ahead takes a few milliseconds (one file, or a slice of objects): not in a
    // frame that answers input or loads a scene, which have their own work.
    if (prepareAhead_ && input.empty() && !sceneChanged) prepareAhead();
}

// ahead_ is the state between calls: empty means look for a scene, otherwise go on with that one.
// A call does one step of parsing or building and returns while more is left.
void Runtime::prepareAhead() {
    if (ahead_.empty()) {
        // Counts only calls made with no scene under way: the first looks at once, the next 29
        // return here, the 31st looks again.
        if (aheadLooks_++ % kAheadLookFrames != 0) return;
        for (const std::string& name : loader_.sceneNames())
            if (!checked_.count(name) && name != world_->sceneName()) {
                ahead_ = name;
                break;
            }
        if (ahead_.empty()) return;
    }
    if (loader_.parseAhead(ahead_)) return;
    // Loaded meanwhile, the scene was built for that.
    if (ahead_ != world_->sceneName()) {
        noting_ = &sceneAssets_[ahead_];
        try {
            const bool more = loader_.buildAhead(*world_, ahead_);
            noting_ = nullptr;
            if (more) return;
            ++builtAhead_;
        } catch (const std::exception&) {
            noting_ = nullptr;
            // Drops the half-filled notes. The scene still lands in checked_ below, so it is not
            // tried again.
            sceneAssets_.erase(ahead_);
        }
    }
    // Reached after success, failure or a load meanwhile; the exchange empties ahead_ so that the
    // next call can look for another scene.
    checked_.insert(std::exchange(ahead_, {}));
}

double Runtime::secondsUntilNextFrame() const {
    const World& w = *world_;
    // Any of these asks for a frame at once; past them the earlier of the world's and the canvas
    // overlay's due times counts.
    if (!w.frameWasQuiet() || canvasOverlayChanged_ || !overlay_->items().empty()) return 0;
    double due = w.secondsUntilDueWork();
    if (CanvasOverlay* canvas = platform_.canvasOverlay())
        due = std::min(due, canvas->secondsUntilWork(w.timeSinceStart()));
    return due;
}

}  // namespace engine
