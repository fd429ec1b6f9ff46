#include "about/about_window.h"
#include "product_strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// With no display the constructor fills its texts, says why there is no
// window, and returns instead of waiting for one to close.
TEST(AboutWindowWithoutDisplay, SaysSoAndReturnsWithItsTexts) {
    unsetenv("DISPLAY");
    ::testing::internal::CaptureStderr();
    AboutWindow about(ProgramInstance{});
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot open the X display"), std::string::npos) << err;
    EXPECT_EQ(about.caption, "About");
    EXPECT_EQ(about.titleText, "Pyrelume 3D Screensaver");
    EXPECT_EQ(about.buttonText, "Visit website");
    // The window's class, as the window system and its tools know it.
    EXPECT_EQ(about.className, "HalvensteadWindowClass");

    // Three lines: the rights notice naming the site, the pointer to the
    // site, and a support address at the site.
    std::string host = kMakerSiteHost;
    std::string text = about.noticeText;
    std::size_t first = text.find("\r\n");
    ASSERT_NE(first, std::string::npos);
    std::size_t second = text.find("\r\n", first + 2);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(text.find("\r\n", second + 2), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << "no bare line feeds";
    EXPECT_NE(text.substr(0, first).find(host), std::string::npos);
    EXPECT_NE(text.substr(first, second - first).find(host), std::string::npos);
    EXPECT_NE(text.substr(second).find("support@" + host), std::string::npos);
}

} // namespace
