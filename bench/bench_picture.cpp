// Decoding the room's largest view pictures (a JPEG and a palette PNG, 1080 x 1160) from their
// bytes, at the canvas's size and at half of it (each 2 x 2 block one pixel, as for a window of half
// the canvas's size): what the decode worker, or the game's thread for a picture not decoded ahead,
// spends on one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sdl/picture_file.h"

namespace {

namespace fs = std::filesystem;
const fs::path kPictures = fs::path(ESCAPE_ASSET_DIR) / "pictures";

void decode(benchmark::State& state, const char* file) {
    std::ifstream in(kPictures / file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int shrink = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::DecodedPicture d = engine::decodePictureBytes(bytes, file, engine::kMaxPictureSide, shrink);
        if (!d.surface) state.SkipWithError(d.why.c_str());
        benchmark::DoNotOptimize(d.surface.get());
    }
}

void BM_DecodeViewJpeg(benchmark::State& state) { decode(state, "rv_009.jpg"); }
BENCHMARK(BM_DecodeViewJpeg)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DecodeViewPng(benchmark::State& state) { decode(state, "rv_053.png"); }
BENCHMARK(BM_DecodeViewPng)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
