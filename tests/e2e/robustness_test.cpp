// What a hostile or unusual environment does to the program: a server with
// no GL, stop requests while a dialog is up, a closed pipe on standard
// output, no window manager to hand it the keyboard. Whatever happens, it
// ends promptly with status 0 and leaves nothing on the screen.
#include "support/program.h"
#include "support/screen_test.h"
#include "support/waits.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 480;

// Whether the pipe that is `pid`'s standard output still has a reader: a
// byte written to it with nobody left to read fails with EPIPE (the test
// ignores the signal that comes with it).
bool standardOutputHasReader(long pid) {
    std::signal(SIGPIPE, SIG_IGN);
    std::string path = "/proc/" + std::to_string(pid) + "/fd/1";
    int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0)
        return true;
    bool reader = write(fd, "\n", 1) == 1 || errno != EPIPE;
    close(fd);
    return reader;
}

// A mode, as a command line; "HOST" stands for a host window of the test's.
struct ModeCase {
    const char* name;
    std::vector<std::string> args;
    bool xscreensaverWindow; // sets XSCREENSAVER_WINDOW to the host
    bool mayShowDialogs;     // XScreenSaver's own modes never do
    friend void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }
};

class WithoutGlx : public ::testing::TestWithParam<ModeCase> {
protected:
    XvfbServer server{kWidth, kHeight, false};
    XScreen screen{server.display};
};

std::vector<std::string> withHost(std::vector<std::string> args, XWindow host) {
    for (std::string& a : args) {
        if (a == "HOST")
            a = std::to_string(host);
    }
    return args;
}

bool anyDialog(XScreen& screen) {
    return !screen.findWindows("Error").empty() || !screen.findWindows("Debug").empty();
}

// The failure is reported (as a dialog where one may be shown) and the
// program then waits on nobody: a stop request ends it at once.
TEST_P(WithoutGlx, AStopRequestEndsItAtOnceWithStatusZero) {
    const ModeCase& c = GetParam();
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(screen.connected());
    XWindow host = screen.createWindow(10, 10, 200, 150, {0, 0, 0});
    std::vector<std::string> env;
    if (c.xscreensaverWindow)
        env.push_back("XSCREENSAVER_WINDOW=" + std::to_string(host));
    auto child = startProgram(server, withHost(c.args, host), env);
    if (c.mayShowDialogs) {
        ASSERT_TRUE(screen.waitForWindow("Error", kStartTimeout)) << child->standardError();
        child->sendSignal(SIGTERM);
        EXPECT_EQ(child->waitForExit(1.0), 0) << child->standardError();
    } else {
        // Errors go to standard error, and the run ends by itself.
        EXPECT_EQ(child->waitForExit(kStartTimeout), 0) << child->standardError();
        EXPECT_NE(child->standardError().find("Failed to open window"), std::string::npos);
    }
    EXPECT_FALSE(anyDialog(screen));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WithoutGlx,
    ::testing::Values(ModeCase{"NoSwitch", {}, false, true},
                      ModeCase{"Screensaver", {"/s"}, false, true},
                      ModeCase{"Preview", {"/p", "HOST"}, false, true},
                      ModeCase{"XScreenSaverPane", {"--window-id", "HOST"}, false, false},
                      ModeCase{"XScreenSaverRoot", {"--root"}, true, false},
                      ModeCase{"XScreenSaverRootAlone", {"--root"}, false, false}),
    [](const auto& info) { return info.param.name; });

class Robustness : public ScreenTest {
protected:
    Robustness() : ScreenTest(kWidth, kHeight) {}

    // Gives another window (xlogo) the keyboard, then starts a full screen
    // over it and waits until the full screen has taken the keyboard, as no
    // window manager here would hand it over.
    void startFullScreenOverAFocusedWindow() {
        other =
            std::make_unique<ChildProcess>("xlogo", std::vector<std::string>{},
                                           std::vector<std::string>{"DISPLAY=" + server.display});
        auto found = screen.waitForWindow("xlogo", kStartTimeout);
        ASSERT_TRUE(found);
        logo = *found;
        ASSERT_TRUE(xdotool(server, {"windowfocus", "--sync", std::to_string(logo)}));
        child = startProgram(server, {"/s"});
        auto window = screen.waitForWindow(kScreensaverTitle, kStartTimeout);
        ASSERT_TRUE(window);
        ASSERT_TRUE(screen.waitForFocus(*window, kConditionTimeout))
            << "the full screen never took the keyboard";
    }

    std::unique_ptr<ChildProcess> other; // the window that had the keyboard
    XWindow logo = 0;
    std::unique_ptr<ChildProcess> child; // the full screen
};

TEST_F(Robustness, AStopRequestEndsTheAboutWindowWithStatusZero) {
    auto child = startProgram(server, {"/c"});
    ASSERT_TRUE(screen.waitForWindow("About", kStartTimeout)) << child->standardError();
    child->sendSignal(SIGTERM);
    EXPECT_EQ(child->waitForExit(1.0), 0);
    EXPECT_TRUE(screen.findWindows("About").empty());
}

// The progress text goes to a pipe whose reader has already gone; the show
// must neither die of it nor end with anything but 0.
TEST_F(Robustness, AClosedPipeOnStandardOutputDoesNotEndTheShow) {
    std::string statusFile = ::testing::TempDir() + "pyrelume-pipe-status";
    std::remove(statusFile.c_str());
    ChildProcess shell("sh",
                       {"-c", "( \"$0\" /s; echo $? > \"$1\" ) | true", kProgramPath, statusFile},
                       {"DISPLAY=" + server.display});
    auto window = screen.waitForWindow(kScreensaverTitle, kStartTimeout);
    ASSERT_TRUE(window);
    // The program's own process, which the window names, and the reader of
    // its output gone before it is asked to end (and so to flush).
    std::vector<long> pid = screen.longProperty(*window, "_NET_WM_PID");
    ASSERT_EQ(pid.size(), 1u);
    ASSERT_TRUE(waitUntil(kConditionTimeout, [&] { return !standardOutputHasReader(pid[0]); }))
        << "the pipe's reader never went";
    ASSERT_TRUE(xdotool(server, {"key", "a"}));
    EXPECT_EQ(shell.waitForExit(5.0), 0);
    std::ifstream in(statusFile);
    int status = -1;
    in >> status;
    EXPECT_EQ(status, 0);
    std::remove(statusFile.c_str());
}

// No window manager hands out the focus here: the program must take it, or
// the key goes to whichever window had it before.
TEST_F(Robustness, TheFullScreenWindowTakesTheKeyboardFromAnotherWindow) {
    ASSERT_NO_FATAL_FAILURE(startFullScreenOverAFocusedWindow());
    ASSERT_TRUE(xdotool(server, {"key", "a"}));
    EXPECT_EQ(child->waitForExit(2.0), 0);
}

// Once it has the keyboard, a full screen that another window takes it from
// (a notification, a program grabbing the focus) ends rather than run on
// behind that window, deaf to the keys meant to end it.
TEST_F(Robustness, AFullScreenEndsWhenAnotherWindowTakesTheFocus) {
    ASSERT_NO_FATAL_FAILURE(startFullScreenOverAFocusedWindow());
    ASSERT_TRUE(xdotool(server, {"windowfocus", std::to_string(logo)}));
    EXPECT_EQ(child->waitForExit(5.0), 0);
    EXPECT_EQ(child->standardError(), "");
}

} // namespace
