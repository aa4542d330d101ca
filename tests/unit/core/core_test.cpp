// The engine core: handles, delayed calls, removals, scene changes, slides, frame tasks, hit test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/builtin.h"
#include "platform/core/draw_list.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "tests/support/test_game.h"

using engine::ObjRef;
using engine::Ref;
using testing_support::TestGame;

namespace {

// Shared by all probes, so that it shows the order of events across components. It outlives a
// test, which is why the fixture empties it in SetUp.
std::vector<std::string> g_log;

// A component that writes what happens to it into the log.
class Probe : public engine::Component {
public:
    // The tag is already filled from the scene when this runs; the expected "a created" depends on
    // it.
    void created() override { g_log.push_back(tag + " created"); }
    void start() override { g_log.push_back(tag + " start"); }
    // Counted and not logged, since a line per frame would break the exact log comparisons.
    void update() override { ++updates; }
    void Ping() { g_log.push_back(tag + " ping " + std::to_string(world().timeSinceStart())); }
    void Pong() { g_log.push_back(tag + " pong " + std::to_string(world().timeSinceStart())); }
    // The longest delay is asked for first, and two calls share the same delay. Order of asking
    // alone would give ping, pong, ping, while due order with ties in order of asking gives pong,
    // ping, ping.
    void Schedule() {
        callLater("Ping", 1.0f);
        callLater("Pong", 0.5f);
        callLater("Ping", 0.5f);
    }
    void Keep() { world().keepAcrossScenes(object()); }
    void Step() { world().startFrameTask(*this, steps()); }

    // The coroutine reads tag and world() through its Probe, so it must not be resumed once the
    // Probe is gone. After the third step it is resumed once more, only to leave the loop.
    engine::FrameTask steps() {
        for (int i = 0; i < 3; ++i) {
            g_log.push_back(tag + " step " + std::to_string(i) + " frame " + std::to_string(world().frameCount()));
            co_await engine::nextFrame();
        }
    }

    std::string tag;
    int updates = 0;
    ObjRef other;
};

// The builtin types come first because the scenes here use Button and Picture. Ping and Pong are
// registered too, as callLater finds them by name.
void registerTestTypes(engine::Registry& r) {
    engine::registerBuiltinTypes(r);
    engine::TypeBuilder<Probe>(r, "Probe")
        .field("tag", &Probe::tag)
        .field("other", &Probe::other)
        .op("Schedule", &Probe::Schedule)
        .op("Keep", &Probe::Keep)
        .op("Step", &Probe::Step)
        .privateOp("Ping", &Probe::Ping)
        .privateOp("Pong", &Probe::Pong);
}

// The order matters: A comes first, so a call such as "Probe.Schedule" without a target reaches A.
// A also refers to B, which is declared after it, so the name can be resolved only once both
// exist.
const char* kTwoProbes = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "tag": "a", "other": "B"}]},
  {"name": "B", "components": [{"type": "Probe", "tag": "b"}]}
]})";

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    std::unique_ptr<TestGame> game(std::map<std::string, std::string> scenes) {
        return std::make_unique<TestGame>(std::move(scenes), "main", std::map<std::string, std::string>{},
                                          registerTestTypes);
    }
    // Dereferences the lookup at once, so the named object must carry a Probe. The reference is
    // good only until that component is removed.
    static Probe& probe(TestGame& g, const std::string& name) { return *g.object(name).get<Probe>(); }
};

TEST_F(CoreTest, EveryComponentIsCreatedBeforeAnyStarts) {
    auto g = game({{"main", kTwoProbes}});
    g->start();
    g->frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a created", "b created", "a start", "b start"}));
}

TEST_F(CoreTest, AHandleEmptiesWhenItsTargetIsRemovedAtTheEndOfTheFrame) {
    auto g = game({{"main", kTwoProbes}});
    g->start();
    g->frame();
    Probe& a = probe(*g, "A");
    // Copies of the handle are watched along with the field in A: the copy, the component handle
    // and a.other must all empty at the same removal.
    ObjRef b = a.other;
    Ref<Probe> bProbe(&probe(*g, "B"));
    ASSERT_TRUE(b);
    bool seenDuringFrame = false, markedDuringFrame = false;
    engine::FrameInput input;
    // The action runs inside the frame, which is the only place to observe the stage between
    // marking and sweeping.
    input.action = [&] {
        g->world().destroy(*b);
        // Still there until the frame ends, but no longer live.
        seenDuringFrame = b.get() != nullptr;
        markedDuringFrame = b->removing();
    };
    g->frame(input);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_TRUE(markedDuringFrame);
    EXPECT_FALSE(b);
    EXPECT_FALSE(bProbe);
    EXPECT_EQ(a.other.get(), nullptr);
    EXPECT_EQ(g->world().findByName("B"), nullptr);
}

