/*
 * Checks the globals that setWindowSize stores, including the aspect derived from width and
 * height, and the generated window icon, both pixel by pixel and by counting colours over the
 * whole image.
 */
#include "dialogs/window_icon.h"
#include "render/window_size.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

// setWindowSize writes the shared globals windowWidth, windowHeight and windowAspect. Their values
// persist into later tests in the same process.
TEST(WindowSize, AspectIsWidthOverHeightInFloat) {
    setWindowSize(1920, 1080);
    EXPECT_EQ(windowWidth, 1920);
    EXPECT_EQ(windowHeight, 1080);
    EXPECT_FLOAT_EQ(windowAspect, 1920.0f / 1080.0f);
    setWindowSize(800, 600);
    EXPECT_FLOAT_EQ(windowAspect, 800.0f / 600.0f);
}

// With both sides zero, the aspect is not a number, so only its finiteness is checked.
TEST(WindowSize, ZeroHeightStoresZerosAndANonFiniteAspect) {
    setWindowSize(0, 0);
    EXPECT_EQ(windowWidth, 0);
    EXPECT_EQ(windowHeight, 0);
    EXPECT_FALSE(std::isfinite(windowAspect));
}

struct IconCase {
    const char* name;
    int x, y;
    IconPixel expected;
};

void PrintTo(const IconCase& c, std::ostream* out) {
    *out << c.name;
}

class IconPixels : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconPixels, HaveTheirColour) {
    const IconCase& c = GetParam();
    // iconPixelAt takes column x and row y of the kIconSize square.
    IconPixel p = iconPixelAt(c.x, c.y);
    EXPECT_EQ(p.red, c.expected.red) << c.x << "," << c.y;
    EXPECT_EQ(p.green, c.expected.green) << c.x << "," << c.y;
    EXPECT_EQ(p.blue, c.expected.blue) << c.x << "," << c.y;
    EXPECT_EQ(p.alpha, c.expected.alpha) << c.x << "," << c.y;
}

// Fully transparent, used for the corners and the margin.
constexpr IconPixel kClear{0, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Quarters, IconPixels,
    ::testing::Values(IconCase{"TopLeftCorner", 0, 0, kClear},
                      IconCase{"BottomRightCorner", 63, 63, kClear},
                      IconCase{"LeftEdge", 1, 50, kClear},
                      IconCase{"RedQuarter", 12, 14, {230, 30, 30, 255}},   // top left: red
                      IconCase{"GreenQuarter", 50, 14, {30, 190, 50, 255}}, // top right: green
                      IconCase{"BlueQuarter", 12, 36, {30, 60, 230, 255}},  // bottom left: blue
                      IconCase{
                          "YellowQuarter", 50, 36, {245, 220, 30, 255}}, // bottom right: yellow
                      IconCase{"Frame", 5, 20, {150, 200, 245, 255}},
                      IconCase{"Stand", 32, 48, {150, 200, 245, 255}}));

TEST(Icon, ScreenQuartersAreEqualAndDotsSitBottomRightOfTheFrame) {
    // The image is row-major RGBA, four bytes a pixel, so pixel (x, y) starts at (y * kIconSize +
    // x) * 4.
    auto image = buildWindowIcon();
    int quarter[4] = {0, 0, 0, 0};
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const std::uint8_t* p = &image[(y * kIconSize + x) * 4];
            // Red and green alone tell the four quarter colours and the frame colour apart, so
            // blue and alpha are not compared.
            if (p[0] == 230 && p[1] == 30)
                ++quarter[0];
            if (p[0] == 30 && p[1] == 190)
                ++quarter[1];
            if (p[0] == 30 && p[1] == 60)
                ++quarter[2];
            if (p[0] == 245 && p[1] == 220)
                ++quarter[3];
        }
    }
    EXPECT_GT(quarter[0], 0);
    EXPECT_EQ(quarter[0], quarter[1]);
    EXPECT_EQ(quarter[0], quarter[2]);
    EXPECT_EQ(quarter[0], quarter[3]);

    // Dots: darker than the frame, on the frame's bottom band, right half.
    int dots = 0;
    // Any opaque pixel with red under 100 in rows 40 to 45 counts as a dot and must lie at or
    // right of the middle column.
    for (int y = 40; y < 46; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            IconPixel p = iconPixelAt(x, y);
            if (p.alpha == 255 && p.red < 100) {
                EXPECT_GE(x, kIconSize / 2);
                ++dots;
            }
        }
    }
    EXPECT_GT(dots, 0);
}

} // namespace
