// The Windows build's preview inside another process's window, and its
// start-up failure path, run under Wine. Wine does not show GL drawn into a
// child window on screen, so the preview is judged by what the program does
// (runs, opens nothing of its own, ends with its host, leaves the host its
// input), not by its pixels.
#include "support/program.h"
#include "support/screen_test.h"
#include "support/waits.h"
#include "support/wine_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr double kWindowTimeout = 30;
constexpr double kExitTimeout = 10;
// How long a preview that has made its window is watched for a failure
// (an error box, an early end) that would come after it: no event says a
// failure will never come.
constexpr double kSettleTime = 3;

class WindowsPreviewTest : public ScreenTest {
protected:
    WindowsPreviewTest() : ScreenTest(1024, 768) {}

    void SetUp() override {
        ScreenTest::SetUp();
        char pattern[] = "/tmp/pyrelume-host-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        commands = pattern;
        ASSERT_EQ(windowsBuildProblem(), "");
    }

    void TearDown() override {
        endWine();
        for (const char* name : {"destroy", "disable", "restart"})
            std::remove((commands + "/" + name).c_str());
        rmdir(commands.c_str());
    }

    // Starts the stand-in host and returns its window's handle as the host
    // prints it, or "" when it never does.
    std::string startHost() {
        host = startWineProgram(server, previewHostPath(), {windowsPath(commands)});
        return waitForHostReport("window", 1);
    }

    // What follows `word` on each line the host has printed that starts
    // with it, in order.
    std::vector<std::string> hostReports(const std::string& word) {
        std::vector<std::string> found;
        std::istringstream out(host->standardOutput());
        for (std::string line; std::getline(out, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.rfind(word + " ", 0) == 0)
                found.push_back(line.substr(word.size() + 1));
        }
        return found;
    }

    // Waits for the host's `n`th report of `word` (counted from 1) and
    // returns what follows the word, or "" when it never comes.
    std::string waitForHostReport(const std::string& word, std::size_t n,
                                  double timeout = kWindowTimeout) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
        for (;;) {
            std::vector<std::string> found = hostReports(word);
            if (found.size() >= n)
                return found[n - 1];
            if (std::chrono::steady_clock::now() > deadline)
                return "";
            sleepFor(0.01);
        }
    }

    // Tells the host to disable, destroy or replace its window.
    void tellHost(const char* command) { std::ofstream(commands + "/" + command).put('\n'); }

    bool anyDialog() {
        return !screen.findWindows("Debug").empty() || !screen.findWindows("Error").empty();
    }

    std::string commands;
    std::unique_ptr<ChildProcess> host;
};

struct HostEnding {
    const char* name;
    const char* command;
    friend void PrintTo(const HostEnding& e, std::ostream* out) { *out << e.name; }
};

class PreviewEnding : public WindowsPreviewTest,
                      public ::testing::WithParamInterface<HostEnding> {};

TEST_P(PreviewEnding, RunsInsideTheHostAndEndsWithZeroWhenTheHostLetsGo) {
    std::string handle = startHost();
    ASSERT_FALSE(handle.empty()) << host->standardError();
    ASSERT_TRUE(screen.waitForWindow("Preview host", kWindowTimeout));

    auto child = startScr(server, {"/p", handle});
    // Its child window, which covers the host's client area, is made.
    ASSERT_EQ(waitForHostReport("child", 1), handle) << child->standardError();
    // Then it runs on with nothing of its own on the screen: no top-level
    // window, no error box.
    EXPECT_TRUE(holdsThroughout(kSettleTime,
                                [&] {
                                    return child->isRunning() &&
                                           screen.findWindows(kScreensaverTitle).empty() &&
                                           !anyDialog();
                                }))
        << "running " << child->isRunning() << ", a dialog " << anyDialog() << "; "
        << child->standardError();

    tellHost(GetParam().command);
    EXPECT_EQ(child->waitForExit(kExitTimeout), 0) << child->standardError();
    EXPECT_FALSE(anyDialog());
}

