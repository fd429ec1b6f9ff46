#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kPeriod = 1.0 / 60;

// Runs frames that each take `work` seconds, waiting as the pacer says;
// returns the start time of each frame.
std::vector<double> run(double work, int frames) {
    FramePacer pacer(kPeriod);
    std::vector<double> starts;
    double t = 10.0;
    for (int i = 0; i < frames; ++i) {
        starts.push_back(t);
        t += work;
        t += pacer.waitAfterFrame(t);
    }
    return starts;
}

TEST(FramePacer, AFastFrameWaitsOutTheRestOfTheRefresh) {
    auto starts = run(0.002, 120);
    // From the second frame on: the first one's start is not known to it.
    for (std::size_t i = 2; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], kPeriod, 1e-9) << i;
}

// Below the refresh rate nothing is added: the frame rate is what it was.
TEST(FramePacer, ASlowFrameNeverWaits) {
    FramePacer pacer(kPeriod);
    double t = 0.0;
    for (int i = 0; i < 50; ++i) {
        t += 0.030;
        EXPECT_EQ(pacer.waitAfterFrame(t), 0.0) << i;
    }
}

// Frames that take about a period each, some more and some less: the quick
// ones make up for the slow, so the rate is what it was without pacing.
TEST(FramePacer, ARateJustBelowTheRefreshIsKept) {
    FramePacer pacer(kPeriod);
    double t = 0.0;
    double waited = 0.0;
    for (int i = 0; i < 100; ++i) {
        t += i % 2 == 0 ? 0.014 : 0.020;
        double wait = pacer.waitAfterFrame(t);
        waited += wait;
        t += wait;
    }
    EXPECT_LT(waited, 0.004); // only while the first slow frame is awaited
}

// Quick and slow frames that would outrun the display together are held to
// its rate: never more frames than refreshes.
TEST(FramePacer, QuickFramesMakingUpForSlowOnesNeverOutrunTheDisplay) {
    FramePacer pacer(kPeriod);
    double t = 0.0;
    constexpr int kFrames = 120;
    for (int i = 0; i < kFrames; ++i) {
        t += i % 2 == 0 ? 0.002 : 0.030;
        t += pacer.waitAfterFrame(t);
    }
    EXPECT_GE(t, (kFrames - 1) * kPeriod);
}

// A wait that runs long (a busy machine) is made up by the next, so the
// average stays at one frame per refresh rather than drifting below it.
TEST(FramePacer, AnOversleepShortensTheNextWait) {
    FramePacer pacer(kPeriod);
    double t = 0.0;
    t += 0.002;
    t += pacer.waitAfterFrame(t);
    t += 0.002;
    double wait = pacer.waitAfterFrame(t);
    EXPECT_NEAR(wait, kPeriod - 0.002, 1e-9);
    t += wait + 0.005; // woke late
    t += 0.002;
    EXPECT_NEAR(pacer.waitAfterFrame(t), kPeriod - 0.002 - 0.005, 1e-9);
}

// A swap that waits for the refresh itself, on a 59.94 Hz mode reported as
// 59 Hz: the fraction of a millisecond left over is not waited for, which
// on a coarse timer would miss the next refresh.
TEST(FramePacer, ASwapThatWaitsForTheRefreshGetsNoWaitAdded) {
    FramePacer pacer(refreshPeriod(59));
    double t = 0.0;
    for (int i = 0; i < 100; ++i) {
        t += 1.0 / 59.94;
        EXPECT_EQ(pacer.waitAfterFrame(t), 0.0) << i;
    }
}

TEST(FramePacer, TheRefreshPeriodComesFromTheRateOrSixtyHertz) {
    EXPECT_DOUBLE_EQ(refreshPeriod(144), 1.0 / 144);
    EXPECT_DOUBLE_EQ(refreshPeriod(60), 1.0 / 60);
    EXPECT_DOUBLE_EQ(refreshPeriod(0), 1.0 / 60);
    EXPECT_DOUBLE_EQ(refreshPeriod(-1), 1.0 / 60);
}

} // namespace
