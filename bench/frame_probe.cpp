// A preloaded library that watches a program's frames without changing it:
// it wraps the swap call (glfwSwapBuffers for our programs; glXSwapBuffers
// and eglSwapBuffers for other screensavers measured beside them), counts
// the frames and the process CPU time (llvmpipe's worker threads included)
// between two moments, and then ends the process with one line of figures.
//
//   PYRELUME_PROBE_FROM  seconds after start at which counting begins
//   PYRELUME_PROBE_TO    seconds after start at which it ends the process
//   PYRELUME_PROBE_OUT   file the figures are appended to (else stderr)
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct GLFWwindow;
struct _XDisplay;
using Display = _XDisplay;

namespace {

double now(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

double envSeconds(const char* name, double fallback) {
    const char* value = std::getenv(name);
    return value ? std::atof(value) : fallback;
}

struct Probe {
    double loaded = now(CLOCK_MONOTONIC);
    double from = envSeconds("PYRELUME_PROBE_FROM", 5);
    double to = envSeconds("PYRELUME_PROBE_TO", 10);
    long frames = 0;
    bool counting = false;
    double wallStart = 0, cpuStart = 0;
    double firstSwap = -1;
};

Probe probe;

long peakResidentKb() {
    FILE* status = std::fopen("/proc/self/status", "r");
    long kb = -1;
    char line[256];
    while (status && std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::atol(line + 6);
    }
    if (status)
        std::fclose(status);
    return kb;
}

void report(double wall, double cpu) {
    const char* path = std::getenv("PYRELUME_PROBE_OUT");
    FILE* out = path ? std::fopen(path, "a") : stderr;
    if (!out)
        out = stderr;
    std::fprintf(out,
                 "frames=%ld seconds=%.3f fps=%.2f cpu_ms_per_frame=%.3f "
                 "first_swap_ms=%.1f peak_rss_kb=%ld\n",
                 probe.frames, wall, probe.frames / wall, 1000.0 * cpu / probe.frames,
                 1000.0 * probe.firstSwap, peakResidentKb());
    std::fflush(out);
}

// Counts one swapped frame; ends the process once the window is over.
void onSwap() {
    double t = now(CLOCK_MONOTONIC) - probe.loaded;
    if (probe.firstSwap < 0)
        probe.firstSwap = t;
    if (!probe.counting && t >= probe.from) {
        probe.counting = true;
        probe.wallStart = t;
        probe.cpuStart = now(CLOCK_PROCESS_CPUTIME_ID);
        return;
    }
    if (!probe.counting)
        return;
    ++probe.frames;
    if (t >= probe.to) {
        report(t - probe.wallStart, now(CLOCK_PROCESS_CPUTIME_ID) - probe.cpuStart);
        _exit(0);
    }
}

// GLFW may reach the system's swap through a symbol this library also
// wraps; a frame must count once.
thread_local bool insideGlfwSwap = false;

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" void glfwSwapBuffers(GLFWwindow* window) {
    static auto real = next<void (*)(GLFWwindow*)>("glfwSwapBuffers");
    insideGlfwSwap = true;
    real(window);
    insideGlfwSwap = false;
    onSwap();
}

extern "C" void glXSwapBuffers(Display* display, unsigned long drawable) {
    static auto real = next<void (*)(Display*, unsigned long)>("glXSwapBuffers");
    real(display, drawable);
    if (!insideGlfwSwap)
        onSwap();
}

extern "C" unsigned eglSwapBuffers(void* display, void* surface) {
    static auto real = next<unsigned (*)(void*, void*)>("eglSwapBuffers");
    unsigned swapped = real(display, surface);
    if (!insideGlfwSwap)
        onSwap();
    return swapped;
}
