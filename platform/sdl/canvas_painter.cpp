/*
 * Draws a frame's list of pictures, labels, sliders and drop-downs through an SDL renderer, then
 * the overlay's pictures on top. Pictures and texts become textures when first needed and stay in
 * two caches with byte budgets, which are trimmed by frame number after the drawing. A picture can
 * also come early: adopt queues it, uploadAhead sends it in bands of rows, and picture finishes
 * whatever part is still missing. The shrink factor decides whether a copy is fine enough: a lower
 * number means more detail, and a copy coarser than the painter's own factor is replaced.
 */
#include "platform/sdl/canvas_painter.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/core/assets.h"
#include "platform/core/canvas_overlay.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/sdl/text_layout.h"
#include "platform/sdl/widgets.h"

namespace engine {
namespace {

constexpr SDL_Color kTrack{0xC9, 0xCE, 0xD4, 0xFF};
constexpr SDL_Color kTrackFilled{0x3B, 0x7D, 0xD8, 0xFF};
constexpr SDL_Color kKnobEdge{0x2B, 0x3A, 0x4A, 0xFF};
constexpr SDL_Color kKnob{0xFF, 0xFF, 0xFF, 0xFF};
constexpr SDL_Color kArrow{0x2B, 0x3A, 0x4A, 0xFF};

// The clamp comes before the conversion, as a value outside 0 to 1 would not fit a byte. 0.5 gives
// 127.5, which rounds to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The tint is state that stays on the texture, so it is set before each copy; the same texture may
// be drawn with another tint next.
void tintTexture(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(t, channel(c.a));
}

SDL_FRect frect(const PixelRect& r) { return SDL_FRect{r.x, r.y, r.w, r.h}; }

// A plain picture's colour under a tint.
SDL_Color tinted(SDL_Color c, Color tint) {
    // A tint can only darken: 200 at 0.5 gives 100, and a tint above 1 counts as 1.
    auto mix = [](Uint8 v, float t) { return static_cast<Uint8>(std::lround(v * std::clamp(t, 0.0f, 1.0f))); };
    return SDL_Color{mix(c.r, tint.r), mix(c.g, tint.g), mix(c.b, tint.b), mix(c.a, tint.a)};
}

}  // namespace

// Later items are drawn over earlier ones, so the open drop-down's list covers the scene and the
// platform's overlay covers both.
void buildFrameList(const World& world, const OpenDropdown* open, DrawList& out) {
    buildDrawList(world, out);
    if (open) open->appendItems(out);
    if (CanvasOverlay* overlay = world.platform().canvasOverlay()) overlay->appendDrawItems(out);
}

std::filesystem::path findFont(const std::filesystem::path& assets) {
    // Passing an error code makes an unreadable path count as "no file" instead of throwing.
    // ESCAPE_FONT wins only when it names a regular file.
    std::error_code ec;
    if (const char* env = std::getenv("ESCAPE_FONT"); env && *env && std::filesystem::is_regular_file(env, ec))
        return env;
    // The cooked font carries every character of the scenes' texts; the others are fallbacks.
    const std::array<std::filesystem::path, 6> candidates{
        wholeFont(assets),
        firstSceneFont(assets),
        assets / "fonts" / "NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
        "/system/fonts/NotoSansCJK-Regular.ttc",
    };
    for (const auto& c : candidates)
        if (std::filesystem::is_regular_file(c, ec)) return c;
    // An empty path means no font was found; text reports that when the first label needs one.
    return {};
}

std::filesystem::path wholeFont(const std::filesystem::path& assets) { return assets / "fonts" / "game.otf"; }
std::filesystem::path firstSceneFont(const std::filesystem::path& assets) {
    return assets / "fonts" / "first-scene.otf";
}

CanvasPainter::CanvasPainter(SDL_Renderer* renderer, std::filesystem::path assets, Log log, Budget budget)
    : renderer_(renderer),
      pictureDir_(assets / "pictures"),
      log_(std::move(log)),
      budget_(budget),
      pictures_(budget.pictureBytes, budget.idleFrames),
      texts_(budget.textBytes, budget.idleFrames),
      fontPath_(findFont(assets)) {
    // The font of the first scene is a stopgap: while it is in use, the path of the whole font is
    // remembered and looked for at each draw.
    if (fontPath_ == firstSceneFont(assets)) wholeFontDue_ = wholeFont(assets);
    if (std::string why; !startFontLibrary(why)) log_("text cannot be drawn: " + why);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        for (int limit : {info.max_texture_width, info.max_texture_height})
            if (limit > 0) maxPictureSide_ = std::min(maxPictureSide_, limit);
    }
    // The shrink is chosen here already, because pictures can be offered to the painter before its
    // first draw.
    SDL_Rect area{};
    SDL_RenderGetViewport(renderer_, &area);
    setShrink(shrinkFor(Vec2{static_cast<float>(area.w), static_cast<float>(area.h)}));
}

