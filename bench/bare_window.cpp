// Bare SDL2 windows to measure the game's window against, a program that links nothing but SDL2:
//   bare_window wait SECONDS     blocks in SDL_WaitEvent, drawing again only when exposed
//   bare_window poll SECONDS     polls and presents 60 times a second
//   bare_window picture SECONDS  waits like `wait`, its frame drawing one 800 x 400 picture with
//                                transparency (made in memory: what drawing any picture first costs
//                                the renderer, without decoding a file)
// With SECONDS 0 it ends after its first frame; asked to quit (its window closed, or SIGTERM through
// SDL's own handler) it ends at once. Prints the line window_timing::report gives.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "bench/window_timing.h"

namespace {

using namespace window_timing;

SDL_Texture* makePicture(SDL_Renderer* renderer) {
    constexpr int w = 800, h = 400;
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y) * w + x] = static_cast<Uint32>((x * 255 / w) << 24 | (y * 255 / h) << 8 | 0xC0);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    double t0 = processStart();
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "wait" && mode != "poll" && mode != "picture") {
        std::cerr << "usage: bare_window wait|poll|picture SECONDS\n";
        return 2;
    }
    double seconds = std::atof(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::cerr << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Texture* picture = mode == "picture" ? makePicture(renderer) : nullptr;
    if (mode == "picture" && !picture) {
        std::cerr << SDL_GetError() << "\n";
        return 1;
    }
    auto present = [&] {
        SDL_SetRenderDrawColor(renderer, 30, 38, 48, 255);
        SDL_RenderClear(renderer);
        if (picture) {
            SDL_Rect middle{70, 280, 400, 200};
            SDL_RenderCopy(renderer, picture, nullptr, &middle);
        }
        SDL_RenderPresent(renderer);
    };
    present();
    double firstFrameMs = (secondsSinceEpoch() - t0) * 1000;
    Cpu before;
    unsigned long long frames = 0, presented = 0;
    double end = secondsSinceEpoch() + seconds;
    SDL_Event e;
    bool quit = false;
    while (!quit && secondsSinceEpoch() < end) {
        if (mode != "poll") {
            if (SDL_WaitEventTimeout(&e, static_cast<int>((end - secondsSinceEpoch()) * 1000) + 1)) {
                ++frames;
                quit = e.type == SDL_QUIT;
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    present();
                    ++presented;
                }
            }
        } else {
            while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;
            present();
            ++frames;
            ++presented;
            SDL_Delay(16);
        }
    }
    report(mode.c_str(), firstFrameMs, before, frames, presented);
    if (picture) SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
