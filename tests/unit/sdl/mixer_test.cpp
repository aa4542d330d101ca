// The mixer's arithmetic: clips copied at their volume, a mono clip on both sides, voices added and
// held within 16 bits, a looping clip wrapping inside one buffer, a clip that ends freeing its
// voice, and which voice an effect takes when all are busy; a stream played beside clips, ended by its fault on its voice
// alone, and handed back to be let go of outside the device's lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/mixer.h"

namespace engine {
namespace {

// A clip whose left and right samples are the given values, frame by frame.
std::shared_ptr<const Clip> clipOf(std::vector<std::int16_t> left, int rightOffset = 0) {
    // Samples are interleaved, left then right, so one value in the list makes one frame of two
    // samples. With an offset of 0 both sides are the same.
    auto c = std::make_shared<Clip>();
    for (std::int16_t v : left) {
        c->samples.push_back(v);
        c->samples.push_back(static_cast<std::int16_t>(v + rightOffset));
    }
    return c;
}

std::vector<std::int16_t> mixFrames(Mixer& m, std::size_t frames) {
    // The buffer starts out full of 123, so a mixer that only added to it, or skipped frames with
    // nothing to play, would be caught: silence has to be written.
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
    // Five frames are asked of a clip that has three, so the last two frames come out as zeros and
    // the voice is free when the call returns.
    EXPECT_EQ(mixFrames(m, 5), (std::vector<std::int16_t>{100, 101, -200, -199, 300, 301, 0, 0, 0, 0}));
    EXPECT_FALSE(m.playing(1));
    m.play(0, clipOf({100, -200}), false, 0.5f);
    EXPECT_EQ(lefts(mixFrames(m, 2)), (std::vector<std::int16_t>{50, -100}));
}

TEST(Mixer, AMonoClipPlaysOnBothSidesAtItsVolumeAndLoops) {
    auto mono = std::make_shared<Clip>();
    // With one channel each sample is a whole frame, so these three samples last three frames.
    mono->channels = 1;
    mono->samples = {100, -200, 300};
    Mixer m(2);
    m.play(0, mono, true, 0.5f);
    m.play(1, clipOf({1000, 1000, 1000, 1000}, 1000), false, 1.0f);
    // The mono clip gives 50, -100, 150 and, after wrapping, 50 again, on both sides. The other
    // clip adds 1000 on the left and 2000 on the right, so the second frame is 900 and 1900.
    EXPECT_EQ(mixFrames(m, 4), (std::vector<std::int16_t>{1050, 2050, 900, 1900, 1150, 2150, 1050, 2050}));
    EXPECT_TRUE(m.playing(0));
    // The clip's four frames end exactly with the buffer, and its voice is already free without
    // another call to mix.
    EXPECT_FALSE(m.playing(1));
}

TEST(Mixer, ALoopWrapsWithinOneBufferAndKeepsPlaying) {
    Mixer m(1);
    m.play(0, clipOf({1, 2, 3}), true, 1.0f);
    EXPECT_EQ(lefts(mixFrames(m, 7)), (std::vector<std::int16_t>{1, 2, 3, 1, 2, 3, 1}));
    // The first call stopped after the 1 of the third round, so the next one goes on at 2: the
    // position is kept between buffers.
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
    // 30000 + 10000 is 40000, beyond what 16 bits hold. The sum has to stop at 32767, as wrapping
    // round would turn it into -25536.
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
    // Only the volume changes and the clip goes on from where it was; 400 at a quarter gives 100.
    m.setVolume(0, 0.25f);
    EXPECT_EQ(lefts(mixFrames(m, 1)).front(), 100);
    m.setVolume(0, 0.0f);
    EXPECT_EQ(lefts(mixFrames(m, 1)).front(), 0);
}

TEST(Mixer, AnEffectTakesAFreeVoiceElseTheOldest) {
    Mixer m(5);
    m.play(0, clipOf({1}), true, 1.0f);  // a music voice, outside the effects' range
    // The range runs from the first voice up to but not including the last number, so voices 2, 3
    // and 4 are meant. Voice 0 has been playing longest, yet it is not picked.
    EXPECT_EQ(m.pick(2, 5), 2);
    m.play(2, clipOf({1}), true, 1.0f);
    m.play(4, clipOf({1}), true, 1.0f);
    EXPECT_EQ(m.pick(2, 5), 3);
    m.play(3, clipOf({1}), true, 1.0f);
    EXPECT_EQ(m.pick(2, 5), 2) << "all busy: the one started first";
    // Starting voice 2 again makes it the newest. The order of starting is now 4, 3, 2, so voice 4
    // is the next to be taken.
    m.play(2, clipOf({1}), true, 1.0f);
    EXPECT_EQ(m.pick(2, 5), 4);
}

TEST(Mixer, VoicesOutOfRangeAndEmptyClipsAreIgnored) {
    Mixer m(1);
    // A mixer of one voice has only voice 0, so this call must change nothing, and asking about
    // voice 3 later simply gives false.
    m.play(3, clipOf({1}), false, 1.0f);
    m.play(0, std::make_shared<Clip>(), false, 1.0f);
    EXPECT_FALSE(m.playing(0));
    auto odd = std::make_shared<Clip>();
    odd->channels = 3;
    odd->samples = {1, 2, 3};
    m.play(0, odd, false, 1.0f);
    EXPECT_FALSE(m.playing(0)) << "a clip of neither one nor two channels";
    EXPECT_FALSE(m.playing(3));
    EXPECT_EQ(lefts(mixFrames(m, 1)).front(), 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A stream of the given frames (left = right), then `fault` (or its end) after them.
class FakeStream final : public Stream {
public:
    FakeStream(std::vector<std::int16_t> frames, std::string fault) : frames_(std::move(frames)), fault_(std::move(fault)) {}
    // Writes each value to both sides and returns the number of frames written. A count below the
    // number asked for means the stream has run out.
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        // at_ never passes the size, so the unsigned subtraction cannot wrap; once everything is
        // read, n is 0.
        std::size_t n = std::min(frames, frames_.size() - at_);
        for (std::size_t i = 0; i < n; ++i) out[2 * i] = out[2 * i + 1] = frames_[at_ + i];
        at_ += n;
        ++reads;
        return n;
    }
    // The fault shows only after the last frame has been read, so the sound before it is still
    // heard. The result is a reference, so the answer for "no fault yet" has to be a member too.
    const std::string& fault() const override { return at_ == frames_.size() ? fault_ : none_; }
    int reads = 0;

private:
    std::vector<std::int16_t> frames_;
    std::string fault_, none_;
    std::size_t at_ = 0;
};

TEST(MixerStream, PlaysAtItsVolumeWithTheOtherVoicesAndIsHandedBackWhenItEnds) {
    struct Case {
        const char* what;
        std::string fault;
    };
    for (const Case& c : {Case{"a whole play", ""}, Case{"a fault in the middle", "music.ogg: its sound data is damaged"}}) {
        Mixer m(2);
        m.play(0, clipOf({10, 10, 10, 10, 10, 10}), false, 1.0f);
        auto music = std::make_unique<FakeStream>(std::vector<std::int16_t>{400, 800, 1200}, c.fault);
        // The call returns the stream that was on the voice before; voice 1 was idle, so there is
        // none.
        EXPECT_EQ(m.stream(1, std::move(music), 0.5f), nullptr);
        EXPECT_TRUE(m.playing(1));
        // The stream at half volume gives 200 and 400, and the clip adds 10 to each.
        EXPECT_EQ(lefts(mixFrames(m, 2)), (std::vector<std::int16_t>{210, 410})) << c.what;
        EXPECT_TRUE(m.takeEnded().empty()) << c.what;
        // The stream ends inside this buffer: the rest of it is silence on that voice only.
        EXPECT_EQ(lefts(mixFrames(m, 3)), (std::vector<std::int16_t>{610, 10, 10})) << c.what;
        EXPECT_FALSE(m.playing(1)) << c.what;
        EXPECT_TRUE(m.playing(0)) << c.what;
        // The mixer gives up ownership here and keeps nothing, so the second call further down
        // finds an empty list.
        std::vector<std::unique_ptr<Stream>> ended = m.takeEnded();
        ASSERT_EQ(ended.size(), 1u) << c.what;
        EXPECT_EQ(ended[0]->fault(), c.fault) << c.what;
        EXPECT_TRUE(m.takeEnded().empty()) << c.what;
    }
}

TEST(MixerStream, AStoppedOrReplacedStreamIsHandedBackToTheCaller) {
    Mixer m(1);
    auto first = std::make_unique<FakeStream>(std::vector<std::int16_t>(100, 5), "");
    // The address is noted before the move empties first, and it is only compared, never followed.
    const Stream* firstAt = first.get();
    m.stream(0, std::move(first), 1.0f);
    std::unique_ptr<Stream> back = m.stream(0, std::make_unique<FakeStream>(std::vector<std::int16_t>(100, 7), ""), 1.0f);
    EXPECT_EQ(back.get(), firstAt);
    EXPECT_EQ(lefts(mixFrames(m, 1)).front(), 7);
    // The returned stream is not kept, so it is destroyed at the end of this statement, in the
    // caller's hands and not inside the mixer.
    EXPECT_NE(m.play(0, clipOf({1}), false, 1.0f), nullptr) << "a clip in its place hands the stream back too";
    EXPECT_EQ(lefts(mixFrames(m, 1)).front(), 1);
    m.stream(0, std::make_unique<FakeStream>(std::vector<std::int16_t>(100, 7), ""), 1.0f);
    // The caller receives the stream from stop() itself, so it must not turn up in takeEnded() as
    // well.
    EXPECT_NE(m.stop(0), nullptr);
    EXPECT_FALSE(m.playing(0));
    EXPECT_TRUE(m.takeEnded().empty()) << "a stream stopped by the caller is not handed back twice";
}

}  // namespace
}  // namespace engine
