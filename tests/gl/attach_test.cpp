// The attach itself, driven directly against windows the test owns.
#include "product_strings.h"
#include "support/screen_test.h"
#include "window/attach.h"

#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <cstdlib>

namespace {

// Each test gets a 640x480 screen with a 200x150 magenta host window at (40, 30) that the test
// itself creates. GLFW is started against that screen.
class AttachTest : public ScreenTest {
protected:
    AttachTest() : ScreenTest(640, 480) {}

    void SetUp() override {
        ScreenTest::SetUp();
        // glfwInit opens its X connection from DISPLAY, so DISPLAY must name the test's server
        // before glfwInit runs.
        setenv("DISPLAY", server.display.c_str(), 1);
        ASSERT_TRUE(glfwInit());
        host = screen.createWindow(40, 30, 200, 150, {255, 0, 255});
    }
    void TearDown() override {
        stopWatchingHost();
        glfwTerminate();
    }

    // True when any viewable top-level window carries the program's title. The tests use it to
    // tell whether something of ours showed outside the host.
    bool ownTopLevelShows() {
        for (XWindow w : screen.viewableTopLevels()) {
            if (screen.windowName(w) == kWindowTitle)
                return true;
        }
        return false;
    }

    XWindow host = 0;
};

TEST_F(AttachTest, DrawsInsideTheHostAndLeavesItAsItWasWhenDestroyed) {
    auto before = screen.state(host);
    GLFWwindow* window = attachNativeWindow(static_cast<NativeWindowHandle>(host), nullptr);
    ASSERT_NE(window, nullptr);
    // A successful attach puts exactly one child in the host, sized to the host's 200x150 client
    // area and viewable.
    auto children = screen.children(host);
    ASSERT_EQ(children.size(), 1u);
    auto g = screen.geometry(children[0]);
    EXPECT_EQ(g->width, 200);
    EXPECT_EQ(g->height, 150);
    EXPECT_TRUE(g->viewable);
    EXPECT_FALSE(ownTopLevelShows());

    // Detaching must put the host back in exactly the state recorded before the attach.
    detachNativeWindow(window);
    EXPECT_EQ(screen.state(host), before);
}

TEST_F(AttachTest, AHostGoneJustBeforeTheAttachShowsNothingOfOurOwn) {
    int width = 0, height = 0;
    ASSERT_TRUE(nativeWindowClientSize(static_cast<NativeWindowHandle>(host), width, height));
    // The host was usable a moment ago, since its size was just read, so the attach meets a handle
    // that has only now stopped naming a window.
    screen.destroyWindow(host); // between the program's look and its attach
    GLFWwindow* window = attachNativeWindow(static_cast<NativeWindowHandle>(host), nullptr);
    EXPECT_FALSE(ownTopLevelShows());
    EXPECT_FALSE(isNativeWindowUsable(static_cast<NativeWindowHandle>(host)));
    // The attach may still return a window here, so only a returned one is detached.
    if (window)
        detachNativeWindow(window);
}

class NotAHost : public AttachTest, public ::testing::WithParamInterface<NativeWindowHandle> {};

TEST_P(NotAHost, GivesNoWindow) {
    EXPECT_EQ(attachNativeWindow(GetParam(), nullptr), nullptr);
    EXPECT_FALSE(isNativeWindowUsable(GetParam()));
}

// Handles that name no window the test created, including 0.
INSTANTIATE_TEST_SUITE_P(Handles, NotAHost, ::testing::Values(0, 123456, 0x7fffffff));

} // namespace
