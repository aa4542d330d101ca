/*
 * Passes picture jobs from the decode queue to the host's decoder and brings the results back as
 * SDL surfaces. turn() first collects what the host has finished (receive), then claims new jobs
 * and offers them to the host (handOver), with away_ linking each ticket to its job. Whatever the
 * host cannot take or gets wrong is decoded by own_ on the calling thread. Each claimed job must
 * reach queue.finish() by one of these ways.
 */
#include "platform/sdl/host_pictures.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "platform/core/assets.h"
#include "platform/sdl/canvas_painter.h"
#include "platform/sdl/file_bytes.h"
#include "platform/sdl/jpeg_check.h"

#include <stb_image.h>

namespace engine {
namespace {

// A PNG's last chunk: a file cut short lacks it, and the browser would draw what came.
bool endsAsPng(std::string_view bytes) {
    static constexpr std::string_view kEnd("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    return bytes.size() >= kEnd.size() && bytes.substr(bytes.size() - kEnd.size()) == kEnd;
}

bool looksLikePng(std::string_view bytes) { return bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1A\n", 8); }

}  // namespace

HostPictures::HostPictures(const PictureHost& host, std::filesystem::path pictureDir, const CanvasPainter& painter,
                           DecodeQueue::Decode own)
    : host_(host), pictureDir_(std::move(pictureDir)), painter_(painter), own_(std::move(own)) {}

HostPictures::~HostPictures() {
    // What the host still brings is let go as it comes; nothing is left to ask for it here.
    while (std::optional<HostPicture> done = host_.next()) host_.take(done->ticket, nullptr);
}

// Returns whether own_ ran here, so the caller can tell that the turn cost a decode.
bool HostPictures::turn(DecodeQueue& queue) {
    bool decoded = false;
    while (std::optional<HostPicture> done = host_.next()) {
        auto it = away_.find(done->ticket);
        if (it == away_.end()) {
            host_.take(done->ticket, nullptr);
            continue;
        }
        Away a = std::move(it->second);
        away_.erase(it);
        // receive() stands on the left so that it runs even when `decoded` is already true.
        decoded = receive(queue, *done, a) || decoded;
    }
    // Stops after one decode of its own, or at once if receive() needed one; jobs handed over go
    // on until kAway are out. Sounds are decoded here.
    while (!decoded && away_.size() < kAway) {
        DecodeJob job;
        if (!queue.claim(job)) break;
        if (job.kind == DecodeJob::Kind::Picture && handOver(job)) continue;
        queue.finish(job, own_(job));
        decoded = true;
    }
    return decoded;
}

bool HostPictures::receive(DecodeQueue& queue, const HostPicture& done, const Away& a) {
    // The size the game's decoder would have made: a picture of one colour made smaller is one pixel.
    const bool asAsked = (done.width == a.width && done.height == a.height) ||
                         (done.solid && a.shrink > 1 && done.width == 1 && done.height == 1);
    // A failed picture comes as 0 x 0 and never matches, as the expected sides are at least 1.
    if (!asAsked) {
        host_.take(done.ticket, nullptr);
        queue.finish(a.job, own_(a.job));
        return true;
    }
    Decoded d;
    DecodedPicture& p = d.picture;
    p.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, done.width, done.height, 32, SDL_PIXELFORMAT_ARGB8888));
    // The host writes rows with no gap between them, so a surface with padded rows cannot be
    // filled directly.
    if (!p.surface || p.surface->pitch != done.width * 4) {
        host_.take(done.ticket, nullptr);
        queue.finish(a.job, own_(a.job));
        return true;
    }
    host_.take(done.ticket, p.surface->pixels);
    p.alpha = done.alpha;
    p.solid = done.solid;
    // 0xFF102030 gives red 0x10, green 0x20, blue 0x30 and alpha 0xFF.
    p.colour = SDL_Color{static_cast<Uint8>(done.colour >> 16), static_cast<Uint8>(done.colour >> 8),
                         static_cast<Uint8>(done.colour), static_cast<Uint8>(done.colour >> 24)};
    p.shrink = a.shrink;
    d.bytes = static_cast<std::size_t>(done.width) * static_cast<std::size_t>(done.height) * 4;
    queue.finish(a.job, std::move(d));
    return false;
}

bool HostPictures::handOver(const DecodeJob& job) {
    if (!plainAssetName(job.name)) return false;
    const std::filesystem::path file = pictureFile(pictureDir_, job.name);
    std::string bytes, why;
    // stb_image takes the length as an int, hence the upper limit.
    if (file.empty() || !readAssetFile(file, bytes, why) || bytes.size() > static_cast<std::size_t>(INT_MAX))
        return false;
    // What the game's decoder would refuse, it refuses itself, with its reason.
    if (looksLikeJpeg(bytes) ? !jpegFault(bytes).empty() : !(looksLikePng(bytes) && endsAsPng(bytes))) return false;
    // Reads only the header, for the size the host's result will be checked against.
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h,
                               &channels))
        return false;
    const int maxSide = painter_.maxPictureSide();
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) return false;
    const int shrink = std::clamp(painter_.pictureShrink(), 1, kMaxPictureShrink);
    const int ticket = nextTicket_++;
    // Goes back to 1 before the increment could overflow an int.
    if (nextTicket_ == INT_MAX) nextTicket_ = 1;
    if (!host_.start(ticket, bytes, shrink)) return false;
    // Sides round up, so a part block still makes a pixel: 101 wide at shrink 2 gives 51. Recorded
    // only once the host has accepted; after a refusal turn() decodes the job itself.
    away_.emplace(ticket, Away{job, (w + shrink - 1) / shrink, (h + shrink - 1) / shrink, shrink});
    return true;
}

}  // namespace engine
