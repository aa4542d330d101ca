#pragma once
// What the window programs (the game's and the bare ones) measure, the same way for all: the time
// from the start of the process to the first frame on screen, and CPU time over the idle period.
// The process start comes from ESCAPE_T0 (microseconds since the epoch, from bash's
// $EPOCHREALTIME) or else from the start of main.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace window_timing {

inline double secondsSinceEpoch() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

inline double processStart() {
    const char* given = std::getenv("ESCAPE_T0");
    return given && *given ? std::atof(given) : secondsSinceEpoch();
}

inline double cpuSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Cpu {
    double process = cpuSeconds(RUSAGE_SELF);
    double thread = cpuSeconds(RUSAGE_THREAD);
};

// One line: mode, first frame in ms, CPU seconds of the whole process and of its main thread since
// `before`, frames run and frames presented.
inline void report(const char* mode, double firstFrameMs, const Cpu& before, unsigned long long frames,
                   unsigned long long presented) {
    Cpu after;
    std::printf("%s first_frame_ms=%.1f cpu_s=%.3f main_thread_cpu_s=%.3f frames=%llu presented=%llu\n", mode,
                firstFrameMs, after.process - before.process, after.thread - before.thread, frames, presented);
}

}  // namespace window_timing
