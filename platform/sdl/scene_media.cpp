#include "platform/sdl/scene_media.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "platform/core/builtin.h"
#include "platform/core/next_screens.h"
#include "platform/core/world.h"
#include "platform/sdl/canvas_painter.h"
#include "platform/sdl/motion.h"
#include "platform/sdl/ogg_length.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sound_file.h"
#include "platform/services/runtime.h"

namespace engine {
namespace {

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
constexpr DecodeQueue::Mode kMode = DecodeQueue::Mode::Worker;
#else
constexpr DecodeQueue::Mode kMode = DecodeQueue::Mode::Slices;
#endif

// How far a rectangle lies outside the canvas, in canvas units along both axes; 0 on it.
float distanceFromCanvas(const Rect& r) {
    float dx = std::max(0.0f, std::abs(r.cx - kCanvasRect.cx) - (r.w + kCanvasRect.w) / 2);
    float dy = std::max(0.0f, std::abs(r.cy - kCanvasRect.cy) - (r.h + kCanvasRect.h) / 2);
    return dx + dy;
}

void forEachAhead(const std::vector<std::unique_ptr<SceneObject>>& objects,
                  const std::function<void(const SceneObject&)>& fn) {
    for (const auto& o : objects) {
        fn(*o);
        forEachAhead(o->children(), fn);
    }
}

bool shown(const SceneObject& o, const Picture& p) {
    return o.activeInHierarchy() && p.drawn() && distanceFromCanvas(o.canvasRect()) == 0;
}

// Pictures are decoded at the size the painter makes them now (it reads the size atomically).
DecodeQueue::Decode decoder(const std::filesystem::path& assets, const CanvasPainter& painter, long effectSeconds) {
    auto pictures = assets / "pictures", sounds = assets / "sounds";
    return [pictures, sounds, &painter, effectSeconds](const DecodeJob& job) {
        Decoded d;
        if (job.kind == DecodeJob::Kind::Picture) {
            d.picture = decodePicture(pictures, job.name, painter.maxPictureSide(), painter.pictureShrink());
            if (const SDL_Surface* s = d.picture.surface.get())
                d.bytes = static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4;
            return d;
        }
        std::filesystem::path file = sounds / (job.name + kClipExtension);
        // Music is streamed as it plays: decoding it whole here would only cost memory.
        if (oggVorbisFileLengthMs(file) > static_cast<std::uint64_t>(effectSeconds) * 1000) return d;
        d.clip = readSoundFile(file, SdlAudio::kRate, d.why);
        if (d.clip) d.bytes = d.clip->samples.size() * sizeof(std::int16_t);
        return d;
    };
}

}  // namespace

SceneMedia::SceneMedia(CanvasPainter& painter, SdlAudio& audio, const Runtime& runtime,
                       const std::filesystem::path& assets, Budget budget, DecodeQueue::Mode mode)
    : painter_(painter),
      audio_(audio),
      runtime_(runtime),
      assets_(assets),
      budget_(budget),
      mode_(mode),
      queue_(decoder(assets, painter, budget.effectSeconds), CanvasPainter::shrunk(budget.storeBytes, painter.pictureShrink()),
             mode),
      shrink_(painter.pictureShrink()) {
    painter_.setPictureSource([this](const std::string& name) {
        return std::move(queue_.takeOrDecode(DecodeJob{DecodeJob::Kind::Picture, name}).picture);
    });
}

SceneMedia::SceneMedia(CanvasPainter& painter, SdlAudio& audio, const Runtime& runtime,
                       const std::filesystem::path& assets)
    : SceneMedia(painter, audio, runtime, assets, Budget{}, kMode) {}

SceneMedia::~SceneMedia() { painter_.setPictureSource(nullptr); }

void SceneMedia::decodeOnHost(const PictureHost& host) {
    if (mode_ == DecodeQueue::Mode::Slices && host)
        host_ = std::make_unique<HostPictures>(host, assets_ / "pictures", painter_,
                                               decoder(assets_, painter_, budget_.effectSeconds));
}

bool SceneMedia::decodeBetweenFrames() { return host_ ? host_->turn(queue_) : queue_.runOne(); }

unsigned SceneMedia::roleOf(const Component& c) const {
    auto [it, added] = roles_.try_emplace(&c.type(), 0u);
    if (added)
        it->second = (dynamic_cast<const Picture*>(&c) ? kPicture : 0u) | (dynamic_cast<const Label*>(&c) ? kLabel : 0u) |
                     (dynamic_cast<const NextScreens*>(&c) ? kHints : 0u);
    return it->second;
}

std::vector<std::string> SceneMedia::onScreen(const World& world) const {
    std::vector<std::string> names;
    world.forEachObject([&](SceneObject& o) {
        // The object's first picture, as drawn.
        for (const auto& c : o.components()) {
            if (!(roleOf(*c) & kPicture)) continue;
            const auto& p = static_cast<const Picture&>(*c);
            if (p.picture() && shown(o, p)) names.push_back(p.picture().name);
            break;
        }
    });
    return names;
}

std::vector<std::string> SceneMedia::liveScenes(const World& world) {
    // Objects kept across scenes (the sound service) still need what their own scene named.
    std::vector<std::string> scenes{world.sceneName()};
    for (const auto& root : world.roots())
        if (std::find(scenes.begin(), scenes.end(), root->sceneName()) == scenes.end()) scenes.push_back(root->sceneName());
    return scenes;
}

std::vector<DecodeJob> SceneMedia::rank(const World& world, std::vector<std::string>* held,
                                        std::vector<AheadLabel>* labels) const {
    std::vector<const Runtime::SceneAssets*> named;
    for (const std::string& scene : liveScenes(world)) named.push_back(&runtime_.sceneAssets(scene));
    // One walk over the scene: its pictures where they stand, and what the game says a tap opens.
    struct Drawn {
        std::string_view name;
        Rect rect;
        bool visible = false;  // drawn where it stands (on the screen or off it)
    };
    std::vector<Drawn> drawn;
    std::vector<const SceneObject*> labelled;
    std::vector<Rect> next;
    world.forEachObject([&](SceneObject& o) {
        for (const auto& c : o.components()) {
            const unsigned role = roleOf(*c);
            if (role & kHints) {
                PartTimer timed(costs_, TurnCosts::Part::NextScreens);
                dynamic_cast<const NextScreens&>(*c).nextScreens(next);
            }
            if (role & kPicture) {
                const auto& p = static_cast<const Picture&>(*c);
                if (p.picture()) drawn.push_back({p.picture().name, o.canvasRect(), o.activeInHierarchy() && p.drawn()});
            }
            if (labels && role & kLabel && !static_cast<const Label&>(*c).text().empty() && o.activeInHierarchy())
                labelled.push_back(&o);
        }
    });
    std::vector<DecodeJob> jobs;
    // Views of names the scene holds for the whole ranking: no string is made for a name seen again.
    std::unordered_set<std::string_view> listed;
    auto picture = [&](std::string_view name) {
        if (!listed.insert(name).second) return;
        std::string owned(name);
        if (!painter_.holdsPicture(owned)) jobs.push_back({DecodeJob::Kind::Picture, std::move(owned)});
    };
    auto oneTap = [&](std::string_view name) {
        if (held && !listed.count(name) && painter_.holdsPicture(std::string(name))) held->emplace_back(name);
        picture(name);
    };
    for (const Drawn& d : drawn)
        if (d.visible && distanceFromCanvas(d.rect) == 0) picture(d.name);
    // The window's own answer to any tap, drawn over the screen.
    picture(Motion::kRingPicture);
    // Without a sound device nothing is played: no effect is decoded.
    std::unordered_set<std::string_view> clips;
    for (const Runtime::SceneAssets* a : audio_.silent() ? std::vector<const Runtime::SceneAssets*>{} : named)
        for (const std::string& clip : a->clips)
            if (clips.insert(clip).second && !audio_.hasClip(clip) && !streamed_.count(clip))
                jobs.push_back({DecodeJob::Kind::Sound, clip});
    // Then what the screens one tap away show, in the order the game gives them; the rest by their
    // distance from the screen, then in the scene's order.
    std::vector<std::tuple<std::size_t, float, std::size_t>> order;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        std::size_t region = next.size();
        if (drawn[i].visible)
            for (std::size_t r = 0; r < next.size() && region == next.size(); ++r)
                if (!drawn[i].rect.intersect(next[r]).empty()) region = r;
        order.emplace_back(region, distanceFromCanvas(drawn[i].rect), i);
    }
    std::sort(order.begin(), order.end());
    for (const auto& [region, distance, i] : order) {
        if (region < next.size()) oneTap(drawn[i].name);
        else picture(drawn[i].name);
    }
    for (const Runtime::SceneAssets* a : named)
        for (const std::string& name : a->pictures) picture(name);
    // Last, what the first screen of a scene built ahead of its load shows (a scene arrived after
    // the start, which the game is likely to change to next): its first frame finds it made.
    for (const auto& [scene, objects] : runtime_.builtAhead())
        forEachAhead(objects, [&](const SceneObject& o) {
            if (const Picture* p = o.get<Picture>(); p && p->picture() && shown(o, *p)) picture(p->picture().name);
        });
    // A tap moves a panel: the label keeps its size, and so its lines, where it comes onto the
    // screen. Those on the screen now are drawn already.
    for (const SceneObject* o : labelled) {
        Rect r = o->canvasRect();
        if (distanceFromCanvas(r) == 0) continue;
        for (const Rect& region : next)
            if (!r.intersect(region).empty()) {
                const Label* l = o->get<Label>();
                labels->push_back({l->text(), l->fontSize(), r});
                break;
            }
    }
    return jobs;
}

