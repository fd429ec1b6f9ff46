// The show as a viewer sees it: a starry sky first, then a rocket climbing
// from the bottom, then a burst of sparks, read back from screenshots.
#include "support/program.h"
#include "support/screen_test.h"
#include "support/sky_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Seconds after the window shows; the clock behind the launches starts a
// little earlier, when the program starts its window library.
constexpr double kStarsBy = 2.5;  // the first rocket leaves at 3 s
constexpr double kRocketBy = 5.0; // it clears the bottom edge within about 1 s
constexpr double kBurstBy = 8.0;  // it bursts 2.8 to 4.4 s after leaving

using Clock = std::chrono::steady_clock;

// The highest row with a white pixel, if any.
std::optional<int> topWhiteRow(const Image& image) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (white(image.at(x, y)))
                return y;
        }
    }
    return std::nullopt;
}

class FireworksTest : public ScreenTest {
protected:
    FireworksTest() : ScreenTest(kWidth, kHeight) {}

    double secondsShown() const {
        return std::chrono::duration<double>(Clock::now() - shownAt).count();
    }

    Image capture() { return screen.capture(window); }

    static void pause() { sleepFor(0.02); }

    XWindow window = 0;
    Clock::time_point shownAt;
};

TEST_F(FireworksTest, StarsThenARisingRocketThenABurst) {
    // "/s" always starts, whatever else holds the single-instance guard.
    auto child = startProgram(server, {"/s"});
    auto shown = screen.waitForWindow(kScreensaverTitle, kStartTimeout);
    ASSERT_TRUE(shown) << "no window; stderr: " << child->standardError();
    window = *shown;
    shownAt = Clock::now();

    // The first picture with anything in it: stars, and nothing else.
    Image sky;
    while (secondsShown() < kStarsBy) {
        sky = capture();
        if (countPixels(sky, 0, 0, sky.width, sky.height, lit) > 0)
            break;
        pause();
    }
    ASSERT_EQ(sky.width, kWidth);
    EXPECT_GT(countPixels(sky, 0, 0, kWidth, kHeight, lit), 20) << "no stars";
    EXPECT_EQ(
        countPixels(sky, 0, 0, kWidth, kHeight, [](Pixel p) { return lit(p) && !starColoured(p); }),
        0)
        << "something besides stars in the first picture";

    // Where the stars are: pixels lit at any time before the first rocket.
    std::vector<bool> starMask(static_cast<std::size_t>(kWidth) * kHeight, false);
    auto addToMask = [&](const Image& image) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (lit(image.at(x, y)))
                    starMask[static_cast<std::size_t>(y) * kWidth + x] = true;
    };
    addToMask(sky);

    // A white rocket: first seen in the lower half, then higher up.
    std::optional<int> firstSeen;
    bool rose = false;
    while (secondsShown() < kRocketBy && !rose) {
        Image image = capture();
        std::optional<int> top = topWhiteRow(image);
        if (!top && !firstSeen)
            addToMask(image);
        if (top && !firstSeen)
            firstSeen = top;
        else if (top && firstSeen && *top < *firstSeen - 4)
            rose = true;
        pause();
    }
    ASSERT_TRUE(firstSeen) << "no rocket within " << kRocketBy << " s";
    EXPECT_GT(*firstSeen, kHeight / 2) << "the rocket did not come from the bottom";
    EXPECT_TRUE(rose) << "the rocket did not rise";

    // A burst: many lit pixels where no star is.
    auto sparkPixels = [&](const Image& image) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (lit(image.at(x, y)) && !starMask[static_cast<std::size_t>(y) * kWidth + x])
                    ++n;
        return n;
    };
    constexpr int kBurstPixels = 200;
    Image best;
    int most = 0;
    while (secondsShown() < kBurstBy && most < kBurstPixels) {
        Image image = capture();
        int n = sparkPixels(image);
        if (n > most) {
            most = n;
            best = image;
        }
        pause();
    }
    EXPECT_GE(most, kBurstPixels) << "no burst within " << kBurstBy << " s";
    // Let the sparks spread, then keep a picture of them.
    sleepFor(0.7);
    Image spread = capture();
    if (sparkPixels(spread) > most)
        best = spread;
    if (best.width > 0)
        best.savePng("fireworks_burst.png");

    ASSERT_TRUE(xdotool(server, {"key", "a"}));
    EXPECT_EQ(child->waitForExit(2.0), 0);
}

} // namespace