TEST_F(CoreTest, AMarkedComponentNoLongerUpdatesOrIsFound) {
    auto g = game({{"main", kTwoProbes}});
    g->start();
    g->frame();
    Probe& b = probe(*g, "B");
    engine::FrameInput input;
    input.action = [&] { g->world().destroy(b); };
    // Taken before the frame because b dangles once the component is swept; the handle can still
    // be asked afterwards.
    Ref<Probe> ref(&b);
    g->frame(input);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g->world().findByType<Probe>(), &probe(*g, "A"));
}

TEST_F(CoreTest, DelayedCallsFireInDueOrderThenInOrderOfAsking) {
    auto g = game({{"main", kTwoProbes}});
    // A quarter of a second is exact in binary, so the summed times are exact too and can be
    // compared as printed text.
    g->world().setFrameDelta(0.25f);
    g->start();
    g->frame();
    // Asked at 0.25, the two half-second calls fall due at 0.75 and the one-second call at 1.25.
    // The eight frames reach 2.25, well past the last.
    g->call("Probe.Schedule");  // at t = 0.25
    g_log.clear();
    g->frame(8);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a pong 0.750000", "a ping 0.750000", "a ping 1.250000"}));
}

TEST_F(CoreTest, DelayedCallsDieWithTheirComponent) {
    auto g = game({{"main", kTwoProbes}});
    g->start();
    g->frame();
    g->call("Probe.Schedule");
    engine::FrameInput input;
    input.action = [&] { g->world().destroy(probe(*g, "A")); };
    g->frame(input);
    g_log.clear();
    // At 60 frames a second this is two seconds, longer than the longest delay of one second, so a
    // surviving call would have fired.
    g->frame(120);
    EXPECT_TRUE(g_log.empty()) << g_log.front();
}

TEST_F(CoreTest, SurvivorsKeepTheirStateAcrossASceneChange) {
    auto g = game({{"main", kTwoProbes}, {"next", R"({"objects": [{"name": "C", "components": [{"type": "Probe", "tag": "c"}]}]})"}});
    g->start();
    g->frame();
    Probe& a = probe(*g, "A");
    ObjRef b = a.other;
    g->call("Probe.Keep");
    // Changed after loading, so that a component rebuilt from the scene would show itself by
    // reading "a" again.
    a.tag = "kept";
    engine::FrameInput input;
    input.action = [&] { g->world().loadScene("next"); };
    g->frame(input);
    EXPECT_EQ(g->world().sceneName(), "next");
    EXPECT_EQ(probe(*g, "A").tag, "kept");
    EXPECT_FALSE(b) << "the old scene's objects are gone";
    EXPECT_NO_THROW(g->object("C"));
    // Exactly one more update per frame: a survivor neither drops out of the update list nor
    // enters it twice.
    int updates = probe(*g, "A").updates;
    g->frame();
    EXPECT_EQ(probe(*g, "A").updates, updates + 1);
}

