#include "platform/sdl/heap_policy.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {
namespace {

// glibc's own pad and trim threshold, which the start's steps replace for a while.
constexpr int kUsualStep = 128 * 1024;
constexpr int kStartPad = 16 * 1024 * 1024;
constexpr int kStartTrim = 64 * 1024 * 1024;

}  // namespace

void growHeapInLargeSteps() {
#ifdef __GLIBC__
    mallopt(M_TOP_PAD, kStartPad);
    mallopt(M_TRIM_THRESHOLD, kStartTrim);
#endif
}

// glibc serves a large block from its heap once one of that size was freed, and a heap in pieces is
// not given back: every change of the window's size makes pictures of text and the graphics
// driver's buffers anew at another size, and the process would grow with each. A fixed threshold
// keeps large blocks mapped on their own, returned when freed.
void keepLargeBlocksApart() {
#ifdef __GLIBC__
    mallopt(M_TOP_PAD, kUsualStep);
    mallopt(M_TRIM_THRESHOLD, kUsualStep);
    mallopt(M_MMAP_THRESHOLD, kUsualStep);
#endif
}

}  // namespace engine
