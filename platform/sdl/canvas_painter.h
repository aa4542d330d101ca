#pragma once
// Draws a frame into an SDL renderer: the canvas letterboxed into the renderer's output, every item
// of the draw list clipped to its clip rectangle, then the overlay pass in output pixels. The window
// and the screenshot draw through this same code.
#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/draw_list.h"
#include "platform/sdl/label_font.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/picture_file.h"
#include "platform/sdl/turn_costs.h"

namespace engine {

class World;
struct OpenDropdown;

// The whole picture of a frame as one list: the scene, the open drop-down list over it, then what the
// platform draws over the canvas (the desktop's stand-in ads).
void buildFrameList(const World& world, const OpenDropdown* open, DrawList& out);

// The font file for labels: one that covers Latin, Japanese and Korean text. Empty when none exists.
std::filesystem::path findFont(const std::filesystem::path& assets);
// The cooked font, and the one cut to the first scene's texts alone that the browser's first
// package carries while the cooked one is on its way: the painter draws with the cut one until the
// cooked one is there.
std::filesystem::path wholeFont(const std::filesystem::path& assets);
std::filesystem::path firstSceneFont(const std::filesystem::path& assets);

class CanvasPainter {
public:
    using Log = std::function<void(const std::string&)>;
    // A view's picture is about 5 MB as a texture at the canvas's size: the budget keeps the view in
    // sight, the views and pages one tap away and the interface's small pictures, so that visiting
    // every view of the room does not pile up textures. A view come back to is read again from its
    // file. Pictures are made at the size the output needs, and the budget with them: a window of
    // half the canvas's size holds a quarter of `pictureBytes`.
    struct Budget {
        std::size_t pictureBytes = std::size_t{32} << 20;
        std::size_t textBytes = std::size_t{8} << 20;
        // Drawn frames after which a texture that none of them used goes (about a minute at 60 fps).
        std::uint64_t idleFrames = 3600;
    };

    CanvasPainter(SDL_Renderer* renderer, std::filesystem::path assets, Log log, Budget budget);
    CanvasPainter(SDL_Renderer* renderer, std::filesystem::path assets, Log log)
        : CanvasPainter(renderer, std::move(assets), std::move(log), Budget{}) {}
    ~CanvasPainter();
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    // Draws into the renderer's output; the caller presents it.
    void draw(const DrawList& list, const OverlayPainter& overlay);
    // Pictures read ahead (on another thread while the window opened) for the next drawing, which
    // only makes their textures.
    void preload(std::vector<std::pair<std::string, DecodedPicture>> pictures);
    // The labels' font opened ahead (openLabelFont with findFont's file), used from the first label
    // on; without one the first label opens the file itself and tells why it cannot.
    void takeFont(LabelFont font);
    // The renderer lost its textures (a device reset): they are made again as they are drawn.
    void forgetTextures();
    // Where a picture not yet made into a texture comes from when it is to be drawn; without a
    // source it is read from its file there and then.
    using PictureSource = std::function<DecodedPicture(const std::string& name)>;
    void setPictureSource(PictureSource source) { source_ = std::move(source); }
    // A picture decoded ahead, to be made into a texture before a drawing needs it: its pixels go up
    // a few rows at a time (uploadAhead), the rest at once when it is drawn first. Made, it ranks
    // above the pictures that the last drawing did not use, which go before it past the budget.
    // Where one of those would go at the next drawing anyway and its texture has this picture's
    // size, the texture is taken over instead of one made anew: a renderer without a graphics card
    // touches all of a texture's memory when it makes one and again when it frees one, each about
    // what filling it costs.
    void adopt(const std::string& name, DecodedPicture picture);
    // Textures made for pictures so far.
    int picturesMade() const { return picturesMade_; }
    // Uploads rows of the pictures adopted, at most `bytes` of them (one row at least); the bytes sent.
    std::size_t uploadAhead(std::size_t bytes);
    bool uploading() const { return !pending_.empty(); }
    // A picture one tap away whose texture is made: it counts as drawn last, so that pictures made
    // ahead do not push it out. Its bytes, or those of one still going up (0 when it has neither).
    std::size_t touch(const std::string& name);
    // Whether drawing the picture needs no decoding: its texture is made, or it cannot be.
    bool holdsPicture(const std::string& name) const {
        return pictures_.contains(name) || missing_.count(name) != 0 || preloaded_.count(name) != 0 ||
               pending_.count(name) != 0;
    }
    // Texture bytes left under the budget beside the pictures of the last drawing and `ahead` bytes
    // already made ahead for the next.
    std::size_t pictureRoom(std::size_t ahead) const {
        std::size_t kept = drawnBytes_ + ahead;
        return kept < pictures_.budget() ? pictures_.budget() - kept : 0;
    }
    int maxPictureSide() const { return maxPictureSide_; }
    // How much smaller than their files pictures are made now: the largest step (1, 2 or 4) at
    // which they still have a pixel for every pixel of the output. It only goes down: once the
    // output has grown, textures are made at the larger size, and coarser ones are made again.
    int pictureShrink() const { return shrink_.load(std::memory_order_relaxed); }
    static int shrinkFor(Vec2 output);
    // Bytes at the canvas's size made into what they come to at `shrink`.
    static std::size_t shrunk(std::size_t canvasBytes, int shrink) {
        return canvasBytes / static_cast<std::size_t>(shrink * shrink);
    }

