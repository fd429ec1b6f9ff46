// The hints a full-screen window is made with, seen through stand-ins for
// the two GLFW calls involved. This file builds into a program of its own,
// which links no GLFW.
#include "window/monitor_mode.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <map>

namespace {
const GLFWvidmode* currentMode = nullptr;
std::map<int, int> hints;
} // namespace

const GLFWvidmode* glfwGetVideoMode(GLFWmonitor*) {
    return currentMode;
}

void glfwWindowHint(int hint, int value) {
    hints[hint] = value;
}

namespace {

GLFWmonitor* someMonitor() {
    static int storage = 0;
    return reinterpret_cast<GLFWmonitor*>(&storage);
}

// A 144 Hz panel run at 60 Hz, and a 16-bit mode: the hints must name the
// mode in use, not the best the monitor has.
TEST(MonitorMode, HintsAreTheCurrentModesRateAndDepth) {
    for (GLFWvidmode mode :
         {GLFWvidmode{2560, 1440, 8, 8, 8, 60}, GLFWvidmode{1024, 768, 5, 6, 5, 75}}) {
        hints.clear();
        currentMode = &mode;
        keepMonitorMode(someMonitor());
        EXPECT_EQ(hints[GLFW_REFRESH_RATE], mode.refreshRate);
        EXPECT_EQ(hints[GLFW_RED_BITS], mode.redBits);
        EXPECT_EQ(hints[GLFW_GREEN_BITS], mode.greenBits);
        EXPECT_EQ(hints[GLFW_BLUE_BITS], mode.blueBits);
        EXPECT_EQ(hints.size(), 4u);
    }
}

TEST(MonitorMode, NoModeOrNoMonitorLeavesTheHintsAlone) {
    hints.clear();
    currentMode = nullptr;
    keepMonitorMode(someMonitor());
    GLFWvidmode mode{800, 600, 8, 8, 8, 60};
    currentMode = &mode;
    keepMonitorMode(nullptr);
    EXPECT_TRUE(hints.empty());
}

TEST(MonitorMode, TheRefreshRateIsTheCurrentModesOrZero) {
    GLFWvidmode mode{1920, 1080, 8, 8, 8, 75};
    currentMode = &mode;
    EXPECT_EQ(monitorRefreshRate(someMonitor()), 75);
    EXPECT_EQ(monitorRefreshRate(nullptr), 0);
    currentMode = nullptr;
    EXPECT_EQ(monitorRefreshRate(someMonitor()), 0);
}

} // namespace
