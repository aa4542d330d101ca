/*
 * Names the parts of a turn for the benchmark's printout and reads the calling thread's CPU clock,
 * which PartTimer samples twice.
 */
#include "platform/sdl/turn_costs.h"

#include <time.h>

namespace engine {

const char* TurnCosts::name(Part p) {
    // In the order of Part, whose value is the index.
    static constexpr std::array<const char*, kParts> kNames{
        "events", "frame", "media", "rank", "next_screens", "ahead", "text_ahead",
        "draw",   "draw_upload", "draw_decode", "draw_text", "blend_start", "present", "wait"};
    return kNames[static_cast<std::size_t>(p)];
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace engine