// The lookup by type answers from lists kept by type: each step changes the hierarchy's shape or an
// object's state and the next lookup must see it, never a component that is gone.
TEST_F(CoreTest, LookupByTypeFollowsAddsRemovalsAndSceneChanges) {
    auto g = game({{"main", R"({"objects": [
          {"name": "Off", "active": false, "components": [{"type": "Probe", "tag": "off"}]},
          {"name": "A", "components": [{"type": "Probe", "tag": "a"}]}]})"},
                   {"next", R"({"objects": [{"name": "C", "components": [{"type": "Probe", "tag": "c"}]}]})"}});
    g->start();
    g->frame();
    engine::World& world = g->world();
    // Asks the world afresh each time and returns the tag, so no pointer is held across a removal.
    auto found = [&] {
        Probe* p = world.findByType<Probe>();
        return p ? p->tag : std::string("none");
    };
    EXPECT_EQ(found(), "a") << "an inactive object's component is passed over";
    g->object("Off").setActive(true);
    EXPECT_EQ(found(), "off") << "the first in hierarchy order once it is active";

    // Between frames too: A's own is marked for removal and one is added below A.
    g->object("Off").setActive(false);
    // Outside a frame this only marks the component, which stays in place until the next frame's
    // sweep. The lookup must already skip it, while Off is passed over as inactive, leaving the
    // one about to be added.
    world.destroy(*g->object("A").get<Probe>());
    engine::SceneObject& added = g->object("A").addChild(std::make_unique<engine::SceneObject>(world, "Added"));
    auto fresh = std::make_unique<Probe>();
    // Set by hand, since no scene data fills the fields of a component made at run time.
    fresh->tag = "added";
    added.addComponent(std::move(fresh), world.registry().of<Probe>());
    EXPECT_EQ(found(), "added") << "one added at run time, before any frame";
    g->frame();
    EXPECT_EQ(found(), "added") << "and after the removal is swept";

    // Removes the object with its component. What remains is Off, which has a Probe but is
    // inactive, so the answer is none.
    world.destroy(added);
    g->frame();
    EXPECT_EQ(found(), "none");

    engine::FrameInput change;
    change.action = [&] { world.loadScene("next"); };
    g->frame(change);
    EXPECT_EQ(found(), "c") << "the new scene's";
    EXPECT_EQ(world.findByType(world.registry().of<engine::Button>()), nullptr) << "a type never added";
}

TEST_F(CoreTest, ASceneChangeWaitsForTheScenesFilesToArrive) {
    auto g = game({{"main", kTwoProbes}, {"next", R"({"objects": [{"name": "C", "components": [{"type": "Probe", "tag": "c"}]}]})"}});
    // Marks the scene's files as not yet arrived, which is different from a scene that does not
    // exist: the checks below want no log line and no quit.
    g->platform().scenesOnTheirWay = {"next"};
    g->start();
    g->frame();
    engine::FrameInput input;
    input.action = [&] { g->world().loadScene("next"); };
    g->frame(input);
    g->frame(30);
    EXPECT_EQ(g->world().sceneName(), "main") << "the old scene stays while the new one is on its way";
    EXPECT_NO_THROW(g->object("A"));
    EXPECT_TRUE(g->platform().allLogs.empty());
    EXPECT_FALSE(g->platform().quit);
    // Zero tells the caller not to sleep. With a longer wait the arrival of the files could go
    // unnoticed.
    EXPECT_EQ(g->world().secondsUntilDueWork(), 0) << "a waiting scene change is looked at every frame";

    // loadScene is not called again: the world has kept the request and carries it out in the
    // first frame after the files arrive.
    g->platform().scenesOnTheirWay.clear();
    g->frame();
    EXPECT_EQ(g->world().sceneName(), "next");
    EXPECT_NO_THROW(g->object("C"));
}

TEST_F(CoreTest, ASlideEasesOutAndLandsExactlyOnItsTarget) {
    auto g = game({{"main", kTwoProbes}});
    g->start();
    g->frame();
    engine::SceneObject& a = g->object("A");
    // Three seconds are 180 frames at 60 a second. A linear slide would stand at -1500 after 90 of
    // them, so anything further proves the easing.
    g->world().slideTo(a, -3000, 3);
    g->frame(90);  // half the time
    float half = a.localPosition().x;
    EXPECT_LT(half, -1500) << "eases out: more than half the way after half the time";
    EXPECT_GT(half, -3000);
    g->frame(90);
    // Compared for equality, so the last step has to place the object on the target itself; a sum
    // of small steps could miss it by a rounding error.
    EXPECT_EQ(a.localPosition().x, -3000);
    EXPECT_FALSE(g->world().animating());
}

TEST_F(CoreTest, ANewSlideReplacesTheRunningOneAndTimeZeroPlacesAtOnce) {
    auto g = game({{"main", kTwoProbes}});
    g->start();
    g->frame();
    engine::SceneObject& a = g->object("A");
    g->world().slideTo(a, 1000, 1);
    g->frame(10);
    // Checked with no frame in between, so a time of zero must place the object within the call
    // and also drop the slide that is ten frames under way.
    g->world().slideTo(a, 500, 0);
    EXPECT_EQ(a.localPosition().x, 500);
    // Two seconds, past the end of the first slide's one second. Had it survived, the object would
    // now be at 1000.
    g->frame(120);
    EXPECT_EQ(a.localPosition().x, 500) << "the replaced slide must not move it again";
}

