// The program as a user meets it: started on a display, ended by a key, a
// click or a close request, kept to one guarded instance.
#include "support/program.h"
#include "support/screen_test.h"
#include "support/waits.h"

#include "product_version.h"

#include <gtest/gtest.h>

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

class StartupTest : public ScreenTest {
protected:
    StartupTest() : ScreenTest(kScreenWidth, kScreenHeight) {}

    // Starts the program and waits for its full-screen window.
    std::unique_ptr<ChildProcess> startAndWait(const std::vector<std::string>& args) {
        auto child = startProgram(server, args);
        EXPECT_TRUE(screen.waitForWindow(kScreensaverTitle, kStartTimeout))
            << "no window; stderr: " << child->standardError();
        return child;
    }
};

class FullScreenModes : public StartupTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FullScreenModes, OpensOneWindowOfTheScreensSizeAndEndsOnAKey) {
    auto child = startAndWait({GetParam()});
    auto windows = screen.findWindows(kScreensaverTitle);
    ASSERT_EQ(windows.size(), 1u);
    auto g = screen.geometry(windows[0]);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->x, 0);
    EXPECT_EQ(g->y, 0);
    EXPECT_EQ(g->width, kScreenWidth);
    EXPECT_EQ(g->height, kScreenHeight);

    ASSERT_TRUE(xdotool(server, {"key", "a"}));
    EXPECT_EQ(child->waitForExit(1.0), 0);
}

// "/S" is not a recognised switch, so it behaves as no switch at all.
INSTANTIATE_TEST_SUITE_P(Switches, FullScreenModes, ::testing::Values("", "/s", "/S"));

TEST_F(StartupTest, MouseClickEndsIt) {
    auto child = startAndWait({"/s"});
    ASSERT_TRUE(xdotool(server, {"mousemove", "100", "100", "click", "1"}));
    EXPECT_EQ(child->waitForExit(1.0), 0);
}

TEST_F(StartupTest, ThePointerIsHiddenOverTheWindow) {
    ASSERT_TRUE(xdotool(server, {"mousemove", "300", "200"}));
    ASSERT_TRUE(screen.cursorVisible()) << "the bare screen shows a cursor";
    auto child = startAndWait({"/s"});
    EXPECT_TRUE(waitUntil(kConditionTimeout, [&] { return !screen.cursorVisible(); }));
    ASSERT_TRUE(xdotool(server, {"key", "a"}));
    EXPECT_EQ(child->waitForExit(1.0), 0);
}

TEST_F(StartupTest, MouseMotionAndWheelChangeNothing) {
    auto child = startAndWait({"/s"});
    ASSERT_TRUE(xdotool(server, {"mousemove", "10", "10", "mousemove", "500", "300"}));
    ASSERT_TRUE(xdotool(server, {"click", "4", "click", "5"})); // the wheel: buttons 4 and 5
    // GLFW reports the wheel as scrolling, not as a button, so the
    // screensaver is still running.
    EXPECT_TRUE(holdsThroughout(0.5, [&] { return child->isRunning(); }));
    ASSERT_TRUE(xdotool(server, {"key", "Escape"}));
    EXPECT_EQ(child->waitForExit(1.0), 0);
}

TEST_F(StartupTest, CloseRequestEndsItCleanly) {
    auto child = startAndWait({"/s"});
    screen.requestClose(screen.findWindows(kScreensaverTitle).at(0));
    EXPECT_EQ(child->waitForExit(2.0), 0);
    EXPECT_EQ(child->standardError(), "");
}

TEST_F(StartupTest, SecondGuardedInstanceLeavesAtOnceButScreensaverModeStarts) {
    auto first = startAndWait({});
    auto second = startProgram(server, {});
    EXPECT_EQ(second->waitForExit(5.0), 0);
    EXPECT_EQ(screen.findWindows(kScreensaverTitle).size(), 1u);

    auto unguarded = startProgram(server, {"/s"});
    waitUntil(kConditionTimeout, [&] { return screen.findWindows(kScreensaverTitle).size() >= 2; });
    EXPECT_EQ(screen.findWindows(kScreensaverTitle).size(), 2u);
    EXPECT_TRUE(unguarded->isRunning());
}

TEST_F(StartupTest, OfTwoGuardedInstancesStartedTogetherExactlyOneRuns) {
    auto a = startProgram(server, {});
    auto b = startProgram(server, {});
    ASSERT_TRUE(screen.waitForWindow(kScreensaverTitle, kStartTimeout));
    // The one that finds the guard taken leaves; wait for that, not for a
    // time, and then for nothing more: neither may stay, the other must.
    EXPECT_TRUE(waitUntil(kConditionTimeout, [&] { return a->isRunning() + b->isRunning() < 2; }));
    EXPECT_EQ(a->isRunning() + b->isRunning(), 1);
    EXPECT_EQ(screen.findWindows(kScreensaverTitle).size(), 1u);
}

// ":N" and "unix:N" reach the same server by the same socket: one display,
// so one guarded run between them.
TEST_F(StartupTest, TheGuardKnowsTheServerByEitherName) {
    auto first = startAndWait({});
    ChildProcess second(kProgramPath, {}, {"DISPLAY=unix" + server.display});
    EXPECT_EQ(second.waitForExit(10.0), 0) << second.standardError();
    EXPECT_TRUE(first->isRunning());
    EXPECT_EQ(screen.findWindows(kScreensaverTitle).size(), 1u);
    ASSERT_TRUE(xdotool(server, {"key", "a"}));
    EXPECT_EQ(first->waitForExit(5.0), 0);
}

class NoDisplay : public ::testing::TestWithParam<const char*> {};

// One cause, one report: the library's own words, then ours, and nothing
// after them from calls that could not have worked.
TEST_P(NoDisplay, SaysSoOnceOnStandardErrorAndEndsWithZero) {
    std::string display = GetParam();
    std::vector<std::string> env{display.empty() ? "DISPLAY" : "DISPLAY=" + display};
    ChildProcess child(kProgramPath, {}, env);
    EXPECT_EQ(child.waitForExit(10.0), 0);
    std::string err = child.standardError();
    EXPECT_EQ(err.rfind("Error: X11: ", 0), 0u) << err;
    std::size_t cause = err.find('\n');
    ASSERT_NE(cause, std::string::npos) << err;
    EXPECT_EQ(err.substr(cause + 1), "Debug: Failed to initialize GLFW\n") << err;
}

// Unset, and naming a server that does not exist.
INSTANTIATE_TEST_SUITE_P(Unreachable, NoDisplay, ::testing::Values("", ":987"));

// A packager or a user asking what this is needs no display for the answer.
TEST(InformationOptions, AnswerOnStandardOutputWithoutADisplay) {
    ChildProcess version(kProgramPath, {"--version"}, {"DISPLAY"});
    EXPECT_EQ(version.waitForExit(10.0), 0);
    EXPECT_EQ(version.standardOutput(), std::string("pyrelume ") + PYRELUME_VERSION + "\n");
    EXPECT_EQ(version.standardError(), "");

    ChildProcess help(kProgramPath, {"--help"}, {"DISPLAY"});
    EXPECT_EQ(help.waitForExit(10.0), 0);
    EXPECT_EQ(help.standardOutput().rfind("Usage: pyrelume ", 0), 0u) << help.standardOutput();
    EXPECT_EQ(help.standardError(), "");
}

} // namespace
