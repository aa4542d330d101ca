// The texture cache keeps what is drawn and lets go of what is not, within its memory budget.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/lru_cache.h"

namespace {

// Counts how many values are alive, as textures would be.
struct Tracked {
    // The counter belongs to the test and is held by pointer, so that a move can give it up; it
    // has to outlive the cache, which is why each test declares alive first.
    explicit Tracked(int& alive) : alive_(&alive) { ++*alive_; }
    // A move leaves null behind, so the emptied temporary in insert(..., Tracked(alive), ...) does
    // not lower the count when it dies. Without this one value would be counted up once and down
    // twice.
    Tracked(Tracked&& o) noexcept : alive_(std::exchange(o.alive_, nullptr)) {}
    // With assignment deleted, a cache that assigned over a stored value would not compile.
    Tracked& operator=(Tracked&&) = delete;
    ~Tracked() {
        // Null means the value was moved away and its count now belongs to another object.
        if (alive_) --*alive_;
    }
    int* alive_;
};

using Cache = engine::LruCache<std::string, Tracked>;

TEST(LruCache, OnlyWhatTheNextTrimWouldDropIsTakenOut) {
    // Oldest first: "a" (frame 0), "b" (1), "c" (2, the frame now); 300 bytes held, the budget.
    const struct {
        std::size_t extra;
        std::string wanted;
        bool taken;
        const char* what;
    } cases[] = {
        {0, "a", false, "nothing to drop within the budget"},
        {100, "a", true, "the oldest goes to make room"},
        {100, "b", false, "one entry makes the room: the next stays"},
        {200, "b", true, "two entries make the room"},
        {300, "c", false, "used in the frame now: a trim keeps it"},
    };
    for (const auto& c : cases) {
        engine::LruCache<std::string, std::string> cache(300, 1000);
        // The cache's size before each insertion serves as the frame number, giving 0, 1 and 2.
        for (const char* name : {"a", "b", "c"}) cache.insert(name, name, 100, cache.size());
        // The second argument is the frame now. With 100 extra bytes, 300 + 100 is 100 over the
        // budget, so dropping "a" is enough and "b" is not on offer; with 200 extra, both are.
        std::optional<std::string> out = cache.takeDropped(c.extra, 2, [&](const std::string& v) { return v == c.wanted; });
        EXPECT_EQ(out, c.taken ? std::optional<std::string>(c.wanted) : std::nullopt) << c.what;
        EXPECT_EQ(cache.contains(c.wanted), !c.taken) << c.what;
        // Taking an entry out also takes its 100 bytes off the total, while a refusal leaves all
        // 300.
        EXPECT_EQ(cache.bytes(), c.taken ? 200u : 300u) << c.what;
    }
}

TEST(LruCache, ALowerBudgetLetsTheLeastRecentlyDrawnGoAtTheNextTrim) {
    int alive = 0;
    Cache cache(400, 1000);
    cache.insert("old", Tracked(alive), 100, 1);
    cache.insert("older", Tracked(alive), 100, 0);
    cache.insert("shown", Tracked(alive), 100, 2);
    // The frame number decides the order here, not the order of insertion: "older" went in second
    // with frame 0, and this use lifts it to 3.
    ASSERT_NE(cache.use("older", 3), nullptr);  // drawn again: "old" is now the least recent
    cache.setBudget(150);
    EXPECT_EQ(cache.budget(), 150u);
    EXPECT_EQ(cache.size(), 3u) << "nothing goes before the trim";
    // Dropping "old" leaves 200 bytes, still over 150, so "shown" has to go as well, which leaves
    // 100.
    cache.trim(3);
    EXPECT_FALSE(cache.contains("old"));
    EXPECT_FALSE(cache.contains("shown"));
    EXPECT_TRUE(cache.contains("older")) << "used in the frame trimmed: on screen";
    EXPECT_EQ(alive, 1);
}

TEST(LruCache, OverBudgetTheLeastRecentlyDrawnGoFirst) {
    int alive = 0;
    Cache cache(300, 1000);
    cache.insert("a", Tracked(alive), 100, 1);
    cache.insert("b", Tracked(alive), 100, 2);
    cache.insert("c", Tracked(alive), 100, 3);
    ASSERT_NE(cache.use("a", 4), nullptr);  // a is drawn again: b is now the oldest
    cache.insert("d", Tracked(alive), 100, 5);
    // The last uses are now b 2, c 3, a 4 and d 5. With 400 bytes held against 300, one drop is
    // enough.
    cache.trim(5);
    EXPECT_FALSE(cache.contains("b"));
    EXPECT_TRUE(cache.contains("a"));
    EXPECT_TRUE(cache.contains("c"));
    EXPECT_TRUE(cache.contains("d"));
    EXPECT_EQ(cache.bytes(), 300u);
    EXPECT_EQ(alive, 3) << "the dropped texture is released";
}

TEST(LruCache, WhatTheCurrentFrameDrawsStaysEvenOverBudget) {
    int alive = 0;
    Cache cache(150, 1000);
    cache.insert("old", Tracked(alive), 100, 1);
    cache.insert("x", Tracked(alive), 100, 7);
    cache.insert("y", Tracked(alive), 100, 7);
    // Dropping "old" brings 300 bytes down to 200. That is still over 150, but x and y were both
    // used in frame 7, the one being trimmed.
    cache.trim(7);
    EXPECT_FALSE(cache.contains("old"));
    EXPECT_TRUE(cache.contains("x"));
    EXPECT_TRUE(cache.contains("y"));
    EXPECT_EQ(cache.bytes(), 200u);
    // Next frame draws only y: x goes to bring the cache back within budget.
    cache.use("y", 8);
    cache.trim(8);
    EXPECT_FALSE(cache.contains("x"));
    EXPECT_EQ(cache.bytes(), 100u);
    EXPECT_EQ(alive, 1);
}

TEST(LruCache, WhatNoFrameDrewForLongGoesWhateverTheBudget) {
    int alive = 0;
    // The two entries take 20 bytes, far below the budget, so only the idle limit of 10 frames can
    // drop anything.
    Cache cache(1 << 20, 10);
    cache.insert("seldom", Tracked(alive), 10, 1);
    cache.insert("often", Tracked(alive), 10, 1);
    for (std::uint64_t frame = 2; frame <= 11; ++frame) cache.use("often", frame);
    cache.trim(11);
    EXPECT_TRUE(cache.contains("seldom")) << "idle for exactly the limit";
    cache.use("often", 12);
    // "seldom" was last used in frame 1: at frame 11 it had been idle for 10 frames, which is
    // allowed, and now it has for 11.
    cache.trim(12);
    EXPECT_FALSE(cache.contains("seldom"));
    EXPECT_TRUE(cache.contains("often"));
    EXPECT_EQ(alive, 1);
}

TEST(LruCache, ManyViewsVisitedInTurnStayWithinTheBudget) {
    int alive = 0;
    Cache cache(10 * 1000, 1 << 30);
    for (std::uint64_t frame = 1; frame <= 500; ++frame) {
        cache.insert("view" + std::to_string(frame), Tracked(alive), 1000, frame);
        // From frame 11 on, each insertion brings the total to 11000 bytes and the trim takes it
        // back to 10000 by dropping one view.
        cache.trim(frame);
        ASSERT_LE(cache.bytes(), 10u * 1000) << "frame " << frame;
    }
    EXPECT_EQ(alive, 10);
    EXPECT_TRUE(cache.contains("view500"));
    // The ten that stay are view491 to view500, so view490 is the newest one gone.
    EXPECT_FALSE(cache.contains("view490"));
}

TEST(LruCache, ReplacingAnEntryCountsItsBytesOnce) {
    int alive = 0;
    Cache cache(1000, 1000);
    cache.insert("a", Tracked(alive), 100, 1);
    cache.insert("a", Tracked(alive), 250, 2);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.bytes(), 250u);
    EXPECT_EQ(alive, 1);
    cache.erase("a");
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_EQ(alive, 0);
    // A missing key gives null, which is what the ASSERT_NE checks on use() in the other tests
    // rely on.
    EXPECT_EQ(cache.use("a", 3), nullptr);
}

}  // namespace
