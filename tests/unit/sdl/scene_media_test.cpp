// A scene's pictures and sounds decoded ahead, on the real room: the work is ranked with what is on
// screen first, then the effects, then the pictures nearest the screen; each frame makes at most
// its budget of textures; the effects of a scene go when the next one does not name them and those
// it names stay decoded; and a picture asked for before the worker reached it is drawn in that
// same frame.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "platform/core/builtin.h"
#include "platform/core/next_screens.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/canvas_painter.h"
#include "platform/sdl/motion.h"
#include "platform/sdl/scene_media.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sound_file.h"
#include "platform/services/runtime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs the game's real scenes without a window, one frame at a time on the test's own calls, and
// checks what is decoded and made into textures ahead of need. The fixture joins a runtime, a
// painter on a software renderer, an audio object and the media object that feeds the last two
// from the scenes. A test sets its budget and, where it matters, opens the audio before it starts
// the media, then steps frames and reads the figures kept for the last one. The final test leaves
// the fixture out and joins only a painter and a decode queue.
struct Output {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ~Output() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // Masks the alpha off, so results compare with plain 0xRRGGBB values. Rows are found by the
    // pitch, which may be wider than 540 pixels.
    std::uint32_t pixel(int x, int y) const {
        const auto* row = reinterpret_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    }
};

// The log is declared before the audio and the painter, whose callbacks write to it, so it
// outlives both. Tests that end by expecting an empty log thereby check that neither had anything
// to report.
class SceneMediaTest : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    // The process id keeps test processes that run at the same time out of each other's saved
    // state.
    fs::path prefs = fs::temp_directory_path() / ("escape-scene-media-" + std::to_string(::getpid()));
    std::unique_ptr<Runtime> runtime;
    Output out;
    std::vector<std::string> log;
    std::unique_ptr<CanvasPainter> painter;
    SdlAudio audio{fs::path(ESCAPE_ASSET_DIR) / "sounds", [this](const std::string& l) { log.push_back(l); }};
    std::unique_ptr<SceneMedia> media;
    DrawList list;

    void SetUp() override {
        fs::remove_all(prefs);
        runtime = std::make_unique<Runtime>(platform, RuntimeOptions{ESCAPE_ASSET_DIR, prefs}, game::registerGameTypes);
        // Stored before startMedia() starts the runtime, so the keys are there from the first
        // frame on.
        for (const char* key : {"gd000", "flag147", "flag148"}) runtime->prefs().setInt(key, 1);
        runtime->checkScenes();
        // A fatal failure in SetUp() keeps the test body from running, so no test draws without a
        // renderer.
        ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
        painter = std::make_unique<CanvasPainter>(out.renderer, ESCAPE_ASSET_DIR,
                                                  [this](const std::string& l) { log.push_back(l); });
    }
    // The media goes first because it was built on the painter, the audio and the runtime. The
    // painter goes before the renderer it was given, which lives until the fixture itself is
    // destroyed.
    void TearDown() override {
        media.reset();
        painter.reset();
        runtime.reset();
        fs::remove_all(prefs);
    }
    // The media is made before the runtime starts, because frame() uses it from the very first
    // frame. Whatever a test wants in place by then, such as an open device or clips already held,
    // has to be set up before this call.
    void startMedia(SceneMedia::Budget budget) {
        media = std::make_unique<SceneMedia>(*painter, audio, *runtime, ESCAPE_ASSET_DIR, budget,
                                             DecodeQueue::Mode::Slices);
        runtime->start();
    }
    // One frame as the window runs it: the game's, the media's, then the drawing.
    void frame(const FrameInput& input = {}, bool animating = false) {
        // The order matters: the media looks at the world after the game has changed it, and the
        // list is built from that same world, so both work on the screen this frame shows.
        runtime->frame(input);
        media->frame(runtime->world(), animating);
        buildFrameList(runtime->world(), nullptr, list);
        painter->draw(list, runtime->overlay());
    }
    void toScene(const std::string& name) {
        // The 2000 frames are a bound, so a scene that never comes fails the check below instead
        // of hanging the run. That check leaves only this helper; the calling test goes on.
        for (int i = 0; i < 2000 && runtime->world().sceneName() != name; ++i) frame();
        ASSERT_EQ(runtime->world().sceneName(), name);
    }
    // Leaves the title through its own LoadScene operation, looked up by name. The title must be
    // the live scene by then, as the object found is used at once, hence the first toScene(). The
    // call is handed over as the frame's input, so the scene changes within a frame and not
    // between two.
    void enterRoom() {
        toScene("title");
        FrameInput input;
        input.action = [this] {
            const TypeInfo* title = runtime->registry().find("MovesTitle");
            title->publicOperation("LoadScene")->call(*runtime->world().findByType(*title), 0);
        };
        frame(input);
        toScene("room1");
    }
    // Names come in drawing order from the list of the last frame(), and a picture drawn twice is
    // named twice.
    std::vector<std::string> picturesDrawn() const {
        std::vector<std::string> names;
        for (const DrawItem& item : list.items)
            if (item.kind == DrawItem::Kind::Picture && item.picture) names.push_back(item.picture.name);
        return names;
    }
};

