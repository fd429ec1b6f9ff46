// The figure behind XScreenSaver's "--fps": frames per second, measured
// from the frame clock that the caller passes in, so any clock will do.
#pragma once

class FrameRateCounter {
public:
    // Counts one frame drawn at clock reading `t` (seconds, never going
    // back). Once a second or more has passed since the last figure, the
    // frames since then over that time become the new figure.
    void countFrame(double t);

    // The last figure; 0 until the first second has passed. A pause shows
    // as a low figure for one update, the frames it held over its length.
    double framesPerSecond() const { return figure; }

private:
    bool started = false;
    double windowStart = 0.0;
    int framesInWindow = 0;
    double figure = 0.0;
};