// An open font is kept, and an empty one is ignored. The size it was opened at is noted so that
// text knows whether it has to be changed.
void CanvasPainter::takeFont(LabelFont font) {
    if (font_ || !font.get()) return;
    fontSize_ = font.pixels();
    font_ = font.release(fontBytes_);
}

void CanvasPainter::setShrink(int shrink) {
    shrink_ = shrink;
    pictures_.setBudget(shrunk(budget_.pictureBytes, shrink));
}

// Doubles the factor as long as the reduced picture would still not be stretched on the output. At
// a scale of 0.3, halving draws it at 0.6, but quartering would need 1.2, so the result is 2. The
// upper limit also ends the loop for a scale of 0.
int CanvasPainter::shrinkFor(Vec2 output) {
    const float scale = Letterbox::fit(output).scale();
    int shrink = 1;
    while (shrink < kMaxPictureShrink && scale * static_cast<float>(shrink * 2) <= 1.0f) shrink *= 2;
    return shrink;
}

// The renderer is not owned here and must outlive the painter, since SDL textures belong to the
// renderer that made them.
CanvasPainter::~CanvasPainter() {
    pictures_.clear();
    texts_.clear();
    runtime_.clear();
    pending_.clear();
    if (font_) fontLibrary().closeFont(font_);
}

// Drops what holds a texture, including half-sent pictures. The font, the pictures read ahead and
// the names known to be missing hold none and stay.
void CanvasPainter::forgetTextures() {
    pictures_.clear();
    texts_.clear();
    runtime_.clear();
    pending_.clear();
}

void CanvasPainter::takeWholeFontOnceArrived() {
    std::error_code ec;
    if (wholeFontDue_.empty() || !std::filesystem::is_regular_file(wholeFontDue_, ec)) return;
    // Emptying wholeFontDue_ makes the change happen once; later draws return at the check above.
    fontPath_ = std::exchange(wholeFontDue_, {});
    // The texts made so far show the same glyphs; they are made again all the same, so that none
    // keeps a box for a character the cut font lacked.
    texts_.clear();
    // No new font is opened here. With font_ null and fontReported_ false, the next text to be
    // made opens it from the new path.
    if (font_) fontLibrary().closeFont(std::exchange(font_, nullptr));
    fontBytes_.clear();
    fontReported_ = false;
}