TEST_F(CoreTest, AFrameTaskRunsItsFirstStepAtOnceThenOneStepPerFrame) {
    auto g = game({{"main", kTwoProbes}});
    g->start();
    g->frame();
    g->call("Probe.Step");  // frame 2
    // Frames 3 and 4 bring the remaining two steps. In the third of these frames the task only
    // runs to its end and logs nothing.
    g->frame(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a created", "b created", "a start", "b start", "a step 0 frame 2",
                                               "a step 1 frame 3", "a step 2 frame 4"}));
}

TEST_F(CoreTest, AFrameTaskDiesWithItsOwner) {
    auto g = game({{"main", kTwoProbes}});
    g->start();
    g->frame();
    g->call("Probe.Step");
    engine::FrameInput input;
    input.action = [&] { g->world().destroy(g->object("A")); };
    g->frame(input);
    // Counted after the removal frame, so it does not matter whether the task still took a step in
    // it. Of three steps at most two can be done by then, so a surviving task would still add a
    // line.
    std::size_t steps = g_log.size();
    g->frame(5);
    EXPECT_EQ(g_log.size(), steps);
}

TEST_F(CoreTest, ATapGoesToTheTopmostControlAndOnlyAButtonActs) {
    // Positions are centres. Under covers -200 to 200 both ways, Cover lies on its right part, and
    // Outside sits at (-150, 150), above its window, which ends at y 50.
    auto g = game({{"main", R"({"objects": [
      {"name": "Target", "components": [{"type": "Probe", "tag": "t"}]},
      {"name": "Under", "pos": [0, 0], "size": [400, 400], "components": [{"type": "Button", "onTap": {"op": "Probe.Step", "target": "Target"}}]},
      {"name": "Cover", "pos": [150, 0], "size": [100, 100], "components": [{"type": "Picture", "picture": "x"}]},
      {"name": "Window", "pos": [-150, 0], "size": [100, 100], "clip": true, "children": [
        {"name": "Outside", "pos": [0, 150], "size": [100, 100], "components": [{"type": "Button", "onTap": "Probe.Keep"}]}]}
    ]})"}});
    g->start();
    g->frame();
    auto hit = [&](float x, float y) {
        engine::SceneObject* o = engine::hitTest(g->world(), {x, y});
        return o ? o->name() : std::string("none");
    };
    EXPECT_EQ(hit(0, 0), "Under");
    // Cover has a picture and no button, yet it takes the tap away from Under. The hit test
    // answers what lies on top, not what would act.
    EXPECT_EQ(hit(150, 0), "Cover");
    EXPECT_EQ(hit(-150, 150), "Under") << "a child outside its clipping parent takes no tap";
    EXPECT_EQ(hit(900, 0), "none");
    g->object("Cover").setActive(false);
    EXPECT_EQ(hit(150, 0), "Under");
    g_log.clear();
    // The tap at the centre reaches Under, whose operation starts the task on Target. Its first
    // step logs within this frame and the second would need another, hence exactly one line.
    g->frame(engine::FrameInput{{{0, 0}}, false, std::nullopt, nullptr});
    EXPECT_EQ(g_log.size(), 1u) << "the button ran its operation";
}

}  // namespace

// A type registered twice is a clear error when the game starts, not a termination from a destructor:
// the registry keeps the first entry whole, and a runtime that registers so refuses to be made.
TEST(Registry, ATypeRegisteredTwiceIsAnErrorAtStart) {
    engine::Registry r;
    registerTestTypes(r);
    try {
        // The second attempt names just one field and no operations. If it had replaced or
        // extended the first entry, Schedule would be missing or the field count would not be two.
        engine::TypeBuilder<Probe>(r, "Probe").field("tag", &Probe::tag);
        FAIL() << "registered twice";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "component type \"Probe\" is registered twice");
    }
    const engine::TypeInfo* probe = r.find("Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(probe->operation("Schedule"), nullptr);
    EXPECT_EQ(probe->fields.size(), 2u);

    auto twice = [](engine::Registry& registry) {
        registerTestTypes(registry);
        engine::bindType<Probe>(registry, "Label");
    };
    try {
        // The types are registered while the game is being made, so the error leaves the
        // constructor and start() is never reached.
        TestGame g({{"main", R"({"objects": []})"}}, "main", {}, twice);
        FAIL() << "a game with a type registered twice was made";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"Label\" is registered twice"), std::string::npos) << e.what();
    }
}
