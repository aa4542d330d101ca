// What the sound device's thread does for one buffer, with the device's lock held: the mixer with
// the room's music streamed (decoded there, a buffer at a time) beside effects, against a clip
// decoded whole; and what starting music costs the game's thread (reading the file, looking over
// its pages, setting up the decoder) against decoding it whole as before.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/mixer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sound_file.h"

namespace {

namespace fs = std::filesystem;
const fs::path kSounds = fs::path(ESCAPE_ASSET_DIR) / "sounds";
constexpr int kRate = engine::SdlAudio::kRate;
constexpr std::size_t kFrames = engine::SdlAudio::kBufferFrames;

// One buffer of the mixer with the room's music on the first voice and `effects` effects beside it.
void mixBuffers(benchmark::State& state, bool streamed) {
    std::string why;
    engine::Mixer m(engine::SdlAudio::kMusicVoices + engine::SdlAudio::kEffectVoices);
    const fs::path music = kSounds / "room.ogg";
    if (streamed) m.stream(0, engine::openSoundFileStream(music, kRate, true, why), 1.0f);
    else m.play(0, engine::readSoundFile(music, kRate, why), true, 1.0f);
    for (int i = 0; i < state.range(0); ++i)
        m.play(engine::SdlAudio::kMusicVoices + i, engine::readSoundFile(kSounds / "se17.ogg", kRate, why), true, 1.0f);
    std::vector<std::int16_t> out(kFrames * 2);
    for (auto _ : state) {
        m.mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_MixBufferStreamedMusic(benchmark::State& state) { mixBuffers(state, true); }
BENCHMARK(BM_MixBufferStreamedMusic)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_MixBufferWholeMusic(benchmark::State& state) { mixBuffers(state, false); }
BENCHMARK(BM_MixBufferWholeMusic)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_StartMusicStreamed(benchmark::State& state) {
    for (auto _ : state) {
        std::string why;
        benchmark::DoNotOptimize(engine::openSoundFileStream(kSounds / "room.ogg", kRate, true, why));
    }
}
BENCHMARK(BM_StartMusicStreamed)->Unit(benchmark::kMillisecond);

void BM_StartMusicDecodedWhole(benchmark::State& state) {
    for (auto _ : state) {
        std::string why;
        benchmark::DoNotOptimize(engine::readSoundFile(kSounds / "room.ogg", kRate, why));
    }
}
BENCHMARK(BM_StartMusicDecodedWhole)->Unit(benchmark::kMillisecond);

}  // namespace
