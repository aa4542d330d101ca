#pragma once
// Pictures decoded by the host (a page's worker, with the browser's own decoder) instead of on the
// game's thread, where the build has no thread of its own to decode on. The game still looks each
// file over first (its size from its header, a JPEG's markers) and hands over only files its own
// decoder would take at that size; a picture the host cannot decode, or decodes to another size, and
// every sound are decoded by the game's own decoder as before, which tells why it refuses a file.
#include <cstddef>
#include <filesystem>
#include <map>

#include "platform/sdl/decode_queue.h"
#include "platform/sdl/device_facts.h"

namespace engine {

class CanvasPainter;

class HostPictures {
public:
    // Pictures handed over at once: one decoding while the next one waits for the host.
    static constexpr std::size_t kAway = 2;

    HostPictures(const PictureHost& host, std::filesystem::path pictureDir, const CanvasPainter& painter,
                 DecodeQueue::Decode own);
    ~HostPictures();
    HostPictures(const HostPictures&) = delete;
    HostPictures& operator=(const HostPictures&) = delete;

    // One turn between frames: the pictures the host finished go into the queue, then the queue's
    // next jobs are handed over while fewer than kAway are out. True when the turn decoded a picture
    // or sound itself (at most one).
    bool turn(DecodeQueue& queue);
    std::size_t away() const { return away_.size(); }

private:
    struct Away {
        DecodeJob job;
        int width = 0, height = 0;  // what the host must bring back
        int shrink = 1;
    };
    // Takes the host's result of `a` into `queue`; true when the game's own decoder had to decode it.
    bool receive(DecodeQueue& queue, const HostPicture& done, const Away& a);
    // Hands the picture to the host; false when the game's own decoder is to decode it.
    bool handOver(const DecodeJob& job);

    const PictureHost& host_;
    std::filesystem::path pictureDir_;
    const CanvasPainter& painter_;
    DecodeQueue::Decode own_;
    std::map<int, Away> away_;
    int nextTicket_ = 1;
};

}  // namespace engine
