// The mixer's arithmetic: clips copied at their volume, voices added and held within 16 bits, a
// looping clip wrapping inside one buffer, a clip that ends freeing its voice, and which voice an
// effect takes when all are busy.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/mixer.h"

namespace engine {
namespace {

// A clip whose left and right samples are the given values, frame by frame.
std::shared_ptr<const Clip> clipOf(std::vector<std::int16_t> left, int rightOffset = 0) {
    auto c = std::make_shared<Clip>();
    for (std::int16_t v : left) {
        c->samples.push_back(v);
        c->samples.push_back(static_cast<std::int16_t>(v + rightOffset));
    }
    return c;
}

std::vector<std::int16_t> mixFrames(Mixer& m, std::size_t frames) {
    std::vector<std::int16_t> out(frames * 2, 123);
    m.mix(out.data(), frames);
    return out;
}

std::vector<std::int16_t> lefts(const std::vector<std::int16_t>& out) {
    std::vector<std::int16_t> l;
    for (std::size_t i = 0; i < out.size(); i += 2) l.push_back(out[i]);
    return l;
}

TEST(Mixer, NothingPlayingIsSilence) {
    Mixer m(4);
    EXPECT_EQ(mixFrames(m, 3), std::vector<std::int16_t>(6, 0));
}

TEST(Mixer, AClipPlaysOnceAtItsVolumeAndFreesItsVoice) {
    Mixer m(2);
    m.play(1, clipOf({100, -200, 300}, 1), false, 1.0f);
    EXPECT_EQ(mixFrames(m, 5), (std::vector<std::int16_t>{100, 101, -200, -199, 300, 301, 0, 0, 0, 0}));
    EXPECT_FALSE(m.playing(1));
    m.play(0, clipOf({100, -200}), false, 0.5f);
    EXPECT_EQ(lefts(mixFrames(m, 2)), (std::vector<std::int16_t>{50, -100}));
}

TEST(Mixer, ALoopWrapsWithinOneBufferAndKeepsPlaying) {
    Mixer m(1);
    m.play(0, clipOf({1, 2, 3}), true, 1.0f);
    EXPECT_EQ(lefts(mixFrames(m, 7)), (std::vector<std::int16_t>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(lefts(mixFrames(m, 2)), (std::vector<std::int16_t>{2, 3}));
    EXPECT_TRUE(m.playing(0));
    m.stop(0);
    EXPECT_FALSE(m.playing(0));
    EXPECT_EQ(lefts(mixFrames(m, 1)), (std::vector<std::int16_t>{0}));
}

TEST(Mixer, VoicesAddAndAreHeldWithinSixteenBits) {
    struct Case {
        std::int16_t a, b, sum;
    };
    for (Case c : {Case{1000, 2000, 3000}, Case{30000, 10000, 32767}, Case{-30000, -10000, -32768}, Case{-5, 5, 0}}) {
        Mixer m(2);
        m.play(0, clipOf({c.a}), false, 1.0f);
        m.play(1, clipOf({c.b}), false, 1.0f);
        EXPECT_EQ(lefts(mixFrames(m, 1)).front(), c.sum) << c.a << " + " << c.b;
    }
}

TEST(Mixer, AVolumeChangeTakesEffectAtTheNextFrames) {
    Mixer m(1);
    m.play(0, clipOf({400, 400, 400}), false, 1.0f);
    EXPECT_EQ(lefts(mixFrames(m, 1)).front(), 400);
    m.setVolume(0, 0.25f);
    EXPECT_EQ(lefts(mixFrames(m, 1)).front(), 100);
    m.setVolume(0, 0.0f);
    EXPECT_EQ(lefts(mixFrames(m, 1)).front(), 0);
}

TEST(Mixer, AnEffectTakesAFreeVoiceElseTheOldest) {
    Mixer m(5);
    m.play(0, clipOf({1}), true, 1.0f);  // a music voice, outside the effects' range
    EXPECT_EQ(m.pick(2, 5), 2);
    m.play(2, clipOf({1}), true, 1.0f);
    m.play(4, clipOf({1}), true, 1.0f);
    EXPECT_EQ(m.pick(2, 5), 3);
    m.play(3, clipOf({1}), true, 1.0f);
    EXPECT_EQ(m.pick(2, 5), 2) << "all busy: the one started first";
    m.play(2, clipOf({1}), true, 1.0f);
    EXPECT_EQ(m.pick(2, 5), 4);
}

TEST(Mixer, VoicesOutOfRangeAndEmptyClipsAreIgnored) {
    Mixer m(1);
    m.play(3, clipOf({1}), false, 1.0f);
    m.play(0, std::make_shared<Clip>(), false, 1.0f);
    EXPECT_FALSE(m.playing(0));
    EXPECT_FALSE(m.playing(3));
    EXPECT_EQ(lefts(mixFrames(m, 1)).front(), 0);
}

}  // namespace
}  // namespace engine