INSTANTIATE_TEST_SUITE_P(Hosts, PreviewEnding,
                         ::testing::Values(HostEnding{"HostDestroysItsWindow", "destroy"},
                                           HostEnding{"HostDisablesItsWindow", "disable"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The settings dialog owns its preview area: a click on the picture and a
// key while the dialog has the keyboard are the dialog's, as they would be
// with no preview there, and neither ends the preview; only the host does.
TEST_F(WindowsPreviewTest, AClickAndAKeyOnThePictureGoToTheHostAndLeaveItRunning) {
    std::string handle = startHost();
    ASSERT_FALSE(handle.empty()) << host->standardError();
    auto window = screen.waitForWindow("Preview host", kWindowTimeout);
    ASSERT_TRUE(window);
    auto child = startScr(server, {"/p", handle});
    // Its child window, which covers the host's client area, is made.
    ASSERT_EQ(waitForHostReport("child", 1), handle) << child->standardError();

    // The middle of the host, well inside the client area and so on the
    // picture.
    auto g = screen.geometry(*window);
    ASSERT_TRUE(g);
    ASSERT_TRUE(xdotool(server, {"mousemove", std::to_string(g->x + g->width / 2),
                                 std::to_string(g->y + g->height / 2), "click", "1"}));
    ASSERT_TRUE(xdotool(server, {"key", "q"}));
    EXPECT_FALSE(waitForHostReport("click", 1, kExitTimeout).empty())
        << "the host never saw the click";
    EXPECT_EQ(waitForHostReport("key", 1, kExitTimeout), "81") << "the host never saw Q";
    EXPECT_TRUE(child->isRunning()) << child->standardError();

    tellHost("destroy");
    EXPECT_EQ(child->waitForExit(kExitTimeout), 0) << child->standardError();
}

// The settings dialog restarts its preview (another saver chosen, then
// this one again) by destroying the preview's window and starting the next
// preview for a new one in the same instant: the old preview may still
// hold the single-instance guard when the new one asks for it.
TEST_F(WindowsPreviewTest, APreviewRestartedAtOnceAlwaysRuns) {
    constexpr std::size_t kRestarts = 20;
    std::string handle = startHost();
    ASSERT_FALSE(handle.empty()) << host->standardError();
    auto previous = startScr(server, {"/p", handle});
    ASSERT_EQ(waitForHostReport("child", 1), handle) << previous->standardError();
    for (std::size_t restart = 1; restart <= kRestarts; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart));
        // The host makes its new window and destroys the old one, then
        // prints the new one's handle.
        tellHost("restart");
        std::string next = waitForHostReport("window", restart + 1);
        ASSERT_FALSE(next.empty()) << host->standardError();
        auto current = startScr(server, {"/p", next});
        EXPECT_EQ(previous->waitForExit(kExitTimeout), 0) << previous->standardError();
        // Its child window in the new host shows that it got past the
        // guard; it must then still be running.
        ASSERT_EQ(waitForHostReport("child", restart + 1), next)
            << "still running " << current->isRunning() << "; " << current->standardError();
        EXPECT_TRUE(current->isRunning());
        previous = std::move(current);
    }
    tellHost("destroy");
    EXPECT_EQ(previous->waitForExit(kExitTimeout), 0);
}

// A program that cannot find its vertex shader says so in a "Debug" box and,
// once it is dismissed, ends with status 0.
TEST_F(WindowsPreviewTest, AMissingShaderIsReportedInADebugBoxThenEndsWithZero) {
    auto child = startWineProgram(server, scrWithoutVertexShaderPath(), {"/s"});
    auto box = screen.waitForWindow("Debug", kWindowTimeout);
    ASSERT_TRUE(box) << child->standardError();
    EXPECT_NE(child->standardError().find("Debug: Shader resource 105 is missing"),
              std::string::npos)
        << child->standardError();
    EXPECT_TRUE(child->isRunning()); // the box waits for the user
    screen.requestClose(*box);
    EXPECT_EQ(child->waitForExit(kExitTimeout), 0);
}

} // namespace