void SceneMedia::frame(const World& world, bool animating) {
    PartTimer timed(costs_, TurnCosts::Part::Media);
    audio_.collectEnded();
    if (int shrink = painter_.pictureShrink(); shrink != shrink_) {
        shrink_ = shrink;
        queue_.setStoreBytes(CanvasPainter::shrunk(budget_.storeBytes, shrink));
    }
    const bool newScene = world.sceneName() != scene_;
    // A quiet frame changed nothing on screen: the walk over the scene is spared.
    std::vector<std::string> now = newScene || !world.frameWasQuiet() ? onScreen(world) : shown_;
    if (newScene) {
        scene_ = world.sceneName();
        std::set<std::string> clips;
        for (const std::string& scene : liveScenes(world))
            for (const std::string& clip : runtime_.sceneAssets(scene).clips) clips.insert(clip);
        audio_.keepClips(clips);
    }
    // A frame whose screen changed draws what it needs itself and makes no textures ahead. Within a
    // scene the work is ranked anew in the frame after it (one always follows), which makes none
    // either: the frame that answers a tap is the costliest, and the worker's order can wait a
    // frame. A new scene is ranked at once, as the worker has nothing of it yet.
    const bool changed = newScene || now != shown_;
    // A scene built ahead brings its first screen's pictures to the work.
    const bool aheadBuilt = runtime_.scenesBuiltAhead() != builtAheadSeen_;
    builtAheadSeen_ = runtime_.scenesBuiltAhead();
    const bool ranking = newScene || rankDue_ || aheadBuilt;
    if (changed) shown_ = std::move(now);
    rankDue_ = changed && !ranking;
    if (ranking) {
        PartTimer ranked(costs_, TurnCosts::Part::Rank);
        std::vector<std::string> held;
        labels_.clear();
        queue_.want(rank(world, &held, &labels_));
        // Made already, a picture one tap away stays made, and what is made ahead fits beside it.
        ahead_ = 0;
        for (const std::string& name : held) ahead_ += painter_.touch(name);
    }
    for (auto& [name, d] : queue_.takeReady(DecodeJob::Kind::Sound, SIZE_MAX, [](const Decoded&) { return true; })) {
        if (d.clip) audio_.addClip(name, std::move(d.clip));
        else if (d.why.empty()) streamed_.insert(name);
    }
    // Nor does it decode between frames: in the browser a decode there lengthens the very frame
    // the player waits for (entering the room, an answer to a tap).
    decoded_ = false;
    madeText_ = false;
    if (changed || ranking) {
        uploaded_ = 0;
        made_ = 0;
        return;
    }
    adoptReady(painter_.pictureRoom(ahead_));
    // A quiet frame that neither animates nor made a picture ahead has time to spare for one label;
    // a busy one keeps its time for the game and the drawing.
    if (world.frameWasQuiet() && !animating && uploaded_ == 0 && made_ == 0) madeText_ = makeTextAhead();
    if (mode_ == DecodeQueue::Mode::Slices) decoded_ = decodeBetweenFrames();
}