void CanvasPainter::draw(const DrawList& list, const OverlayPainter& overlay) {
    PartTimer timed(costs_, TurnCosts::Part::Draw);
    // Lets text tell a label made during the drawing from one made ahead, whose time is not
    // charged to the draw.
    drawing_ = true;
    // Runs before any item, so that one frame does not mix texts of both fonts.
    takeWholeFontOnceArrived();
    ++frame_;
    drawnBytes_ = 0;
    drawn_.clear();
    // The viewport, not the target's size: the window's blend textures may be larger than the
    // window, and it draws into their corner.
    SDL_Rect area{};
    SDL_RenderGetViewport(renderer_, &area);
    box_ = Letterbox::fit(Vec2{static_cast<float>(area.w), static_cast<float>(area.h)});
    // The factor only goes down here. A larger output needs finer pictures, while after a smaller
    // one the finer copies still serve.
    if (int shrink = shrinkFor(box_.output()); shrink < shrink_) setShrink(shrink);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A scene's plain opaque background over the whole output is the clear itself: one pass over
    // the pixels instead of two, which a renderer without a graphics card feels every frame.
    SDL_Color clear{0, 0, 0, 255};
    auto items = list.items.begin();
    // The clear colour stays black unless the first item can stand in for the clear; in that case
    // the item is skipped, as it is already painted.
    if (items != list.items.end() && clearsOutput(*items, clear)) ++items;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (; items != list.items.end(); ++items) {
        const DrawItem& item = *items;
        // An item clipped away entirely is passed over before its picture or text is even looked
        // up.
        if (!clipTo(item.clip)) continue;
        switch (item.kind) {
            case DrawItem::Kind::Picture: drawPicture(item); break;
            case DrawItem::Kind::Label: drawLabel(item); break;
            case DrawItem::Kind::Slider: drawSlider(item); break;
            case DrawItem::Kind::Dropdown: drawDropdown(item); break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The overlay comes after the clip is lifted, because its positions refer to the whole output
    // and not to an item's clip.
    drawOverlay(overlay);
    // What was read ahead for the first drawing and not shown in it is read again when needed.
    preloaded_.clear();
    // Trimming waits until everything has been drawn, when the entries used carry this frame's
    // number.
    pictures_.trim(frame_);
    texts_.trim(frame_);
    drawing_ = false;
}

bool CanvasPainter::clipTo(const Rect& clip) {
    PixelBox b = box_.clipBox(clip);
    if (b.empty()) return false;
    SDL_Rect r{b.x, b.y, b.w, b.h};
    SDL_RenderSetClipRect(renderer_, &r);
    return true;
}

// Tries the sources from cheapest to dearest: the cache, the pictures being sent, those read
// ahead, the source callback and at last the file. Null means that the picture cannot be drawn.
const CanvasPainter::LoadedPicture* CanvasPainter::picture(const std::string& name) {
    if (LoadedPicture* p = pictures_.use(name, frame_)) {
        // A cached copy with shrink 4 is too coarse once the painter needs 2; it is erased and
        // obtained again below.
        if (p->shrink <= shrink_) {
            noteDrawn(name, *p);
            return p;
        }
        pictures_.erase(name);
    }
    // A name that failed once is not tried again, which saves a decode per frame and keeps the log
    // to one line.
    if (missing_.count(name)) return nullptr;
    if (auto part = pending_.find(name); part != pending_.end()) {
        PartTimer timed(costs_, TurnCosts::Part::DrawUpload);
        // Moved out before the entry is erased. If this copy turns out too coarse, it is dropped
        // here and the search goes on below.
        Pending p = std::move(part->second);
        pending_.erase(part);
        if (p.decoded.shrink <= shrink_) {
            const LoadedPicture* done = finish(name, std::move(p));
            if (done) noteDrawn(name, *done);
            return done;
        }
    }
    DecodedPicture d;
    bool decoded = true;
    // Held in an optional so that it can be stopped by hand before the upload, which is timed
    // separately.
    std::optional<PartTimer> decoding(std::in_place, costs_, TurnCosts::Part::DrawDecode);
    if (auto early = preloaded_.find(name); early != preloaded_.end()) {
        d = std::move(early->second);
        preloaded_.erase(early);
    } else if (source_) {
        d = source_(name);
    } else {
        decoded = false;
    }
    // Not decoded yet, or decoded for an output smaller than this one: read at the size it needs now.
    if (!decoded || d.shrink > shrink_) d = decodePicture(pictureDir_, name, maxPictureSide_, shrink_);
    decoding.reset();
    PartTimer uploading(costs_, TurnCosts::Part::DrawUpload);
    const LoadedPicture* p = upload(name, std::move(d));
    if (p) noteDrawn(name, *p);
    return p;
}

// Queues a decoded picture with a texture that has no pixels of it yet. One that is already held,
// too coarse or without a surface is ignored.
void CanvasPainter::adopt(const std::string& name, DecodedPicture picture) {
    if (holdsPicture(name) || picture.shrink > shrink_ || !picture.surface) return;
    const SDL_Surface& s = *picture.surface;
    Texture texture = takeOverTexture(s.w, s.h);
    if (!texture) {
        texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.w, s.h));
        // Without a texture made ahead, the drawing makes it (and says why when it cannot).
        if (!texture) return;
        ++picturesMade_;
    }
    // The 0 is the number of rows sent so far, and the running number lets uploadAhead serve the
    // oldest picture first.
    pending_.emplace(name, Pending{std::move(picture), std::move(texture), 0, adopted_++});
}