TEST_F(SceneMediaTest, WorkIsRankedWithTheScreenAndTheTapRingFirstThenTheEffectsThenWhatLiesNearest) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.open());
    startMedia(SceneMedia::Budget{});
    auto rankedFromScratch = [&] {
        // As on a device reset: nothing has a texture, so the whole screen is work again.
        painter->forgetTextures();
        // The ranking holds one job for a picture however often it is drawn, so only the first
        // place of each name is kept: a, b, a becomes a, b.
        std::vector<std::string> drawn;
        for (const std::string& name : picturesDrawn())
            if (std::find(drawn.begin(), drawn.end(), name) == drawn.end()) drawn.push_back(name);
        std::vector<DecodeJob> jobs = media->rank(runtime->world());
        EXPECT_GT(jobs.size(), drawn.size());
        std::vector<std::string> first;
        for (std::size_t i = 0; i < drawn.size() && i < jobs.size(); ++i) {
            EXPECT_EQ(jobs[i].kind, DecodeJob::Kind::Picture);
            first.push_back(jobs[i].name);
        }
        EXPECT_EQ(first, drawn) << "the screen first, in drawing order";
        EXPECT_EQ(jobs.at(first.size()), (DecodeJob{DecodeJob::Kind::Picture, Motion::kRingPicture}))
            << "then the ring a tap shows";
        // What is left for the caller starts after the screen's pictures and the one job for the
        // ring.
        return std::vector<DecodeJob>(jobs.begin() + static_cast<std::ptrdiff_t>(first.size()) + 1, jobs.end());
    };
    frame();
    std::vector<DecodeJob> rest = rankedFromScratch();
    auto isSound = [](const DecodeJob& j) { return j.kind == DecodeJob::Kind::Sound; };
    auto effects = std::find_if_not(rest.begin(), rest.end(), isSound);
    EXPECT_GT(effects - rest.begin(), 10) << "the effects next";
    EXPECT_TRUE(std::none_of(effects, rest.end(), isSound)) << "then only pictures";

    enterRoom();
    frame();
    rest = rankedFromScratch();
    // The view beside the one shown comes before a view across the room.
    auto at = [&](const std::string& name) {
        // A name that is not in the list gives the list's size, which is why the next check comes
        // first: without it a missing rv_040 would count as last and the comparison would pass.
        return std::find_if(rest.begin(), rest.end(), [&](const DecodeJob& j) { return j.name == name; }) - rest.begin();
    };
    ASSERT_LT(at("rv_040"), static_cast<std::ptrdiff_t>(rest.size()));
    EXPECT_LT(at("rv_002"), at("rv_040"));
}

