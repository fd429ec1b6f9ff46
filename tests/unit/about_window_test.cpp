/*
 * Checks two helpers of the About window, each through a table of cases. One is the position that
 * centres the fixed-size About window on a screen. The other is the web page link with a tag added
 * to its query.
 */
#include "about/about_window.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct CentringCase {
    int screenWidth, screenHeight;
    int x, y;
};

// Names each case by its screen size alone, so gtest's output says which screen failed instead of
// dumping raw bytes.
void PrintTo(const CentringCase& c, std::ostream* out) {
    *out << "Screen" << c.screenWidth << "x" << c.screenHeight;
}

class AboutCentring : public ::testing::TestWithParam<CentringCase> {};

// The cases imply a 400 by 300 window: (1920 - 400) / 2 = 760 and (1080 - 300) / 2 = 390, while
// (399 - 400) / 2 gives 0, not -1.
TEST_P(AboutCentring, HalvesTheFreeSpaceTruncatingTowardZero) {
    const CentringCase& c = GetParam();
    WindowPosition at =
        centredWindowPosition(c.screenWidth, c.screenHeight, kAboutWidth, kAboutHeight);
    EXPECT_EQ(at.x, c.x) << c.screenWidth << "x" << c.screenHeight;
    EXPECT_EQ(at.y, c.y) << c.screenWidth << "x" << c.screenHeight;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AboutCentring,
    ::testing::Values(CentringCase{1920, 1080, 760, 390}, CentringCase{1366, 768, 483, 234},
                      // 500.5 and -0.5: both halves drop their fraction toward zero.
                      CentringCase{1401, 801, 500, 250}, CentringCase{399, 299, 0, 0},
                      // Far too small a screen: the window starts left of it.
                      CentringCase{200, 100, -100, -100}, CentringCase{400, 300, 0, 0}));

struct TagCase {
    const char* page;
    const char* tagged;
};

class AboutPageTag : public ::testing::TestWithParam<TagCase> {};

// The tag joins with "?" when the page has no query and with "&" when it already has one.
TEST_P(AboutPageTag, AddsTheTagToTheQuery) {
    EXPECT_EQ(taggedPageUrl(GetParam().page), GetParam().tagged);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, AboutPageTag,
    ::testing::Values(
        TagCase{"https://pyrelume.example/", "https://pyrelume.example/?utm_source=About"},
        TagCase{"https://example.org/pyrelume/", "https://example.org/pyrelume/?utm_source=About"},
        // A page that has a query of its own keeps it.
        TagCase{"https://example.org/?p=7", "https://example.org/?p=7&utm_source=About"}));

} // namespace
