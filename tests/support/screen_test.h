// The base of every test that needs a display: a private Xvfb of the test's
// chosen size and the test's own connection to it. A new end-to-end or GL
// fixture derives from it and names its screen size.
#pragma once

#include "support/x_screen.h"
#include "support/xvfb_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// How long the program may take to show its first window: a cold start of
// llvmpipe on a loaded two-core machine takes a few seconds.
inline constexpr double kStartTimeout = 20;

inline void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest(int width, int height) : server(width, height), screen(server.display) {}

    void SetUp() override {
        ASSERT_TRUE(server.running()) << "Xvfb did not start";
        ASSERT_TRUE(screen.connected());
    }

    XvfbServer server;
    XScreen screen;
};