// Works out for itself which pictures lie in the regions that the room's hot spots lead to, then
// checks that the ranking puts exactly those ahead of the other pictures off the screen.
TEST_F(SceneMediaTest, WhatATapOnTheScreenWouldShowComesBeforeWhatIsMerelyNear) {
    startMedia(SceneMedia::Budget{});
    enterRoom();
    frame();
    painter->forgetTextures();
    World& world = runtime->world();
    std::vector<Rect> next;
    world.forEachObject([&](SceneObject& o) {
        for (const auto& c : o.components())
            if (const auto* hints = dynamic_cast<const NextScreens*>(c.get())) hints->nextScreens(next);
    });
    ASSERT_FALSE(next.empty()) << "the room's hot spots open views";
    // Every picture drawn in those regions, and how far along the panels each picture lies.
    std::set<std::string> oneTap, onCanvas;
    std::map<std::string, float> distance;
    world.forEachObject([&](SceneObject& o) {
        const Picture* p = o.get<Picture>();
        if (!p || !p->picture()) return;
        const Rect r = o.canvasRect();
        const std::string& name = p->picture().name;
        // A name used by several objects keeps the distance of the first one met, since emplace()
        // does not overwrite. Canvas positions count from the middle, so the absolute x is how far
        // to either side it lies.
        distance.emplace(name, std::abs(r.cx));
        // Noted before the check for active objects, so a picture on the canvas is left out of the
        // comparison even when its object is hidden.
        if (!r.intersect(kCanvasRect).empty()) onCanvas.insert(name);
        if (o.activeInHierarchy() && p->drawn())
            for (const Rect& region : next)
                if (!r.intersect(region).empty()) oneTap.insert(name);
    });
    std::vector<DecodeJob> jobs = media->rank(world);
    std::vector<std::string> order;
    for (const DecodeJob& j : jobs)
        if (j.kind == DecodeJob::Kind::Picture && !onCanvas.count(j.name) && j.name != Motion::kRingPicture)
            order.push_back(j.name);
    std::size_t ahead = 0;
    // Counts how many one-tap pictures the order holds. If there are 5, places 0 to 4 must all be
    // such pictures, and the loop below checks each of them.
    for (const std::string& name : order) ahead += oneTap.count(name);
    ASSERT_GT(ahead, 3u);
    bool fartherFirst = false;
    float farthest = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i < ahead) {
            EXPECT_TRUE(oneTap.count(order[i])) << order[i] << " comes before a picture one tap away";
            farthest = std::max(farthest, distance[order[i]]);
        } else {
            // A later picture that lies nearer than the farthest one-tap picture shows that
            // distance alone did not make the order. Without such a pair the test could pass on a
            // plain sort by distance.
            fartherFirst |= distance[order[i]] < farthest;
        }
    }
    EXPECT_TRUE(fartherFirst) << "a close-up far along the panel outranks a nearer picture";
}

