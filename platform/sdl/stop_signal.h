#pragma once
// SIGTERM and SIGINT end the game the way closing its window does. The handler only notes the
// signal and writes a byte to a pipe; a thread blocked on that pipe pushes an event to SDL, so a
// window waiting for input wakes at once instead of looking at the flag on a timer. That thread
// starts when asked (the window's first wait for input): a process with a second thread loads
// libraries more slowly, and the start loads the display's and the graphics driver's. A signal
// before then is noted all the same and wakes the loop once the thread runs. In a browser there
// are no such signals and nothing is installed. The handlers before are put back at the end. One
// at a time: the window builds one for the game it runs.
#include <signal.h>

#include <thread>

namespace engine {

class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    // Starts the thread that turns a signal into an SDL event; once, later calls do nothing.
    void watch();
    // True once either signal arrived since this was built.
    bool raised() const;

private:
    [[maybe_unused]] bool installed_ = false;
    std::thread watcher_;
    // Unused in a browser, which has no such signals.
    [[maybe_unused]] struct sigaction previousTerm_ {};
    [[maybe_unused]] struct sigaction previousInt_ {};
};

}  // namespace engine
