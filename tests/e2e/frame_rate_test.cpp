// XScreenSaver's "--fps" as a user sees it: the frame rate written in the
// lower-left corner of the full-screen show, read back from screenshots
// with the program's own font, and nothing there without the option.
#include "render/frame_rate_overlay.h"
#include "support/program.h"
#include "support/screen_test.h"
#include "support/sky_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;
// Where the block may be: well beyond its size at this screen height.
constexpr int kCornerWidth = 240, kCornerHeight = 60;
constexpr const char* kFontCharacters = "FPS:.0123456789 ";

// The overlay's letters are white; no star or spark is, before the first
// rocket.
bool letterWhite(Pixel p) {
    return p.red == 255 && p.green == 255 && p.blue == 255;
}

int whiteInCorner(const Image& image) {
    return countPixels(image, 0, kHeight - kCornerHeight, kCornerWidth, kHeight, letterWhite);
}

// The character whose glyph is drawn at character position `i` of the
// overlay's line, '?' for a pattern no glyph has.
char readCharacter(const Image& image, int i) {
    TextBlockPlace place = placeTextBlock("", kHeight);
    std::uint8_t rows[kGlyphHeight] = {};
    for (int row = 0; row < kGlyphHeight; ++row) {
        for (int column = 0; column < kGlyphWidth; ++column) {
            // The middle of the font cell; the screenshot counts rows down.
            int x = place.textLeft + (i * kGlyphAdvance + column) * place.cell + place.cell / 2;
            int y = place.textBottom + (kGlyphHeight - 1 - row) * place.cell + place.cell / 2;
            bool lit = letterWhite(image.at(x, kHeight - 1 - y));
            rows[row] = static_cast<std::uint8_t>(rows[row] << 1 | lit);
        }
    }
    for (const char* c = kFontCharacters; *c != '\0'; ++c) {
        if (std::equal(rows, rows + kGlyphHeight, glyphRows(*c).rows))
            return *c;
    }
    return '?';
}

// The overlay's line as the screen shows it, trailing blanks dropped.
std::string readOverlay(const Image& image) {
    std::string text;
    for (int i = 0; i < kFrameRateTextRoom - 1; ++i)
        text += readCharacter(image, i);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

struct CornerCase {
    const char* name;
    std::vector<std::string> args;
    bool showsFrameRate;
};

void PrintTo(const CornerCase& c, std::ostream* out) {
    *out << c.name;
}

class FrameRateCorner : public ScreenTest, public ::testing::WithParamInterface<CornerCase> {
protected:
    FrameRateCorner() : ScreenTest(kWidth, kHeight) {}

    // The first screenshot with the show in it (its stars), or an empty one.
    Image firstPicture(XWindow window) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            Image image = screen.capture(window);
            if (countPixels(image, 0, 0, image.width, image.height, starColoured) > 0)
                return image;
            sleepFor(0.02);
        }
        return {};
    }

    // Screenshots until the line shows a measured figure; the last line read.
    std::string waitForFigure(XWindow window) {
        std::string text;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            text = readOverlay(screen.capture(window));
            if (text.rfind("FPS: ", 0) == 0 && std::atof(text.c_str() + 5) > 0)
                break;
            sleepFor(0.1);
        }
        return text;
    }
};

TEST_P(FrameRateCorner, ShowsTheFigureOnlyWhenAskedAndEndsOnAKey) {
    // No daemon's window: --root alone is a full-screen run.
    auto child = startProgram(server, GetParam().args, {"XSCREENSAVER_WINDOW"});
    auto shown = screen.waitForWindow(kScreensaverTitle, kStartTimeout);
    ASSERT_TRUE(shown) << "no window; stderr: " << child->standardError();
    auto g = screen.geometry(*shown);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->width, kWidth);
    EXPECT_EQ(g->height, kHeight);

    Image first = firstPicture(*shown);
    ASSERT_EQ(first.width, kWidth) << "no stars within 10 s";
    if (GetParam().showsFrameRate) {
        EXPECT_GT(whiteInCorner(first), 100) << "no light text in the lower-left corner";
        // The first second has no figure yet; then the count of its frames.
        std::string line = waitForFigure(*shown);
        EXPECT_EQ(line.rfind("FPS: ", 0), 0u) << "read \"" << line << "\"";
        EXPECT_GT(std::atof(line.c_str() + 5), 0.0) << "read \"" << line << "\"";
    } else {
        EXPECT_EQ(whiteInCorner(first), 0);
    }

    ASSERT_TRUE(xdotool(server, {"key", "a"}));
    EXPECT_EQ(child->waitForExit(2.0), 0);
}

INSTANTIATE_TEST_SUITE_P(Options, FrameRateCorner,
                         ::testing::Values(CornerCase{"Fps", {"--fps"}, true},
                                           CornerCase{
                                               "FpsWithRootAndNoWindow", {"-fps", "--root"}, true},
                                           CornerCase{"RootAlone", {"--root"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
