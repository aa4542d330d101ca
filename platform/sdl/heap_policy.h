#pragma once
// How the C library's allocator takes memory from the system and gives it back, set by the window
// for its start and for the rest of its run.
namespace engine {

// For the start, until the first frame is shown: the heap grows in large steps and is not given
// back. The thread beside the renderer (the runtime, the scene check, the first pictures) would
// otherwise change the process's mappings at every few pages its heap grows or shrinks, and the
// graphics driver's loading on the window's thread, itself a run of such changes, waits for each.
void growHeapInLargeSteps();

// From the first frame on: large blocks are mapped on their own and returned when freed, and the
// heap is given back in glibc's usual steps again.
void keepLargeBlocksApart();

}  // namespace engine
