// The GLFW half of the start-up state, seen through stand-ins for the two
// GLFW calls setupGlState makes. They record into the fake GL's log, so the
// order of GL and GLFW calls shows. This file builds into a program of its
// own, which links no GLFW: unit_tests links the real library.
#include "fake_gl.h"
#include "render/gl_state.h"

#include <GLFW/glfw3.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

void glfwSwapInterval(int interval) {
    fakeGl.record(glCall("glfwSwapInterval", interval));
}

void glfwSetInputMode(GLFWwindow* window, int mode, int value) {
    fakeGl.record(glCall("glfwSetInputMode", window, mode, value));
}

namespace {

using ::testing::ElementsAre;

// Without a swap interval of 1 nothing paces the main loop: it would draw
// as fast as the GPU allows.
TEST(GlStartUp, WaitsForARefreshAtEachSwapThenHidesThePointer) {
    installFakeGl();
    int storage = 0;
    GLFWwindow* window = reinterpret_cast<GLFWwindow*>(&storage);
    setupGlState(window);
    const std::vector<std::string> calls = fakeGl.take();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_THAT(std::vector<std::string>(calls.end() - 2, calls.end()),
                ElementsAre(glCall("glfwSwapInterval", 1),
                            glCall("glfwSetInputMode", window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN)));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), glCall("glfwSwapInterval", 1)), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), glCall("glfwSwapInterval", 0)), 0);
}

} // namespace
