// The preview's host, driven directly against windows the test owns.
#include "product_strings.h"
#include "support/screen_test.h"
#include "window/preview_host.h"

#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include <cstdlib>

namespace {

class PreviewHostTest : public ScreenTest {
protected:
    PreviewHostTest() : ScreenTest(640, 480) {}

    void SetUp() override {
        ScreenTest::SetUp();
        setenv("DISPLAY", server.display.c_str(), 1);
        ASSERT_TRUE(glfwInit());
        host = screen.createWindow(40, 30, 200, 150, {255, 0, 255});
    }
    void TearDown() override { glfwTerminate(); }

    bool ownTopLevelShows() {
        for (XWindow w : screen.viewableTopLevels()) {
            if (screen.windowName(w) == kWindowTitle)
                return true;
        }
        return false;
    }

    NativeWindowHandle handle() const { return static_cast<NativeWindowHandle>(host); }

    XWindow host = 0;
};

TEST_F(PreviewHostTest, DrawsInsideTheHostAndLeavesItAsItWasWhenGone) {
    auto before = screen.state(host);
    {
        PreviewHost preview(handle());
        GLFWwindow* window = preview.openWindowInside(nullptr);
        ASSERT_NE(window, nullptr);
        auto children = screen.children(host);
        ASSERT_EQ(children.size(), 1u);
        auto g = screen.geometry(children[0]);
        EXPECT_EQ(g->width, 200);
        EXPECT_EQ(g->height, 150);
        EXPECT_TRUE(g->viewable);
        EXPECT_FALSE(ownTopLevelShows());
    }
    EXPECT_EQ(screen.state(host), before);
}

// The questions of a frame only answer: a resize of the host reaches the
// window inside, and the size the host reports, at followHost alone.
TEST_F(PreviewHostTest, TheHostsSizeIsTakenInOnlyWhenFollowed) {
    PreviewHost preview(handle());
    GLFWwindow* window = preview.openWindowInside(nullptr);
    ASSERT_NE(window, nullptr);
    XWindow inside = glfwGetX11Window(window);

    screen.resizeWindow(host, 120, 90);
    // A round trip on the host's own connection: the resize's news are
    // queued there by the time it answers.
    EXPECT_TRUE(preview.isShown());
    EXPECT_TRUE(preview.isUsable());
    int width = 0, height = 0;
    ASSERT_TRUE(preview.clientSize(width, height));
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 150);
    XSync(glfwGetX11Display(), False);
    EXPECT_EQ(screen.geometry(inside)->width, 200);
    EXPECT_EQ(screen.geometry(inside)->height, 150);

    preview.followHost();
    XSync(glfwGetX11Display(), False);
    ASSERT_TRUE(preview.clientSize(width, height));
    EXPECT_EQ(width, 120);
    EXPECT_EQ(height, 90);
    EXPECT_EQ(screen.geometry(inside)->width, 120);
    EXPECT_EQ(screen.geometry(inside)->height, 90);
}

// Likewise the host's destruction: noticed at the follow, not before.
TEST_F(PreviewHostTest, TheHostsDestructionIsTakenInWhenFollowed) {
    PreviewHost preview(handle());
    ASSERT_NE(preview.openWindowInside(nullptr), nullptr);
    screen.destroyWindow(host);
    EXPECT_FALSE(preview.isShown()); // asks the server, which no longer has it
    EXPECT_TRUE(preview.isUsable());
    preview.followHost();
    EXPECT_FALSE(preview.isUsable());
    int width = 0, height = 0;
    EXPECT_FALSE(preview.clientSize(width, height));
}

TEST_F(PreviewHostTest, AnUnmappedHostIsNotShown) {
    PreviewHost preview(handle());
    ASSERT_NE(preview.openWindowInside(nullptr), nullptr);
    screen.setMapped(host, false);
    EXPECT_FALSE(preview.isShown());
    screen.setMapped(host, true);
    EXPECT_TRUE(preview.isShown());
}

TEST_F(PreviewHostTest, AHostGoneJustBeforeTheWindowOpensShowsNothingOfOurOwn) {
    PreviewHost preview(handle()); // the program's first look
    screen.destroyWindow(host);    // between that look and the window
    preview.openWindowInside(nullptr);
    EXPECT_FALSE(ownTopLevelShows());
    preview.followHost();
    EXPECT_FALSE(preview.isUsable());
}

class NotAHost : public PreviewHostTest,
                 public ::testing::WithParamInterface<NativeWindowHandle> {};

TEST_P(NotAHost, GivesNoWindowAndAnswersNo) {
    PreviewHost preview(GetParam());
    EXPECT_EQ(preview.openWindowInside(nullptr), nullptr);
    preview.followHost();
    EXPECT_FALSE(preview.isUsable());
    EXPECT_FALSE(preview.isShown());
    int width = 0, height = 0;
    EXPECT_FALSE(preview.clientSize(width, height));
}

INSTANTIATE_TEST_SUITE_P(Handles, NotAHost, ::testing::Values(0, 123456, 0x7fffffff));

} // namespace
