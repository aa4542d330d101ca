// The frame: what a component marked for removal still does in its last frame, and when a window
// may wait for input instead of running frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/builtin.h"
#include "platform/core/registry.h"
#include "tests/support/test_game.h"

using testing_support::TestGame;

namespace {

// Outlives each test and is shared by both Tickers of the scene. Entries carry a frame number but
// no object name, so two live Tickers leave two equal entries a frame.
std::vector<std::string> g_seen;

// Per-frame work that writes to g_seen; `due` is its answer to how soon that work is due.
class Ticker : public engine::Component {
public:
    void update() override { g_seen.push_back("update " + std::to_string(world().frameCount())); }
    double secondsUntilWork() const override { return due; }
    void Ring() { g_seen.push_back("ring " + std::to_string(world().frameCount())); }
    // Names the operation by its registered string, so it must match the privateOp name given in
    // registerTypes.
    void RingSoon() { callLater("Ring", 0.5f); }
    double due = engine::kNoDueWork;
};

void registerTypes(engine::Registry& r) {
    engine::registerBuiltinTypes(r);
    engine::TypeBuilder<Ticker>(r, "Ticker").op("RingSoon", &Ticker::RingSoon).privateOp("Ring", &Ticker::Ring);
}

const char* kScene = R"({"objects": [
  {"name": "T", "components": [{"type": "Ticker"}]},
  {"name": "Off", "active": false, "components": [{"type": "Ticker"}]}
]})";

class Frames : public ::testing::Test {
protected:
    TestGame g{{{"main", kScene}}, "main", {}, registerTypes};
    Ticker& ticker() { return *g.object("T").get<Ticker>(); }
    double wait() { return g.runtime().secondsUntilNextFrame(); }
    void SetUp() override {
        // A step of 1/8 s is exact in binary, so four steps make exactly the 0.5 s of RingSoon.
        g.world().setFrameDelta(0.125f);
        g.start();
        // Gets start-up work out of the way. The first frame a test runs is therefore number 4,
        // which the expected strings rely on.
        g.frame(3);
        g_seen.clear();
    }
};

TEST_F(Frames, AComponentMarkedDuringInputStillDoesThatFramesWorkAndIsGoneFromTheNext) {
    g.call("Ticker.RingSoon");  // frame 4, due in frame 8
    g.frame(3);
    g_seen.clear();
    // Taken before the removal: it turns false once the component is gone, where a plain reference
    // would dangle.
    engine::Ref<Ticker> ref(&ticker());
    engine::FrameInput input;
    input.action = [&] { ref->destroySelf(); };
    g.frame(input);  // frame 8
    EXPECT_FALSE(ref) << "removed at the end of the frame";
    g.frame(5);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"update 8", "ring 8"}));
}

TEST_F(Frames, AComponentSwitchedOnDuringInputStartsAndUpdatesInThatFrame) {
    engine::FrameInput input;
    input.action = [&] { g.object("Off").setActive(true); };
    g.frame(input);  // frame 4
    g.frame();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"update 4", "update 4", "update 5", "update 5"}));
}

TEST_F(Frames, AQuietFrameLetsTheWindowWaitUntilTheNextDueWork) {
    g.frame();
    EXPECT_EQ(wait(), engine::kNoDueWork) << "nothing pending: only input can change anything";

    g.call("Ticker.RingSoon");
    // The call itself ran frame 5, so the ring falls due in frame 9.
    EXPECT_EQ(wait(), 0) << "a frame with input is followed by one more";
    g.frame();
    // Frame 6 has used 0.125 of the 0.5 s.
    EXPECT_DOUBLE_EQ(wait(), 0.375) << "the delayed call, 0.5 s after it was asked";
    g.frame(3);
    EXPECT_EQ(wait(), 0) << "the frame that rang did something";
    g.frame();
    EXPECT_EQ(wait(), engine::kNoDueWork);

    ticker().due = 2;
    EXPECT_DOUBLE_EQ(wait(), 2) << "a component's timed step";
    ticker().due = 0;
    EXPECT_EQ(wait(), 0) << "per-frame work that depends on time";
    // The Ticker still answers 0 here, so counting inactive components would make the wait 0.
    g.object("T").setActive(false);
    g.frame(2);
    EXPECT_EQ(wait(), engine::kNoDueWork) << "an inactive component's work is not due";
}

TEST_F(Frames, ASlideKeepsTheFramesRunningUntilItLands) {
    g.world().slideTo(g.object("T"), 100, 1);
    g.frame();
    EXPECT_EQ(wait(), 0);
    // Nine frames, 1.125 s in all, have passed by the position check.
    g.frame(8);
    EXPECT_EQ(g.object("T").localPosition().x, 100);
    g.frame();
    EXPECT_EQ(wait(), engine::kNoDueWork);
}

}  // namespace
