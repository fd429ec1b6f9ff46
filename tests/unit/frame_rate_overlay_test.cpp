// The overlay's line of text and where its block goes; the drawing itself
// is tested on a real context (tests/gl/frame_rate_overlay_gl_test.cpp).
#include "render/frame_rate_overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

namespace {

struct TextCase {
    double figure;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.figure;
}

class FrameRateText : public ::testing::TestWithParam<TextCase> {};

TEST_P(FrameRateText, IsTheFigureToOneDecimal) {
    char text[kFrameRateTextRoom];
    std::memset(text, 'x', sizeof text);
    writeFrameRateText(GetParam().figure, text);
    ASSERT_NE(std::memchr(text, '\0', sizeof text), nullptr) << "not terminated";
    EXPECT_STREQ(text, GetParam().text);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Figures, FrameRateText,
    ::testing::Values(TextCase{0.0, "FPS: 0.0"}, TextCase{59.94, "FPS: 59.9"},
                      TextCase{59.96, "FPS: 60.0"}, TextCase{60.0, "FPS: 60.0"},
                      TextCase{0.04, "FPS: 0.0"}, TextCase{0.4, "FPS: 0.4"},
                      TextCase{9.99, "FPS: 10.0"}, TextCase{1234.56, "FPS: 1234.6"},
                      // Beyond what the line has room for, or not a rate at all.
                      TextCase{1e12, "FPS: 99999.9"}, TextCase{kInfinity, "FPS: 99999.9"},
                      TextCase{-3.0, "FPS: 0.0"},
                      TextCase{std::numeric_limits<double>::quiet_NaN(), "FPS: 0.0"}));

struct PlaceCase {
    int windowHeight;
    int cell;
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.windowHeight << " pixels high";
}

class TextBlock : public ::testing::TestWithParam<PlaceCase> {};

// In the lower-left corner, a small margin in, the text inside the box
// with room on every side; the letters grow with the window.
TEST_P(TextBlock, SitsInTheLowerLeftCornerAroundItsText) {
    const char* text = "FPS: 59.9";
    TextBlockPlace place = placeTextBlock(text, GetParam().windowHeight);
    EXPECT_EQ(place.cell, GetParam().cell);
    const PixelRect& box = place.box;
    EXPECT_GT(box.x, 0);
    EXPECT_EQ(box.y, box.x);
    EXPECT_LE(box.x, 3 * place.cell);
    EXPECT_GT(place.textLeft, box.x);
    EXPECT_GT(place.textBottom, box.y);
    int right = box.x + box.width - (place.textLeft + textWidth(text, place.cell));
    int top = box.y + box.height - (place.textBottom + textHeight(place.cell));
    EXPECT_EQ(right, place.textLeft - box.x);
    EXPECT_EQ(top, place.textBottom - box.y);
}

INSTANTIATE_TEST_SUITE_P(Windows, TextBlock,
                         ::testing::Values(PlaceCase{0, 1}, PlaceCase{200, 1}, PlaceCase{479, 1},
                                           PlaceCase{480, 2}, PlaceCase{768, 2}, PlaceCase{1080, 3},
                                           PlaceCase{2160, 5}));

} // namespace
