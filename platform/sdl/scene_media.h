#pragma once
// What a scene's pictures and sounds cost, taken off the frame. When a scene loads, every picture
// and clip it names is queued for the decode worker: first the pictures on screen in drawing order
// and the ring the window draws where a tap lands, then the effects, then what the game says the screens one tap away show (NextScreens), then the
// other pictures nearest the screen first (a neighbouring view lies beside the one shown, a page or
// window over it), and the list is ranked again in the frame after what is on screen changes. Each
// frame, and each turn the window waits while work ahead is left, then only hands over finished
// work: decoded effects to the sound device, and decoded pictures to the painter, uploaded a budget
// of bytes a turn and only while its texture budget has room (not in the frame that changes the
// screen nor in the one that ranks the work for it). A picture the painter needs before the worker
// got to it is decoded at once, so it is drawn in that frame all the same. The effects of a scene
// go when another replaces it, except those the new one names too or an object kept from an
// earlier scene (the sound service) still names.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/sdl/decode_queue.h"
#include "platform/sdl/host_pictures.h"
#include "platform/sdl/turn_costs.h"

namespace engine {

class CanvasPainter;
class Component;
class Runtime;
class SdlAudio;
class World;
struct TypeInfo;

class SceneMedia {
public:
    struct Budget {
        // Decoded results waiting for the frame, at the canvas's size (a quarter of it in a window
        // of half that size, as the painter's budget): a few of the room's views, and what the
        // painter's texture budget has room for goes on to it.
        std::size_t storeBytes = std::size_t{8} << 20;
        // Bytes of pixels a turn uploads into textures ahead of need (one row at least). Making a
        // texture costs about what filling it does (its memory is touched for the first time), so
        // a turn either sends rows of the textures made or makes new ones, up to this many bytes
        // of them (one at least), never both.
        std::size_t uploadBytes = std::size_t{1} << 19;
        // Clips longer than this are music: streamed as they play, never decoded whole.
        long effectSeconds = 10;
    };

    SceneMedia(CanvasPainter& painter, SdlAudio& audio, const Runtime& runtime, const std::filesystem::path& assets,
               Budget budget, DecodeQueue::Mode mode);
    SceneMedia(CanvasPainter& painter, SdlAudio& audio, const Runtime& runtime, const std::filesystem::path& assets);
    ~SceneMedia();
    SceneMedia(const SceneMedia&) = delete;
    SceneMedia& operator=(const SceneMedia&) = delete;

    // Between frames (Slices mode), pictures go to the host's decoder where it offers one (the page's
    // worker); the host outlives this.
    void decodeOnHost(const PictureHost& host);

    // After each frame of the game, before it is drawn. `animating`: the window draws a blend or
    // a motion in this frame, which lays out no label ahead (one can cost as much as the drawing).
    void frame(const World& world, bool animating = false);
    // While the window waits for input: pictures decoded ahead are made into textures, a budget a
    // call. True while work ahead is left (the worker decoding, or a result waiting that fits), so
    // that the window comes back for it soon; false once the room can be left alone.
    bool workAhead();

    // A label on a screen one tap away, where it stands now.
    struct AheadLabel {
        std::string words;
        int fontSize = 0;
        Rect rect;
    };
    // The order of work for the scene as the world shows it now (without what is already done);
    // `held` gets the pictures one tap away that already have their textures, `labels` the labels
    // drawn on those screens.
    std::vector<DecodeJob> rank(const World& world, std::vector<std::string>* held = nullptr,
                                std::vector<AheadLabel>* labels = nullptr) const;
    // Bytes of pixels the last turn uploaded ahead of need, and the bytes of the textures it made
    // for pictures decoded ahead.
    std::size_t uploadedLastFrame() const { return uploaded_; }
    std::size_t madeLastFrame() const { return made_; }
    // Whether the last frame decoded a picture or clip itself (between frames, where there is no
    // worker thread, and not on the host's).
    bool decodedLastFrame() const { return decoded_; }
    // Whether the last turn laid out a label's lines ahead of need.
    bool madeTextLastFrame() const { return madeText_; }
    // Where its costs go, turn by turn (none: not timed).
    void measureInto(TurnCosts* costs) { costs_ = costs; }

private:
    std::vector<std::string> onScreen(const World& world) const;
    // Rows of the textures made ahead, or else decoded pictures made into textures in rank order,
    // within the upload budget and the painter's room.
    void adoptReady(std::size_t room);
    // Lays out the first label one tap away whose lines are not made; true when it made one.
    bool makeTextAhead();
    // The scenes whose objects are alive: the current one and those objects were kept from.
    static std::vector<std::string> liveScenes(const World& world);
    // One job decoded, or handed to the host and what it finished taken; true when this thread decoded.
    bool decodeBetweenFrames();
    // What a component is to the media (a picture, a label, hints of the screens one tap away),
    // found once for each type of component: the walks over the scene look at every component of
    // it, and a cast to each would cost more than the rest of the walk.
    enum Role : unsigned { kPicture = 1, kLabel = 2, kHints = 4 };
    unsigned roleOf(const Component& c) const;

    CanvasPainter& painter_;
    SdlAudio& audio_;
    const Runtime& runtime_;
    std::filesystem::path assets_;
    Budget budget_;
    DecodeQueue::Mode mode_;
    DecodeQueue queue_;
    std::unique_ptr<HostPictures> host_;
    std::string scene_;
    std::vector<std::string> shown_;
    std::vector<AheadLabel> labels_;  // one tap away, as last ranked
    std::set<std::string> streamed_;  // clips found to be music
    std::size_t uploaded_ = 0;
    std::size_t made_ = 0;
    bool decoded_ = false;
    bool madeText_ = false;
    bool rankDue_ = false;  // the screen changed within the scene: the next frame ranks the work
    std::size_t ahead_ = 0;  // texture bytes made or kept ahead since the screen last changed
    int shrink_ = 0;  // the painter's, when the store's size was set
    std::uint64_t builtAheadSeen_ = 0;  // the runtime's count of scenes built ahead, when last ranked
    TurnCosts* costs_ = nullptr;
    mutable std::unordered_map<const TypeInfo*, unsigned> roles_;
};

}  // namespace engine
