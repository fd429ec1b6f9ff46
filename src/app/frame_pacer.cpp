#include "app/frame_pacer.h"

#include <algorithm>

namespace {
constexpr int kUnknownRate = 60;
// Where the swap does wait for the refresh, what is left is a rounding of
// the reported rate (59 for a 59.94 Hz mode): waiting it out would land
// past the next refresh on a system whose timer ticks coarsely, and halve
// the frame rate. Waits shorter than this share of a period are skipped.
constexpr double kSmallestWait = 1.0 / 16;
} // namespace

double FramePacer::waitAfterFrame(double now) {
    // Measured against the planned start of the next frame rather than the
    // time this one really began, so an oversleep shortens the next wait
    // instead of adding up over many frames.
    double wait = nextFrameAt < 0.0 ? 0.0 : std::max(0.0, nextFrameAt - now);
    if (wait < period * kSmallestWait)
        wait = 0.0;
    double start = now + wait;
    // A frame that came late by up to a period is made up by the quick ones
    // after it, so frames that take about a period each, some more and some
    // less, keep the rate they would have without pacing. The plan never
    // runs ahead of one period after this frame's start.
    double planned =
        nextFrameAt < 0.0 ? start : std::min(std::max(nextFrameAt, start - period), start);
    nextFrameAt = planned + period;
    return wait;
}

double refreshPeriod(int rate) {
    return 1.0 / (rate > 0 ? rate : kUnknownRate);
}