TEST_F(SceneMediaTest, TheLabelsOfTheScreensOneTapAwayAreLaidOutBeforeTheTap) {
    startMedia(SceneMedia::Budget{});
    enterRoom();
    frame();
    World& world = runtime->world();
    std::vector<Rect> next;
    world.forEachObject([&](SceneObject& o) {
        for (const auto& c : o.components())
            if (const auto* hints = dynamic_cast<const NextScreens*>(c.get())) hints->nextScreens(next);
    });
    struct Off {
        std::string words;
        int fontSize;
        Rect rect;
    };
    std::vector<Off> oneTap;
    world.forEachObject([&](SceneObject& o) {
        const Label* l = o.get<Label>();
        const Rect r = o.canvasRect();
        // Only labels wholly off the canvas count, as one in sight would be laid out by the
        // drawing itself and prove nothing about work done ahead.
        if (!l || l->text().empty() || !o.activeInHierarchy() || !r.intersect(kCanvasRect).empty()) return;
        for (const Rect& region : next)
            if (!r.intersect(region).empty()) {
                oneTap.push_back({l->text(), l->fontSize(), r});
                // A label that touches two regions is listed once.
                break;
            }
    });
    ASSERT_FALSE(oneTap.empty()) << "a page or view one tap away has a label";
    // Confirms that the texts are not held yet, so finding them at the end can only come from the
    // frames in between.
    for (const Off& l : oneTap) EXPECT_FALSE(painter->holdsText(l.words, l.fontSize, l.rect)) << l.words;
    // While the window animates (a blend, a tap's ring) its frames keep their time for the drawing.
    for (int i = 0; i < 100; ++i) {
        frame({}, true);
        EXPECT_FALSE(media->madeTextLastFrame()) << "a frame that animates";
    }
    bool made = false;
    for (int i = 0; i < 600; ++i) {
        frame();
        // The flag tells of the last frame only, so it is gathered over the whole run.
        made |= media->madeTextLastFrame();
    }
    EXPECT_TRUE(made);
    for (const Off& l : oneTap) EXPECT_TRUE(painter->holdsText(l.words, l.fontSize, l.rect)) << l.words;
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SceneMediaTest, EachFrameMakesAtMostItsBudgetOfTexturesAhead) {
    SceneMedia::Budget budget;
    budget.uploadBytes = std::size_t{1} << 20;
    startMedia(budget);
    enterRoom();
    // A full-size picture of 1080 x 1920 takes 8294400 bytes, nearly eight times the 1 MiB budget
    // set above, so a picture of that size cannot go up in one frame.
    const std::size_t largest = std::size_t{1080} * 1920 * 4;
    std::size_t total = 0;
    // Past the budget only as one picture larger than it.
    const std::size_t madeAtMost = std::max(budget.uploadBytes, CanvasPainter::shrunk(largest, painter->pictureShrink()));
    for (int i = 0; i < 200; ++i) {
        frame();
        std::size_t up = media->uploadedLastFrame(), made = media->madeLastFrame();
        total += up;
        EXPECT_LE(up, budget.uploadBytes) << "pictures go up a few rows a frame";
        EXPECT_TRUE(up == 0 || made == 0) << "a frame sends rows or makes textures, not both";
        EXPECT_LE(made, madeAtMost) << "textures are made a budget a frame";
    }
    EXPECT_GT(total, 0u) << "pictures were made ahead";
    // The painter may pass its own budget by one picture at most, here taken as the largest.
    EXPECT_LE(painter->pictureBytes(), CanvasPainter::Budget{}.pictureBytes + largest);
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SceneMediaTest, TheFrameThatChangesTheScreenAndTheOneThatRanksItMakeNoTexturesAhead) {
    SceneMedia::Budget budget;
    // 65536 bytes are about 15 rows of a picture 1080 pixels wide, at 4320 bytes a row.
    budget.uploadBytes = std::size_t{1} << 16;  // a picture takes many frames to go up
    startMedia(budget);
    enterRoom();
    std::size_t up = 0;
    bool decoded = false;
    // Both values are overwritten each frame, so the loop ends on a frame that sent rows and
    // decoded as well. Only from such a busy state do the zeros checked below mean that the work
    // paused.
    for (int i = 0; i < 400 && (up == 0 || !decoded); ++i) {
        frame();
        up = media->uploadedLastFrame();
        decoded = media->decodedLastFrame();
    }
    ASSERT_GT(up, 0u) << "pictures are being made ahead";
    ASSERT_TRUE(decoded) << "and decoded between frames";
    SceneObject* shownOne = nullptr;
    runtime->world().forEachObject([&](SceneObject& o) {
        const Picture* p = o.get<Picture>();
        // Takes the first picture that is really in sight, has a parent and is narrower than the
        // canvas, so that hiding it changes the screen without taking away a full-width
        // background.
        if (!shownOne && p && p->picture() && p->drawn() && o.activeInHierarchy() && o.parent() &&
            !o.canvasRect().intersect(kCanvasRect).empty() && o.canvasRect().w < kCanvasRect.w)
            shownOne = &o;
    });
    ASSERT_NE(shownOne, nullptr);
    FrameInput hide;
    // Hidden as the frame's input, so the media meets the changed screen in that same frame.
    hide.action = [&] { shownOne->setActive(false); };
    frame(hide);
    EXPECT_EQ(media->uploadedLastFrame(), 0u) << "the frame that changed the screen";
    EXPECT_FALSE(media->decodedLastFrame()) << "the frame that changed the screen";
    EXPECT_FALSE(media->madeTextLastFrame()) << "the frame that changed the screen";
    frame();
    EXPECT_EQ(media->uploadedLastFrame(), 0u) << "the frame that ranks the work for the new screen";
    EXPECT_FALSE(media->decodedLastFrame()) << "the frame that ranks the work for the new screen";
    EXPECT_FALSE(media->madeTextLastFrame()) << "the frame that ranks the work for the new screen";
    frame();
    // The two are added because a frame either sends rows or makes textures, and either one shows
    // that work has resumed.
    EXPECT_GT(media->uploadedLastFrame() + media->madeLastFrame(), 0u) << "then the making ahead goes on";
    EXPECT_TRUE(media->decodedLastFrame()) << "and the decoding between frames";
    EXPECT_TRUE(log.empty()) << log.front();
}

// The audio is never opened here, and 400 frames leave ample time for an effect to be decoded if
// one were asked for.
TEST_F(SceneMediaTest, WithoutASoundDeviceNoEffectIsDecoded) {
    startMedia(SceneMedia::Budget{});
    toScene("title");
    for (int i = 0; i < 400; ++i) frame();
    EXPECT_EQ(audio.clipBytes(), 0u);
}

