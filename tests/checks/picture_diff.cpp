// Tells whether two screenshots differ inside a rectangle of their pixels:
//   picture_diff A.png B.png X Y W H
// exit 0: they differ there; 1: every pixel there is the same; 2: a file cannot be read or the
// rectangle does not lie inside both.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <stb_image.h>

namespace {

struct Image {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

bool load(const char* path, Image& out) {
    int channels = 0;
    out.pixels.reset(stbi_load(path, &out.w, &out.h, &channels, 4));
    if (!out.pixels) std::fprintf(stderr, "picture_diff: %s: %s\n", path, stbi_failure_reason());
    return out.pixels != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: picture_diff A.png B.png X Y W H\n");
        return 2;
    }
    Image a, b;
    if (!load(argv[1], a) || !load(argv[2], b)) return 2;
    int x = std::atoi(argv[3]), y = std::atoi(argv[4]), w = std::atoi(argv[5]), h = std::atoi(argv[6]);
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > a.w || y + h > a.h || x + w > b.w || y + h > b.h) {
        std::fprintf(stderr, "picture_diff: the rectangle lies outside the pictures\n");
        return 2;
    }
    for (int row = y; row < y + h; ++row) {
        const unsigned char* pa = a.pixels.get() + (static_cast<std::size_t>(row) * a.w + x) * 4;
        const unsigned char* pb = b.pixels.get() + (static_cast<std::size_t>(row) * b.w + x) * 4;
        if (std::memcmp(pa, pb, static_cast<std::size_t>(w) * 4) != 0) return 0;
    }
    return 1;
}
