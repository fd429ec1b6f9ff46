// Holds the loop to one frame per display refresh where the swap does not.
//
// A swap interval of 1 is meant to make each swap wait for a refresh, but
// many setups ignore it: software renderers (most virtual machines and
// remote desktops, any machine without a GPU driver), Xvfb, and drivers
// whose user forced vertical sync off. There the loop would draw as fast as
// it can, hundreds of frames a second for a thumbnail nobody can see more
// than sixty times a second of.
#pragma once

class FramePacer {
public:
    // `period`: seconds per refresh.
    explicit FramePacer(double period) : period(period) {}

    // Called after each frame with the time then: how long to wait before
    // the next one so that frames come at most once a period, on average.
    // 0 when the frame itself took that long or longer.
    double waitAfterFrame(double now);

    double period;
    // The earliest start of the next frame: one period after this one was
    // planned to start. Below 0 before the first frame.
    double nextFrameAt = -1.0;
};

// Seconds per refresh for a monitor refreshing `rate` times a second; one
// sixtieth when the rate is unknown (0 or less).
double refreshPeriod(int rate);
