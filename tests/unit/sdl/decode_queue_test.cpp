// The decode queue: work done best first, a full store that stops the work until the frame takes
// from it or a better job pushes out the worst result, a list that changes under it, the frame's
// share taken within its budget, and a result asked for before the worker got to it (decoded on
// the asking thread) or while the worker is at it (waited for, decoded once), and a queue ended while
// its worker decodes (not waited for; the worker frees what it made).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/decode_queue.h"

namespace engine {
namespace {

using Kind = DecodeJob::Kind;

DecodeJob pic(const std::string& name) { return DecodeJob{Kind::Picture, name}; }

// Decodes to a result of `sizes[name]` bytes (10 when not given), noting what it decoded and on
// which thread.
struct FakeDecoder {
    std::map<std::string, std::size_t> sizes;
    std::mutex mutex;
    std::vector<std::string> decoded;
    std::vector<std::thread::id> threads;

    DecodeQueue::Decode fn() {
        return [this](const DecodeJob& job) {
            Decoded d;
            auto it = sizes.find(job.name);
            d.bytes = it == sizes.end() ? 10 : it->second;
            d.why = job.name;
            std::lock_guard lock(mutex);
            decoded.push_back(job.name);
            threads.push_back(std::this_thread::get_id());
            return d;
        };
    }
};

void runAll(DecodeQueue& q) {
    while (q.runOne()) {
    }
}

std::vector<std::string> names(const std::vector<std::pair<std::string, Decoded>>& taken) {
    std::vector<std::string> out;
    for (const auto& [name, d] : taken) out.push_back(name);
    return out;
}

auto any = [](const Decoded&) { return true; };

TEST(DecodeQueue, WorksBestFirstUntilTheStoreIsFull) {
    FakeDecoder f;
    DecodeQueue q(f.fn(), 25, DecodeQueue::Mode::Slices);
    q.want({pic("a"), pic("b"), pic("c"), pic("d"), pic("b")});
    runAll(q);
    // Three results pass the 25 bytes by one; the fourth waits for room.
    EXPECT_EQ(f.decoded, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(q.storedBytes(), 30u);
    EXPECT_TRUE(q.settled());
    ASSERT_TRUE(q.take(pic("b")));
    EXPECT_FALSE(q.take(pic("b"))) << "taken once";
    runAll(q);
    EXPECT_EQ(f.decoded.back(), "d");
    EXPECT_EQ(f.decoded.size(), 4u);
}

TEST(DecodeQueue, ANewListDropsWhatItDoesNotNameAndABetterJobPushesOutTheWorst) {
    FakeDecoder f;
    DecodeQueue q(f.fn(), 20, DecodeQueue::Mode::Slices);
    q.want({pic("a"), pic("b"), pic("c")});
    runAll(q);
    EXPECT_EQ(f.decoded, (std::vector<std::string>{"a", "b"}));
    // The next scene names b and z, z first: a goes at once, and z is done before c.
    q.want({pic("z"), pic("b"), pic("c")});
    EXPECT_EQ(q.storedBytes(), 10u);
    runAll(q);
    EXPECT_EQ(f.decoded, (std::vector<std::string>{"a", "b", "z"}));
    // Ranked again with y first in a full store: the worst result waiting (b) makes way.
    q.want({pic("y"), pic("z"), pic("b")});
    runAll(q);
    EXPECT_EQ(f.decoded.back(), "y");
    EXPECT_FALSE(q.take(pic("b")));
    EXPECT_TRUE(q.take(pic("y")));
    EXPECT_TRUE(q.take(pic("z")));
}

TEST(DecodeQueue, TheFramesShareIsTakenBestFirstWithinItsBudget) {
    FakeDecoder f;
    f.sizes = {{"big", 50}, {"s1", 10}, {"s2", 10}, {"s3", 10}, {"skip", 5}};
    DecodeQueue q(f.fn(), 1000, DecodeQueue::Mode::Slices);
    q.want({pic("big"), pic("s1"), pic("skip"), pic("s2"), pic("s3"), DecodeJob{Kind::Sound, "se"}});
    runAll(q);
    // The first result goes whatever its size; then nothing past the budget.
    EXPECT_EQ(names(q.takeReady(Kind::Picture, 20, any)), (std::vector<std::string>{"big"}));
    auto notSkip = [](const Decoded& d) { return d.why != "skip"; };
    EXPECT_EQ(names(q.takeReady(Kind::Picture, 20, notSkip)), (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(names(q.takeReady(Kind::Picture, 20, any)), (std::vector<std::string>{"skip", "s3"}));
    EXPECT_EQ(names(q.takeReady(Kind::Sound, 0, any)), (std::vector<std::string>{"se"}));
    EXPECT_EQ(q.storedBytes(), 0u);
}

TEST(DecodeQueue, InRankOrderNothingIsTakenPastABetterJobStillToBeDecoded) {
    FakeDecoder f;
    DecodeQueue q(f.fn(), 1000, DecodeQueue::Mode::Slices);
    // b and c were decoded for an earlier list; a, new and better, is not yet.
    q.want({pic("b"), pic("c")});
    runAll(q);
    const DecodeJob effect{Kind::Sound, "se"};
    q.want({effect, pic("a"), pic("b"), pic("c")});
    using Order = DecodeQueue::Order;
    EXPECT_TRUE(q.takeReady(Kind::Picture, 100, any, Order::InRank).empty()) << "a keeps its place";
    ASSERT_TRUE(q.runOne());  // the effect, of another kind: it holds back no picture
    ASSERT_TRUE(q.runOne());
    auto notB = [](const Decoded& d) { return d.why != "b"; };
    EXPECT_EQ(names(q.takeReady(Kind::Picture, 100, notB, Order::InRank)), (std::vector<std::string>{"a", "c"}))
        << "a result refused does not hold back those after it";
    EXPECT_EQ(names(q.takeReady(Kind::Picture, 100, any, Order::AsReady)), (std::vector<std::string>{"b"}));
}

TEST(DecodeQueue, AResultAskedForBeforeTheWorkerGotToItIsDecodedOnTheAskingThread) {
    FakeDecoder f;
    DecodeQueue q(f.fn(), 1000, DecodeQueue::Mode::Slices);
    q.want({pic("a"), pic("b")});
    Decoded b = q.takeOrDecode(pic("b"));
    EXPECT_EQ(b.why, "b");
    runAll(q);
    EXPECT_EQ(f.decoded, (std::vector<std::string>{"b", "a"})) << "b left the list once decoded";
    EXPECT_EQ(q.takeOrDecode(pic("a")).why, "a") << "a waiting result is taken";
    EXPECT_EQ(f.decoded.size(), 2u);
}

TEST(DecodeQueue, AResultTheWorkerIsDecodingIsWaitedForAndDecodedOnce) {
    std::mutex m;
    std::condition_variable cv;
    bool started = false, release = false;
    std::atomic<int> slowDecodes{0};
    std::thread::id worker;
    DecodeQueue q(
        [&](const DecodeJob& job) {
            Decoded d;
            d.why = job.name;
            if (job.name == "slow") {
                ++slowDecodes;
                std::unique_lock lock(m);
                worker = std::this_thread::get_id();
                started = true;
                cv.notify_all();
                cv.wait(lock, [&] { return release; });
            }
            return d;
        },
        1000, DecodeQueue::Mode::Worker);
    q.want({pic("slow"), pic("next")});
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return started; });
    }
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard lock(m);
        release = true;
        cv.notify_all();
    });
    Decoded d = q.takeOrDecode(pic("slow"));
    releaser.join();
    EXPECT_EQ(d.why, "slow");
    EXPECT_EQ(slowDecodes.load(), 1);
    EXPECT_NE(worker, std::this_thread::get_id());
    for (int i = 0; i < 500 && !q.settled(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(q.take(pic("next"))) << "the worker went on to the next job";
}

// A decode that holds until it is let go, owning all it touches (as the game's decoder does).
struct HeldDecode {
    std::mutex m;
    std::condition_variable cv;
    bool started = false, letGo = false;
    std::weak_ptr<const Clip> made;  // what the decode made, to see it freed
    std::atomic<int> decodes{0};

    bool waitFor(bool HeldDecode::*flag) {
        std::unique_lock lock(m);
        return cv.wait_for(lock, std::chrono::seconds(10), [&] { return this->*flag; });
    }
    void set(bool HeldDecode::*flag) {
        std::lock_guard lock(m);
        this->*flag = true;
        cv.notify_all();
    }
};

TEST(DecodeQueue, EndingTheQueueDoesNotWaitForADecodeInProgressAndTheWorkerFreesItsResult) {
    auto held = std::make_shared<HeldDecode>();
    auto q = std::make_unique<DecodeQueue>(
        [held](const DecodeJob&) {
            ++held->decodes;
            Decoded d;
            auto clip = std::make_shared<Clip>();
            clip->samples.assign(1 << 20, 0);
            {
                std::lock_guard lock(held->m);
                held->made = clip;
            }
            d.clip = std::move(clip);
            held->set(&HeldDecode::started);
            held->waitFor(&HeldDecode::letGo);
            return d;
        },
        1 << 30, DecodeQueue::Mode::Worker);
    q->want({pic("big"), pic("after")});
    ASSERT_TRUE(held->waitFor(&HeldDecode::started));
    // Lets the decode go after a while in any case, so that an end that waits fails instead of hanging.
    std::thread fallback([held] {
        std::unique_lock lock(held->m);
        held->cv.wait_for(lock, std::chrono::seconds(2), [&] { return held->letGo; });
        held->letGo = true;
        held->cv.notify_all();
    });
    q.reset();
    {
        std::lock_guard lock(held->m);
        EXPECT_FALSE(held->letGo) << "the end waited for the decode";
    }
    held->set(&HeldDecode::letGo);
    fallback.join();
    // The result is freed on the worker, which starts nothing more.
    bool freed = false;
    for (int i = 0; i < 1000 && !freed; ++i) {
        {
            std::lock_guard lock(held->m);
            freed = held->made.expired();
        }
        if (!freed) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(freed);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(held->decodes.load(), 1);
}

// Jobs decoded outside the queue (the page's worker): a claimed job is not handed out again, the
// queue is not settled while it is out, and one asked for meanwhile is decoded at once on the asking
// thread (nothing to wait for on a thread that is the only one), its late result then dropped.
TEST(DecodeQueue, ClaimedJobsAreOutUntilFinishedAndOneAskedForMeanwhileIsDecodedAtOnce) {
    FakeDecoder f;
    DecodeQueue q(f.fn(), 1000, DecodeQueue::Mode::Slices);
    q.want({pic("a"), pic("b"), pic("c")});
    DecodeJob first, second;
    ASSERT_TRUE(q.claim(first));
    ASSERT_TRUE(q.claim(second));
    EXPECT_EQ(first, pic("a"));
    EXPECT_EQ(second, pic("b"));
    EXPECT_FALSE(q.settled());
    EXPECT_FALSE(q.take(pic("a"))) << "out, not ready";

    Decoded away;
    away.bytes = 7;
    q.finish(first, std::move(away));
    std::optional<Decoded> got = q.take(pic("a"));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->bytes, 7u);
    EXPECT_TRUE(f.decoded.empty()) << "the queue's own decoder did none of it";

    EXPECT_EQ(q.takeOrDecode(pic("b")).why, "b");
    EXPECT_EQ(f.decoded, std::vector<std::string>{"b"});
    Decoded late;
    late.bytes = 9;
    q.finish(second, std::move(late));
    EXPECT_FALSE(q.take(pic("b"))) << "taken already: the late result is dropped";
    EXPECT_EQ(q.storedBytes(), 0u);

    runAll(q);
    EXPECT_EQ(f.decoded, (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(q.settled());
}

// Ended before its worker began, or while the worker waits for work (the sanitizers watch the
// worker's last steps).
TEST(DecodeQueue, AQueueEndedBeforeItsWorkerBeganOrWhileItWaitsEndsAtOnce) {
    for (int round = 0; round < 40; ++round) {
        FakeDecoder f;
        {
            DecodeQueue q(f.fn(), 1000, DecodeQueue::Mode::Worker);
            if (round % 2 == 0) continue;
            q.want({pic("a")});
            for (int i = 0; i < 1000 && !q.settled(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::lock_guard lock(f.mutex);
        EXPECT_EQ(f.decoded, std::vector<std::string>{"a"}) << "round " << round;
    }
}

}  // namespace
}  // namespace engine
