#include "platform/services/runtime.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "platform/core/assets.h"
#include "platform/core/canvas_overlay.h"
#include "platform/core/draw_list.h"
#include "platform/core/picture_folder.h"
#include "platform/core/platform.h"

namespace engine {
namespace {

void noteOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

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
        loader_.setPictureCheck([this, folder = std::make_shared<PictureFolder>(assets_ / "pictures")](
                                    const std::string& name) {
            bool found = folder->has(name);
            if (found && noting_) noteOnce(noting_->pictures, name);
            return found;
        });
        loader_.setClipCheck([this, dir = assets_ / "sounds", arriving = options.arriving](const std::string& name) {
            std::error_code ec;
            const std::string file = name + kClipExtension;
            bool found = plainAssetName(name) && (std::filesystem::is_regular_file(dir / file, ec) ||
                                                  (arriving && arriving("sounds/" + file)));
            if (found && noting_) noteOnce(noting_->clips, name);
            return found;
        });
    }
    world_ = std::make_unique<World>(registry_, platform_, prefs_, settings_, loader_);
    overlay_ = std::make_unique<OverlayPainter>(platform_.screenPixels());
}

Runtime::~Runtime() {
    world_.reset();
    if (prefs_.changed()) prefs_.commit();
}

void Runtime::checkScenes() {
    sceneAssets_.clear();
    for (const std::string& name : loader_.sceneNames()) {
        noting_ = &sceneAssets_[name];
        try {
            loader_.build(*world_, name);
        } catch (...) {
            noting_ = nullptr;
            throw;
        }
    }
    noting_ = nullptr;
}

const Runtime::SceneAssets& Runtime::sceneAssets(const std::string& scene) const {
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
    w.changeScene();

    canvasOverlayChanged_ = canvas && canvas->tick(w.timeSinceStart());
    overlay_ = std::make_unique<OverlayPainter>(platform_.screenPixels());
    w.callOverlayPass(*overlay_);

    if (prefs_.changed()) prefs_.commit();
}

double Runtime::secondsUntilNextFrame() const {
    const World& w = *world_;
    if (!w.frameWasQuiet() || canvasOverlayChanged_ || !overlay_->items().empty()) return 0;
    double due = w.secondsUntilDueWork();
    if (CanvasOverlay* canvas = platform_.canvasOverlay())
        due = std::min(due, canvas->secondsUntilWork(w.timeSinceStart()));
    return due;
}

}  // namespace engine
