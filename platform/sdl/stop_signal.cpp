#include "platform/sdl/stop_signal.h"

#include <SDL.h>

#include <cerrno>
#include <csignal>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

volatile std::sig_atomic_t g_raised = 0;

#if !defined(__EMSCRIPTEN__)
// One pipe for the life of the process: the handler may run on any thread at any moment, so its
// end is never closed under it. A 1 is a signal; a 0 tells the watcher to end.
int g_pipe[2] = {-1, -1};
constexpr char kSignalled = 1;
constexpr char kEnd = 0;

extern "C" void onStopSignal(int) {
    g_raised = 1;
    int saved = errno;
    // The write end does not block: a full pipe already holds a wake-up.
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &kSignalled, 1);
    errno = saved;
}

bool openPipe() {
    if (g_pipe[0] >= 0) return true;
    if (pipe(g_pipe) != 0) return false;
    fcntl(g_pipe[0], F_SETFD, FD_CLOEXEC);
    fcntl(g_pipe[1], F_SETFD, FD_CLOEXEC);
    fcntl(g_pipe[1], F_SETFL, fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
    return true;
}

// What an earlier game's signals left in the pipe, read away.
void drain() {
    pollfd waiting{g_pipe[0], POLLIN, 0};
    char byte = kEnd;
    while (poll(&waiting, 1, 0) == 1 && (waiting.revents & POLLIN) && read(g_pipe[0], &byte, 1) == 1) {
    }
}

void turnIntoEvents() {
    char byte = kEnd;
    while (read(g_pipe[0], &byte, 1) == 1 && byte != kEnd) {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    }
}
#endif

}  // namespace

StopSignal::StopSignal() {
    g_raised = 0;
#if !defined(__EMSCRIPTEN__)
    if (!openPipe()) return;
    drain();
    installed_ = true;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &previousTerm_);
    sigaction(SIGINT, &action, &previousInt_);
#endif
}

void StopSignal::watch() {
#if !defined(__EMSCRIPTEN__)
    if (installed_ && !watcher_.joinable()) watcher_ = std::thread(turnIntoEvents);
#endif
}

StopSignal::~StopSignal() {
#if !defined(__EMSCRIPTEN__)
    if (!installed_) return;
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
    if (!watcher_.joinable()) return;
    // A pipe full of wake-ups is being drained by the watcher: the end byte waits its turn.
    while (write(g_pipe[1], &kEnd, 1) != 1 && errno == EAGAIN) std::this_thread::yield();
    watcher_.join();
#endif
}

bool StopSignal::raised() const { return g_raised != 0; }

}  // namespace engine