bool SceneMedia::makeTextAhead() {
    PartTimer timed(costs_, TurnCosts::Part::TextAhead);
    for (const AheadLabel& l : labels_)
        if (!painter_.holdsText(l.words, l.fontSize, l.rect)) return painter_.makeTextAhead(l.words, l.fontSize, l.rect);
    return false;
}

void SceneMedia::adoptReady(std::size_t room) {
    PartTimer timed(costs_, TurnCosts::Part::Ahead);
    made_ = 0;
    uploaded_ = painter_.uploading() ? painter_.uploadAhead(budget_.uploadBytes) : 0;
    if (uploaded_ > 0) return;
    // A picture that could not be decoded waits to be asked for: the painter tells why when it
    // would have drawn it, as it does for one read then. In rank order: a picture one tap away
    // still being decoded keeps its room from those ranked below it that were quicker to decode.
    auto fits = [&](const Decoded& d) {
        if (!d.picture.surface || d.bytes > room) return false;
        room -= d.bytes;
        return true;
    };
    for (auto& [name, d] :
         queue_.takeReady(DecodeJob::Kind::Picture, budget_.uploadBytes, fits, DecodeQueue::Order::InRank)) {
        ahead_ += d.bytes;
        made_ += d.bytes;
        painter_.adopt(name, std::move(d.picture));
    }
}

bool SceneMedia::workAhead() {
    adoptReady(painter_.pictureRoom(ahead_));
    // One label a call: the window comes back soon for the next.
    if (makeTextAhead()) return true;
    if (mode_ == DecodeQueue::Mode::Slices && decodeBetweenFrames()) return true;
    return painter_.uploading() || !queue_.settled() || queue_.readyFits(painter_.pictureRoom(ahead_));
}

}  // namespace engine