// The dummy driver lets SDL open a device on a machine without sound hardware. Opening it before
// the media starts is what sets this test apart from the one above.
TEST_F(SceneMediaTest, EffectsAreDecodedAheadAndStayWhileALiveObjectNamesThem) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.open());
    startMedia(SceneMedia::Budget{});
    toScene("title");
    for (int i = 0; i < 400; ++i) frame();
    // The sound service comes with the splash and stays for every later scene.
    const std::vector<std::string>& effects = runtime->sceneAssets("splash").clips;
    ASSERT_FALSE(effects.empty());
    for (const std::string& c : effects) EXPECT_TRUE(audio.hasClip(c)) << c;
    for (const std::string& c : runtime->sceneAssets("title").clips) EXPECT_FALSE(audio.hasClip(c)) << c << " is music";
    const std::size_t before = audio.clipBytes();
    enterRoom();
    for (const std::string& c : effects) EXPECT_TRUE(audio.hasClip(c)) << c << " went with the title";
    // An equal byte count shows that entering the room neither dropped a clip nor added one.
    EXPECT_EQ(audio.clipBytes(), before);
}

// Both clips are put in by hand before the start, one under a name that no scene uses. The first
// frame must drop that one and keep the other, so the scenes' names decide and not who added the
// clip.
TEST_F(SceneMediaTest, TheClipsNoLiveSceneNamesAreDropped) {
    std::string why;
    audio.addClip("old", readSoundFile(fs::path(ESCAPE_ASSET_DIR) / "sounds" / "se03.ogg", SdlAudio::kRate, why));
    audio.addClip("se00", readSoundFile(fs::path(ESCAPE_ASSET_DIR) / "sounds" / "se00.ogg", SdlAudio::kRate, why));
    ASSERT_TRUE(audio.hasClip("old"));
    startMedia(SceneMedia::Budget{});
    frame();
    EXPECT_FALSE(audio.hasClip("old")) << "named by no scene alive";
    EXPECT_TRUE(audio.hasClip("se00")) << "named by the splash";
}

TEST(ScenePicture, AskedForBeforeTheWorkerGotToItIsDrawnInThatFrame) {
    Output out;
    ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
    std::vector<std::string> log;
    CanvasPainter painter(out.renderer, ESCAPE_ASSET_DIR, [&](const std::string& l) { log.push_back(l); });
    int decodes = 0;
    // The decoder here only counts its calls and returns a green square of 4 x 4 pixels, 64 bytes.
    // In this mode the test runs the queued work itself through runOne(), so nothing is decoded
    // behind its back.
    DecodeQueue queue(
        [&](const DecodeJob&) {
            ++decodes;
            Decoded d;
            d.picture.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
            SDL_FillRect(d.picture.surface.get(), nullptr, 0xFF00FF00);
            d.bytes = 64;
            return d;
        },
        1 << 20, DecodeQueue::Mode::Slices);
    // The wanted picture stands second on purpose: drawing it has to take it out of turn, ahead of
    // "later".
    queue.want({DecodeJob{DecodeJob::Kind::Picture, "later"}, DecodeJob{DecodeJob::Kind::Picture, "green"}});
    // The painter asks this source while it draws. takeOrDecode() decodes on the spot what is not
    // ready yet, so the picture is there for the same frame.
    painter.setPictureSource([&](const std::string& name) {
        return std::move(queue.takeOrDecode(DecodeJob{DecodeJob::Kind::Picture, name}).picture);
    });
    DrawList list;
    list.items.push_back(filledBox(Rect{0, 0, 400, 400}, kCanvasRect, Color{}));
    list.items.back().picture = PictureId{"green"};
    painter.draw(list, OverlayPainter(Vec2{540, 960}));
    SDL_RenderFlush(out.renderer);
    EXPECT_TRUE(log.empty()) << log.front();
    // The box is 400 x 400 about the middle of the canvas, so the middle pixel of the 540 x 960
    // output must show the picture's green.
    EXPECT_EQ(out.pixel(270, 480), 0x00FF00u);
    // One decode so far, for the picture drawn; "later" is still waiting.
    EXPECT_EQ(decodes, 1);
    // Left the queue's list: the worker does not decode it again.
    while (queue.runOne()) {
    }
    // One for each picture. A count of 3 would mean that "green" had stayed in the list after it
    // was taken.
    EXPECT_EQ(decodes, 2);
}

}  // namespace
}  // namespace engine