// Saves creating a texture by reusing one the cache can give up. The old pixels remain in it until
// uploadAhead and finish have written all rows.
CanvasPainter::Texture CanvasPainter::takeOverTexture(int w, int h) {
    auto bytes = [](int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; };
    // What goes into the cache once the pictures going up are done, this one with them.
    std::size_t extra = bytes(w, h);
    // The queued pictures are counted as well, because they enter the cache too and take their
    // share of its budget.
    for (const auto& [name, p] : pending_) extra += bytes(p.decoded.surface->w, p.decoded.surface->h);
    // Size, format and access are fixed when an SDL texture is created, so only an exact match can
    // be refilled.
    auto sameKind = [&](const LoadedPicture& p) {
        Uint32 format = 0;
        int access = 0, tw = 0, th = 0;
        return p.texture && SDL_QueryTexture(p.texture.get(), &format, &access, &tw, &th) == 0 &&
               format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STATIC && tw == w && th == h;
    };
    std::optional<LoadedPicture> dropped = pictures_.takeDropped(extra, frame_, sameKind);
    return dropped ? std::move(dropped->texture) : nullptr;
}

// Marks a cached picture as used in this frame and returns its size in bytes. A queued one gives
// its full size however many rows were sent, and an unknown one gives 0.
std::size_t CanvasPainter::touch(const std::string& name) {
    if (const LoadedPicture* p = pictures_.use(name, frame_)) return p->bytes;
    auto part = pending_.find(name);
    if (part == pending_.end()) return 0;
    const SDL_Surface& s = *part->second.decoded.surface;
    return static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h) * 4;
}

