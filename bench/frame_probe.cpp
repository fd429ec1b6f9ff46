// A preloaded library that watches a GLFW program's frames without changing
// it: it wraps glfwSwapBuffers, counts the frames and the process CPU time
// (llvmpipe's worker threads included) between two moments, and then ends
// the process with one line of figures.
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

} // namespace

extern "C" void glfwSwapBuffers(GLFWwindow* window) {
    using Swap = void (*)(GLFWwindow*);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
    real(window);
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
