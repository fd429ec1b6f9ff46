#include "render/frame_rate_counter.h"

namespace {
// How often the figure changes: often enough to follow, slowly enough to
// read.
constexpr double kUpdateInterval = 1.0;
} // namespace

void FrameRateCounter::countFrame(double t) {
    // The first frame only opens the window: a rate counts the intervals
    // that frames end, and it ends none.
    if (!started) {
        started = true;
        windowStart = t;
        return;
    }
    ++framesInWindow;
    double elapsed = t - windowStart;
    if (elapsed < kUpdateInterval)
        return;
    figure = framesInWindow / elapsed;
    windowStart = t;
    framesInWindow = 0;
}
