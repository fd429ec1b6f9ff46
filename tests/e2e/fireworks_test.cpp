// The show as a viewer sees it: a starry sky first, then a rocket climbing
// from the bottom, then a burst of sparks, read back from screenshots.
//
// Only the order is checked here. When things happen (the first rocket at
// 3 s, its burst 2.8 to 4.4 s after it leaves) is proved with a clock of
// the tests' choosing in the unit tests of the schedule and the launches;
// on a screen read back by a test that shares the machine with others, each
// step is waited for with a bound that only a broken show reaches.
#include "support/program.h"
#include "support/screen_test.h"
#include "support/sky_colours.h"
#include "support/waits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Lit pixels where no star is that make a burst.
constexpr int kBurstPixels = 200;
// At most this many screenshots after the burst is first seen, while its
// sparks spread, to keep the fullest picture of it.
constexpr int kSpreadShots = 40;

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

    Image capture() { return screen.capture(window); }

    // Where the stars are: pixels lit at any time before the first rocket.
    void addToStarMask(const Image& image) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (lit(image.at(x, y)))
                    starMask[static_cast<std::size_t>(y) * kWidth + x] = true;
    }

    // Sparks: lit where no star was, in a colour neither the stars nor the
    // white rockets have. (Lit alone is not enough: faint stars come and go
    // across the threshold, and two hundred of them passed for a burst.)
    int sparkPixels(const Image& image) const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Pixel p = image.at(x, y);
                if (lit(p) && !starColoured(p) && !white(p) &&
                    !starMask[static_cast<std::size_t>(y) * kWidth + x])
                    ++n;
            }
        return n;
    }

    XWindow window = 0;
    std::vector<bool> starMask = std::vector<bool>(static_cast<std::size_t>(kWidth) * kHeight);
};

TEST_F(FireworksTest, StarsThenARisingRocketThenABurst) {
    // "/s" always starts, whatever else holds the single-instance guard.
    auto child = startProgram(server, {"/s"});
    auto shown = screen.waitForWindow(kScreensaverTitle, kStartTimeout);
    ASSERT_TRUE(shown) << "no window; stderr: " << child->standardError();
    window = *shown;

    // The first picture with anything in it: stars, and nothing else.
    Image sky;
    waitUntil(kConditionTimeout, [&] {
        sky = capture();
        return countPixels(sky, 0, 0, sky.width, sky.height, lit) > 0;
    });
    ASSERT_EQ(sky.width, kWidth);
    EXPECT_GT(countPixels(sky, 0, 0, kWidth, kHeight, lit), 20) << "no stars";
    EXPECT_EQ(
        countPixels(sky, 0, 0, kWidth, kHeight, [](Pixel p) { return lit(p) && !starColoured(p); }),
        0)
        << "something besides stars in the first picture";
    addToStarMask(sky);

    // A white rocket: first seen in the lower half, then higher up.
    std::optional<int> firstSeen;
    bool rose = waitUntil(kConditionTimeout, [&] {
        Image image = capture();
        std::optional<int> top = topWhiteRow(image);
        if (!top && !firstSeen)
            addToStarMask(image);
        if (top && !firstSeen)
            firstSeen = top;
        return top && firstSeen && *top < *firstSeen - 4;
    });
    ASSERT_TRUE(firstSeen) << "no rocket";
    EXPECT_GT(*firstSeen, kHeight / 2) << "the rocket did not come from the bottom";
    EXPECT_TRUE(rose) << "the rocket did not rise";

    // A burst: many sparks.
    Image best;
    int most = 0;
    auto keepFullest = [&](const Image& image) {
        int n = sparkPixels(image);
        if (n > most) {
            most = n;
            best = image;
        }
    };
    waitUntil(kConditionTimeout, [&] {
        keepFullest(capture());
        return most >= kBurstPixels;
    });
    EXPECT_GE(most, kBurstPixels) << "no burst";
    // Its sparks spread for a while before they fade: more pictures while
    // each is fuller than the last, and the fullest one kept.
    for (int shot = 0; shot < kSpreadShots && most >= kBurstPixels; ++shot) {
        int fullest = most;
        keepFullest(capture());
        if (most == fullest)
            break;
    }
    if (best.width > 0)
        best.savePng("fireworks_burst.png");

    ASSERT_TRUE(xdotool(server, {"key", "a"}));
    EXPECT_EQ(child->waitForExit(2.0), 0);
}

} // namespace