    const Letterbox& letterbox() const { return box_; }
    std::size_t pictureBytes() const { return pictures_.bytes(); }
    std::size_t pictureCount() const { return pictures_.size(); }
    std::size_t textBytes() const { return texts_.bytes(); }
    // Lays out ahead the lines of a label that a tap would bring onto the screen, as drawing it at
    // `rect` (canvas units) would, while the text budget has room: the frame that shows it then
    // finds them made. True when it laid them out now.
    bool makeTextAhead(const std::string& words, int fontSize, const Rect& rect);
    // Whether drawing the label at `rect` finds its lines made.
    bool holdsText(const std::string& words, int fontSize, const Rect& rect) const;
    // Where the drawing's own costs go, turn by turn (none: not timed).
    void measureInto(TurnCosts* costs) { costs_ = costs; }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;
    struct Line {
        Texture texture;  // null for an empty line
        int w = 0, h = 0;
    };
    struct TextBlock {
        std::vector<Line> lines;
        int lineSkip = 0;
    };
    struct LoadedPicture {
        Texture texture;
        bool alpha = false;  // some pixel is not opaque
        bool solid = false;  // every pixel is `colour`: drawn as a filled rectangle, far cheaper
        SDL_Color colour{};
        int shrink = 1;
        std::size_t bytes = 0;
    };
    struct RuntimeTexture {
        Texture texture;
        std::uint64_t version = 0;
        int w = 0, h = 0;
        std::uint64_t lastUse = 0;
    };

    void setShrink(int shrink);
    bool clipTo(const Rect& clip);
    // Whether the item is a plain opaque picture over the whole output, and its colour.
    bool clearsOutput(const DrawItem& item, SDL_Color& colour);
    void drawPicture(const DrawItem& item);
    void drawLabel(const DrawItem& item);
    void drawSlider(const DrawItem& item);
    void drawDropdown(const DrawItem& item);
    void drawOverlay(const OverlayPainter& overlay);
    const LoadedPicture* picture(const std::string& name);
    // The texture of a decoded picture, in the cache; null (the reason logged once) when none.
    const LoadedPicture* upload(const std::string& name, DecodedPicture d);
    // A made texture of `d`'s pixels into the cache, used in this frame.
    const LoadedPicture* keep(const std::string& name, Texture texture, const DecodedPicture& d);
    const TextBlock* text(const std::string& words, int pixelSize, float wrapPixels);
    static std::string textKey(const std::string& words, int pixelSize, float wrapPixels);
    int labelPixels(int fontSize) const { return static_cast<int>(std::lround(fontSize * box_.scale())); }
    void fillCircle(Vec2 centre, float radius, SDL_Color colour);
    void fillTriangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color colour);

    SDL_Renderer* renderer_;
    std::filesystem::path pictureDir_;
    int maxPictureSide_ = kMaxPictureSide;  // the renderer's limit where it has a smaller one
    std::atomic<int> shrink_{1};            // read by the decode worker
    Log log_;
    Budget budget_;
    PictureSource source_;
    Letterbox box_;
    std::uint64_t frame_ = 0;
    std::size_t drawnBytes_ = 0;  // of the pictures the last drawing used
    std::unordered_set<std::string> drawn_;
    void noteDrawn(const std::string& name, const LoadedPicture& p) {
        if (drawn_.insert(name).second) drawnBytes_ += p.bytes;
    }
    LruCache<std::string, LoadedPicture> pictures_;
    LruCache<std::string, TextBlock> texts_;
    std::set<std::string> missing_;  // pictures that failed to load, reported once each
    std::unordered_map<std::string, DecodedPicture> preloaded_;
    // Adopted pictures whose textures are made and part uploaded, in the order they came.
    struct Pending {
        DecodedPicture decoded;
        Texture texture;
        int rows = 0;  // uploaded so far
        std::uint64_t order = 0;
    };
    std::unordered_map<std::string, Pending> pending_;
    std::uint64_t adopted_ = 0;
    const LoadedPicture* finish(const std::string& name, Pending p);
    // A texture of w x h pixels that the budget would free at the next drawing, taken out of the
    // cache; null when there is none.
    Texture takeOverTexture(int w, int h);
    int picturesMade_ = 0;
    std::unordered_map<const RuntimePicture*, RuntimeTexture> runtime_;
    TTF_Font* font_ = nullptr;
    int fontSize_ = 0;
    bool fontReported_ = false;
    std::filesystem::path fontPath_;
    TurnCosts* costs_ = nullptr;
    bool drawing_ = false;  // text laid out now is the drawing's, not made ahead
    std::string fontBytes_;  // the open font's file, when it is opened from memory
    std::filesystem::path wholeFontDue_;  // while drawing with the first scene's font
    void takeWholeFontOnceArrived();
};

}  // namespace engine
