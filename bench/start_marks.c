// Loaded into a window program (LD_PRELOAD) by bench/start_marks.sh: the time from the process's
// start (ESCAPE_T0, microseconds since the epoch as bash's $EPOCHREALTIME gives it) to `main` and
// into and out of the SDL calls that make its first frame, printed as one line on standard error at
// its exit:
//   start_marks main=T init<=T init>=T window<=T window>=T renderer<=T renderer>=T present<=T present>=T
// in milliseconds. The same for any program, the game's and the bare ones, which calls SDL through
// its dynamic symbols.
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double t0;
static char marks[512];
static size_t used;

static double nowMs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

static void mark(const char* what) {
    if (used >= sizeof marks) return;
    int n = snprintf(marks + used, sizeof marks - used, " %s=%.2f", what, nowMs() - t0);
    if (n > 0) used += (size_t)n;
}

static void report(void) { fprintf(stderr, "start_marks%s\n", marks); }

__attribute__((constructor)) static void start(void) {
    const char* given = getenv("ESCAPE_T0");
    t0 = given && *given ? atof(given) * 1e3 : nowMs();
    atexit(report);
}

// The next definition of `name` after this one: the real function.
static void* next(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        fprintf(stderr, "start_marks: no %s\n", name);
        abort();
    }
    return f;
}

typedef int (*Main)(int, char**, char**);
typedef int (*StartMain)(Main, int, char**, void (*)(void), void (*)(void), void (*)(void), void*);
static Main realMain;

static int markedMain(int argc, char** argv, char** env) {
    mark("main");
    return realMain(argc, argv, env);
}

int __libc_start_main(Main m, int argc, char** argv, void (*init)(void), void (*fini)(void), void (*ldso)(void),
                      void* stack) {
    realMain = m;
    StartMain real = (StartMain)next("__libc_start_main");
    return real(markedMain, argc, argv, init, fini, ldso, stack);
}

int SDL_Init(Uint32 flags) {
    int (*real)(Uint32) = (int (*)(Uint32))next("SDL_Init");
    mark("init<");
    int r = real(flags);
    mark("init>");
    return r;
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    SDL_Window* (*real)(const char*, int, int, int, int, Uint32) =
        (SDL_Window * (*)(const char*, int, int, int, int, Uint32)) next("SDL_CreateWindow");
    mark("window<");
    SDL_Window* r = real(title, x, y, w, h, flags);
    mark("window>");
    return r;
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    SDL_Renderer* (*real)(SDL_Window*, int, Uint32) = (SDL_Renderer * (*)(SDL_Window*, int, Uint32)) next("SDL_CreateRenderer");
    mark("renderer<");
    SDL_Renderer* r = real(window, index, flags);
    mark("renderer>");
    return r;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static int presented;
    void (*real)(SDL_Renderer*) = (void (*)(SDL_Renderer*))next("SDL_RenderPresent");
    if (presented == 0) mark("present<");
    real(renderer);
    if (presented++ == 0) mark("present>");
}
