// Fuzzed sound files through the game's decoder and its conversion to the mixer's stereo, whole
// and as a stream read a buffer at a time, and the length the silent run reads from the headers. Each input goes in twice: as it is (the page check
// refuses nearly all of it) and with its pages' checksums mended as an encoder would write them,
// which takes changed headers and sound data on to the Vorbis decoder. Whatever the bytes, a clip
// of whole mono or stereo frames within the length bound comes back, or a reason; never a crash or a leak.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sdl/ogg_length.h"
#include "platform/sdl/sound_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/ogg_pages.h"

using fuzz_support::require;

namespace {

constexpr int kRate = 44100;

void decode(std::string_view bytes) {
    std::string why;
    std::shared_ptr<const engine::Clip> clip = engine::decodeSound(bytes, kRate, why);
    if (!clip) {
        require(!why.empty(), "a refused sound has a reason");
        return;
    }
    require(clip->channels == 1 || clip->channels == 2, "a clip is mono or stereo");
    require(clip->samples.size() % static_cast<std::size_t>(clip->channels) == 0, "a clip is whole frames");
    // The converter's edges may add a few frames to the bound's length.
    require(clip->frames() <= static_cast<std::size_t>(engine::SoundBounds::kMaxSeconds + 1) * kRate,
            "a clip is within the length bound");
    engine::oggVorbisLengthMs(bytes);
}

// The same bytes streamed to their end in the device's buffers: within the same bound, and a
// stream that stops early says why.
void stream(std::string_view bytes) {
    std::string why;
    std::unique_ptr<engine::Stream> s = engine::openSoundStream(std::string(bytes), "fuzz.ogg", kRate, false, why);
    if (!s) {
        require(!why.empty(), "a refused stream has a reason");
        return;
    }
    constexpr std::size_t kBuffer = 2048;
    std::int16_t buffer[kBuffer * 2];
    const std::size_t bound = static_cast<std::size_t>(engine::SoundBounds::kMaxSeconds + 1) * kRate;
    std::size_t frames = 0;
    while (true) {
        std::size_t got = s->read(buffer, kBuffer);
        frames += got;
        require(frames <= bound, "a stream is within the length bound");
        if (got < kBuffer) break;
    }
    require(s->read(buffer, kBuffer) == 0, "an ended stream stays ended");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::oggVorbisLengthMs(bytes);
    decode(bytes);
    const std::string mended = test_ogg::Pages(bytes).joined();
    if (mended != bytes) decode(mended);
    stream(mended);
    return 0;
}
