// The frame-rate figure, fed frame times of the test's choosing.
#include "render/frame_rate_counter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

// Frames `rate` a second: numbers [first, end) of a run whose frame 0 is
// at `start`. Returns the time of the last.
double feed(FrameRateCounter& counter, double start, double rate, int first, int end) {
    double t = start;
    for (int i = first; i < end; ++i) {
        t = start + i / rate;
        counter.countFrame(t);
    }
    return t;
}

struct SteadyCase {
    const char* name;
    double start; // the clock at the first frame
    double rate;
};

void PrintTo(const SteadyCase& c, std::ostream* out) {
    *out << c.name;
}

class SteadyFrames : public ::testing::TestWithParam<SteadyCase> {};

// Frames at a steady rate: nothing to show until a second has passed, then
// the rate itself, to the last digit.
TEST_P(SteadyFrames, GiveTheirRateOnceASecondHasPassed) {
    const SteadyCase& c = GetParam();
    FrameRateCounter counter;
    // Frame `closing` is the first a second or more after frame 0.
    int closing = static_cast<int>(std::ceil(c.rate));
    feed(counter, c.start, c.rate, 0, closing);
    EXPECT_EQ(counter.framesPerSecond(), 0.0);
    feed(counter, c.start, c.rate, closing, closing + 1);
    EXPECT_DOUBLE_EQ(counter.framesPerSecond(), c.rate);
}

INSTANTIATE_TEST_SUITE_P(Cases, SteadyFrames,
                         ::testing::Values(SteadyCase{"SixtyFromZero", 0.0, 60.0},
                                           SteadyCase{"FastDisplay", 0.0, 144.0},
                                           SteadyCase{"LateInTheNight", 28800.5, 8.0},
                                           SteadyCase{"SlowerThanOneASecond", 3.0, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Between updates the figure stays as it was, however the frames change:
// it is read once a second, not every frame.
TEST(FrameRateCounter, TheFigureHoldsBetweenUpdates) {
    FrameRateCounter counter;
    double last = feed(counter, 0.0, 60.0, 0, 61); // 0 .. 1 s at 60 a second
    ASSERT_DOUBLE_EQ(counter.framesPerSecond(), 60.0);
    // Now 30 a second: 29 frames leave the second unfinished...
    for (int i = 1; i < 30; ++i) {
        counter.countFrame(last + i / 30.0);
        EXPECT_DOUBLE_EQ(counter.framesPerSecond(), 60.0) << "frame " << i;
    }
    // ...and the 30th finishes it.
    counter.countFrame(last + 1.0);
    EXPECT_DOUBLE_EQ(counter.framesPerSecond(), 30.0);
}

// A stall shows as what it was, frames over the time since the last
// figure, and the next second measures the frames alone again.
TEST(FrameRateCounter, ALongPauseShowsOnceThenTheRateReturns) {
    FrameRateCounter counter;
    double last = feed(counter, 0.0, 60.0, 0, 61);
    ASSERT_DOUBLE_EQ(counter.framesPerSecond(), 60.0);
    counter.countFrame(last + 0.5);
    counter.countFrame(last + 5.0); // nothing for 4.5 s
    EXPECT_DOUBLE_EQ(counter.framesPerSecond(), 2 / 5.0);
    feed(counter, last + 5.0, 60.0, 1, 60);
    EXPECT_DOUBLE_EQ(counter.framesPerSecond(), 2 / 5.0) << "updated before a second was up";
    feed(counter, last + 5.0, 60.0, 60, 61);
    EXPECT_DOUBLE_EQ(counter.framesPerSecond(), 60.0);
}

} // namespace