// Sends queued rows up to about `bytes` and returns how many bytes went. With 400 bytes a row and
// a budget of 1000, two rows go; the 200 left are less than a row, so it stops and returns 800.
std::size_t CanvasPainter::uploadAhead(std::size_t bytes) {
    std::size_t total = 0;
    while (!pending_.empty()) {
        auto first = std::min_element(pending_.begin(), pending_.end(),
                                      [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
        Pending& p = first->second;
        const SDL_Surface& s = *p.decoded.surface;
        const std::size_t rowBytes = static_cast<std::size_t>(s.w) * 4;
        const int room = static_cast<int>(std::min<std::size_t>(bytes / rowBytes, INT_MAX));
        if (room == 0 && total > 0) break;
        // At least one row goes even when the budget is smaller than a row, otherwise a wide
        // picture would not progress. A finished picture leaves the queue at once, so one found
        // here still has rows to send.
        const int rows = std::clamp(room, 1, s.h - p.rows);
        SDL_Rect band{0, p.rows, s.w, rows};
        // The source address advances by the pitch, since the rows of a surface may be padded
        // beyond their pixels.
        SDL_UpdateTexture(p.texture.get(), &band, static_cast<const Uint8*>(s.pixels) + p.rows * s.pitch, s.pitch);
        p.rows += rows;
        const std::size_t sent = rowBytes * static_cast<std::size_t>(rows);
        total += sent;
        if (p.rows == s.h) {
            // The name is copied and the picture moved out first, because erasing the entry
            // destroys both.
            std::string name = first->first;
            Pending done = std::move(p);
            pending_.erase(first);
            finish(name, std::move(done));
        }
        // The forced single row can exceed the budget; stopping here keeps the unsigned
        // subtraction from wrapping round.
        if (sent >= bytes) break;
        bytes -= sent;
    }
    return total;
}

// Sends the rows not sent yet, which is the whole picture when uploadAhead did not get to it, and
// puts the texture into the cache.
const CanvasPainter::LoadedPicture* CanvasPainter::finish(const std::string& name, Pending p) {
    const SDL_Surface& s = *p.decoded.surface;
    if (p.rows < s.h) {
        SDL_Rect rest{0, p.rows, s.w, s.h - p.rows};
        SDL_UpdateTexture(p.texture.get(), &rest, static_cast<const Uint8*>(s.pixels) + p.rows * s.pitch, s.pitch);
    }
    return keep(name, std::move(p.texture), p.decoded);
}

const CanvasPainter::LoadedPicture* CanvasPainter::upload(const std::string& name, DecodedPicture d) {
    SDL_Texture* texture = d.surface ? SDL_CreateTextureFromSurface(renderer_, d.surface.get()) : nullptr;
    // SDL's reason is used only when decoding worked and the texture failed; otherwise the
    // decoder's own reason stays.
    if (d.surface && !texture) d.why = SDL_GetError();
    if (texture) ++picturesMade_;
    if (!texture) {
        missing_.insert(name);
        log_("picture " + name + " cannot be drawn: " + d.why);
        return nullptr;
    }
    return keep(name, Texture(texture), d);
}

const CanvasPainter::LoadedPicture* CanvasPainter::keep(const std::string& name, Texture texture, const DecodedPicture& d) {
    LoadedPicture p;
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    p.texture = std::move(texture);
    p.alpha = d.alpha;
    p.solid = d.solid;
    p.colour = d.colour;
    p.shrink = d.shrink;
    p.bytes = static_cast<std::size_t>(d.surface->w) * static_cast<std::size_t>(d.surface->h) * 4;
    // Copied before the call, since `p` is moved in the same argument list.
    const std::size_t bytes = p.bytes;
    return &pictures_.insert(name, std::move(p), bytes, frame_);
}

void CanvasPainter::preload(std::vector<std::pair<std::string, DecodedPicture>> pictures) {
    for (auto& [name, decoded] : pictures) preloaded_.insert_or_assign(name, std::move(decoded));
}

// True when this item alone would paint the whole output in one opaque colour, which is then
// stored in `colour`. On false, `colour` is untouched.
bool CanvasPainter::clearsOutput(const DrawItem& item, SDL_Color& colour) {
    if (item.kind != DrawItem::Kind::Picture || item.rotation != 0 || item.tint.a < 1) return false;
    PixelBox b = box_.clipBox(item.rect.intersect(item.clip));
    Vec2 out = box_.output();
    // A box from 160 to 1120 on an output 1280 wide leaves side bars, which have to stay black, so
    // it does not qualify. This is tested before the picture is looked up, which may mean decoding
    // it.
    if (b.x > 0 || b.y > 0 || b.x + b.w < out.x || b.y + b.h < out.y) return false;
    const LoadedPicture* p = picture(item.picture.name);
    if (!p || !p->solid || p->colour.a != 255) return false;
    colour = tinted(p->colour, item.tint);
    return true;
}

void CanvasPainter::drawPicture(const DrawItem& item) {
    const LoadedPicture* p = picture(item.picture.name);
    if (!p) return;
    SDL_FRect dst = frect(box_.toPixels(item.rect));
    // A picture of one colour is filled as a rectangle without its texture. Turned ones take the
    // texture path, since SDL's rectangle fill cannot rotate.
    if (p->solid && item.rotation == 0) {
        SDL_Color c = tinted(p->colour, item.tint);
        if (c.a == 0) return;
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        // The other drawing code relies on blending being on, as draw left it.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_Texture* t = p->texture.get();
    tintTexture(t, item.tint);
    // Opaque pictures are copied, not blended: the same result, and cheaper without a graphics card.
    SDL_SetTextureBlendMode(t, p->alpha || item.tint.a < 1 || item.rotation != 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (item.rotation == 0) {
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    } else {
        // Canvas angles turn counter-clockwise; the renderer's turn clockwise.
        SDL_RenderCopyExF(renderer_, t, nullptr, &dst, -item.rotation, nullptr, SDL_FLIP_NONE);
    }
}

// The zero bytes keep the parts apart, so that "A1" at size 2 and "A" at size 12 get different
// keys. The width is rounded: 200.2 and 200.4 pixels share one block.
std::string CanvasPainter::textKey(const std::string& words, int pixelSize, float wrapPixels) {
    std::string key = words;
    key += '\0';
    key += std::to_string(pixelSize);
    key += '\0';
    key += std::to_string(std::lround(wrapPixels));
    return key;
}

bool CanvasPainter::holdsText(const std::string& words, int fontSize, const Rect& rect) const {
    return texts_.contains(textKey(words, labelPixels(fontSize), box_.toPixels(rect).w));
}

// True only when a block was made by this call. A text already held, an empty one or a full budget
// gives false, so making texts ahead does not go on past the budget.
bool CanvasPainter::makeTextAhead(const std::string& words, int fontSize, const Rect& rect) {
    int px = labelPixels(fontSize);
    if (px < 1 || words.empty() || texts_.bytes() >= texts_.budget() || holdsText(words, fontSize, rect)) return false;
    return text(words, px, box_.toPixels(rect).w) != nullptr;
}

// Returns the wrapped and rendered block for these words, making it when the cache lacks it; null
// when no font can be opened. The size and width are in pixels, not canvas units.
const CanvasPainter::TextBlock* CanvasPainter::text(const std::string& words, int pixelSize, float wrapPixels) {
    std::string key = textKey(words, pixelSize, wrapPixels);
    if (TextBlock* b = texts_.use(key, frame_)) return b;
    PartTimer timed(drawing_ ? costs_ : nullptr, TurnCosts::Part::DrawText);
    if (!font_) {
        // After one reported failure, labels are left out silently until a new font arrives.
        if (fontReported_) return nullptr;
        std::string fault;
        if (!fontPath_.empty()) takeFont(openLabelFont(fontPath_, pixelSize, fault));
        if (!font_) {
            fontReported_ = true;
            log_(fontPath_.empty() ? std::string("no font for labels was found; set ESCAPE_FONT to one")
                                   : "font " + fontPath_.string() + " cannot be opened: " + fault);
            return nullptr;
        }
    }
    // One open font serves all sizes. The change must come before the wrapping, which measures
    // with the font's current size.
    if (fontSize_ != pixelSize) {
        fontLibrary().setFontSize(font_, pixelSize);
        fontSize_ = pixelSize;
    }
    const FontLibrary& ttf = fontLibrary();
    MeasureText measure = [this, &ttf](const std::string& s) {
        int w = 0, h = 0;
        ttf.sizeUTF8(font_, s.c_str(), &w, &h);
        return static_cast<float>(w);
    };
    TextBlock block;
    block.lineSkip = ttf.fontLineSkip(font_);
    std::size_t bytes = 0;
    // An empty line still gets an entry, without a texture, so that it takes up its height when
    // the label is drawn.
    for (const std::string& line : wrapLines(words, wrapPixels, measure)) {
        Line out;
        if (!line.empty()) {
            // Rendered in white so that the tint can turn it into any colour, which lets labels of
            // different colours share one block.
            if (SDL_Surface* s = ttf.renderUTF8Blended(font_, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                out.texture.reset(SDL_CreateTextureFromSurface(renderer_, s));
                out.w = s->w;
                out.h = s->h;
                bytes += static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4;
                SDL_FreeSurface(s);
                if (out.texture) SDL_SetTextureBlendMode(out.texture.get(), SDL_BLENDMODE_BLEND);
            }
        }
        block.lines.push_back(std::move(out));
    }
    // The key's length is counted too, so even a text without visible lines weighs on the budget.
    return &texts_.insert(key, std::move(block), bytes + key.size(), frame_);
}

void CanvasPainter::drawLabel(const DrawItem& item) {
    int px = labelPixels(item.fontSize);
    if (px < 1) return;
    PixelRect area = box_.toPixels(item.rect);
    const TextBlock* block = text(item.text, px, area.w);
    if (!block) return;
    // The lines stand as one block in the middle of the label's rectangle.
    float total = static_cast<float>(block->lineSkip) * static_cast<float>(block->lines.size());
    // Two lines of 30 in a rectangle 100 high start 20 below its top. A block taller than the
    // rectangle sticks out equally at both ends.
    float y = area.y + (area.h - total) / 2;
    SDL_FPoint centre{area.x + area.w / 2, area.y + area.h / 2};
    for (const Line& line : block->lines) {
        if (line.texture) {
            float lw = static_cast<float>(line.w);
            float x = item.align == Align::Left    ? area.x
                      : item.align == Align::Right ? area.x + area.w - lw
                                                   : area.x + (area.w - lw) / 2;
            SDL_FRect dst{x, y, lw, static_cast<float>(line.h)};
            tintTexture(line.texture.get(), item.tint);
            if (item.rotation == 0) {
                SDL_RenderCopyF(renderer_, line.texture.get(), nullptr, &dst);
            } else {
                // SDL wants the pivot relative to the line's own corner. Measured from there to
                // the label's centre, it makes all lines turn as one block instead of each about
                // itself.
                SDL_FPoint pivot{centre.x - dst.x, centre.y - dst.y};
                SDL_RenderCopyExF(renderer_, line.texture.get(), nullptr, &dst, -item.rotation, &pivot, SDL_FLIP_NONE);
            }
        }
        y += static_cast<float>(block->lineSkip);
    }
}

void CanvasPainter::fillCircle(Vec2 c, float radius, SDL_Color colour) {
    constexpr int kSegments = 40;
    // A fan of 40 triangles: vertex 0 is the centre, and vertices 1 to 40 lie on the rim.
    std::array<SDL_Vertex, kSegments + 1> v{};
    v[0] = SDL_Vertex{SDL_FPoint{c.x, c.y}, colour, SDL_FPoint{0, 0}};
    for (int i = 0; i < kSegments; ++i) {
        float a = static_cast<float>(i) * 2 * static_cast<float>(M_PI) / kSegments;
        v[static_cast<std::size_t>(i + 1)] =
            SDL_Vertex{SDL_FPoint{c.x + radius * std::cos(a), c.y + radius * std::sin(a)}, colour, SDL_FPoint{0, 0}};
    }
    std::array<int, kSegments * 3> index{};
    for (int i = 0; i < kSegments; ++i) {
        index[static_cast<std::size_t>(3 * i)] = 0;
        index[static_cast<std::size_t>(3 * i + 1)] = i + 1;
        // The modulo closes the circle: for i = 39 the triangle is 0, 40, 1.
        index[static_cast<std::size_t>(3 * i + 2)] = (i + 1) % kSegments + 1;
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), index.data(),
                       static_cast<int>(index.size()));
}

void CanvasPainter::fillTriangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color colour) {
    std::array<SDL_Vertex, 3> v{SDL_Vertex{SDL_FPoint{a.x, a.y}, colour, SDL_FPoint{0, 0}},
                                SDL_Vertex{SDL_FPoint{b.x, b.y}, colour, SDL_FPoint{0, 0}},
                                SDL_Vertex{SDL_FPoint{c.x, c.y}, colour, SDL_FPoint{0, 0}}};
    // Without an index list, SDL takes the vertices three by three in the order given.
    SDL_RenderGeometry(renderer_, nullptr, v.data(), 3, nullptr, 0);
}

void CanvasPainter::drawSlider(const DrawItem& item) {
    SliderTrack t = sliderTrack(item.rect);
    // With a track from 100 to 500, a fraction of 0.25 puts the knob at 200; fractions outside 0
    // to 1 stop at the ends.
    float knobX = t.left + (t.right - t.left) * std::clamp(item.fraction, 0.0f, 1.0f);
    auto bar = [&](float from, float to, SDL_Color c) {
        // The rectangle is given by its centre and size, hence the mean of both ends.
        PixelRect r = box_.toPixels(Rect{(from + to) / 2, t.y, to - from, t.thickness});
        SDL_FRect fr = frect(r);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &fr);
        float radius = r.h / 2;
        // The round caps are centred on the bar's ends, so they reach half its thickness beyond
        // them.
        fillCircle(Vec2{r.x, r.y + radius}, radius, c);
        fillCircle(Vec2{r.x + r.w, r.y + radius}, radius, c);
    };
    bar(t.left, t.right, kTrack);
    // At the very start the filled part is left out; its caps alone would already paint a dot.
    if (knobX > t.left) bar(t.left, knobX, kTrackFilled);
    Vec2 knob = box_.toPixels(Vec2{knobX, t.y});
    float r = t.knobRadius * box_.scale();
    fillCircle(knob, r, kKnobEdge);
    // The smaller white disc leaves a ring of at least 2 pixels: a radius of 10 gives an inner one
    // of 8, a radius of 50 one of 44. A tiny knob is all edge.
    fillCircle(knob, std::max(0.0f, r - std::max(2.0f, r * 0.12f)), kKnob);
}

void CanvasPainter::drawDropdown(const DrawItem& item) {
    // The drop-down's face is its picture and its caption label; it adds the arrow that says it opens.
    float size = std::min(item.rect.h * 0.22f, 30.0f);
    // The arrow's place depends on the height alone: a box 100 high has it 60 in from the right
    // edge, however wide it is.
    float cx = item.rect.right() - item.rect.h * 0.6f;
    Vec2 a = box_.toPixels(Vec2{cx - size, item.rect.cy + size / 2});
    Vec2 b = box_.toPixels(Vec2{cx + size, item.rect.cy + size / 2});
    Vec2 c = box_.toPixels(Vec2{cx, item.rect.cy - size / 2});
    fillTriangle(a, b, c, kArrow);
}

void CanvasPainter::drawOverlay(const OverlayPainter& overlay) {
    Vec2 screen = overlay.screenPixels();
    Vec2 out = box_.output();
    // Overlay items use the overlay's own screen size and are stretched to the whole output
    // without the letterbox: a screen 640 wide on an output of 1280 doubles x and width. A size of
    // 0 leaves the scale at 1.
    float sx = screen.x > 0 ? out.x / screen.x : 1, sy = screen.y > 0 ? out.y / screen.y : 1;
    for (const OverlayItem& item : overlay.items()) {
        if (!item.picture || item.picture->width() <= 0 || item.picture->height() <= 0) continue;
        const RuntimePicture& p = *item.picture;
        // The key is the picture's address, which another picture could take later, so entries not
        // used in a frame are removed below. Version and size tell whether the pixels must be sent
        // again.
        RuntimeTexture& entry = runtime_[&p];
        if (!entry.texture || entry.version != p.version() || entry.w != p.width() || entry.h != p.height()) {
            // The surface only borrows the picture's tightly packed rows of 3 bytes a pixel; the
            // texture gets its own copy, so freeing the surface leaves the picture intact.
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(p.rgb().data()), p.width(),
                                                                p.height(), 24, p.width() * 3, SDL_PIXELFORMAT_RGB24);
            entry.texture.reset(s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr);
            if (s) SDL_FreeSurface(s);
            entry.version = p.version();
            entry.w = p.width();
            entry.h = p.height();
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        }
        // Set before the check for a texture, so an entry that failed survives the clean-up, and
        // its texture is tried again at the next draw.
        entry.lastUse = frame_;
        if (!entry.texture) continue;
        tintTexture(entry.texture.get(), item.tint);
        SDL_FRect dst{item.x * sx, item.y * sy, item.w * sx, item.h * sy};
        SDL_RenderCopyF(renderer_, entry.texture.get(), nullptr, &dst);
    }
    // A runtime picture not drawn this frame may be gone: its texture goes too.
    std::erase_if(runtime_, [&](const auto& kv) { return kv.second.lastUse != frame_; });
}

}  // namespace engine
