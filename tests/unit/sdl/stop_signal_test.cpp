// A stop signal wakes a loop that waits for SDL events, one that came before the watcher started as
// soon as it does, and the handlers go when the game does (one game at a time, as the window runs
// it).
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>

#include "platform/sdl/stop_signal.h"

namespace {

class StopSignalTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

TEST_P(StopSignalTest, WakesAWaitingLoopAndIsNoted) {
    engine::StopSignal stop;
    stop.watch();
    EXPECT_FALSE(stop.raised());
    std::raise(GetParam());
    SDL_Event e{};
    // Far longer than a wake-up takes: a lost one fails here rather than hanging.
    ASSERT_EQ(SDL_WaitEventTimeout(&e, 5000), 1);
    EXPECT_EQ(e.type, static_cast<Uint32>(SDL_USEREVENT));
    EXPECT_TRUE(stop.raised());
}

TEST_P(StopSignalTest, ASignalBeforeTheWatcherStartedWakesTheLoopOnceItDoes) {
    engine::StopSignal stop;
    std::raise(GetParam());
    EXPECT_TRUE(stop.raised());
    SDL_Event e{};
    EXPECT_EQ(SDL_PollEvent(&e), 0) << "no watcher yet";
    stop.watch();
    stop.watch();
    ASSERT_EQ(SDL_WaitEventTimeout(&e, 5000), 1);
    EXPECT_EQ(e.type, static_cast<Uint32>(SDL_USEREVENT));
}

TEST_P(StopSignalTest, ANewGameStartsUnsignalledAndTheHandlerBeforeComesBack) {
    struct sigaction before {};
    sigaction(GetParam(), nullptr, &before);
    {
        engine::StopSignal first;
        std::raise(GetParam());
        EXPECT_TRUE(first.raised());
        struct sigaction during {};
        sigaction(GetParam(), nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after {};
    sigaction(GetParam(), nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    // The first game's signal, never turned into an event, does not wake the second's loop.
    engine::StopSignal second;
    second.watch();
    EXPECT_FALSE(second.raised());
    SDL_Event e{};
    EXPECT_EQ(SDL_WaitEventTimeout(&e, 100), 0);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, StopSignalTest, ::testing::Values(SIGTERM, SIGINT));

}  // namespace
