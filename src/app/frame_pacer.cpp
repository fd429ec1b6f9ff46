#include "app/frame_pacer.h"

#include <algorithm>

namespace {
constexpr int kUnknownRate = 60;
}

double FramePacer::waitAfterFrame(double now) {
    // Measured against the planned start of this frame rather than the time
    // it really began, so an oversleep shortens the next wait instead of
    // adding up over many frames.
    double wait = nextFrameAt < 0.0 ? 0.0 : std::max(0.0, nextFrameAt - now);
    nextFrameAt = now + wait + period;
    return wait;
}

double refreshPeriod(int rate) {
    return 1.0 / (rate > 0 ? rate : kUnknownRate);
}
