// The Windows build's preview inside another process's window, and its
// start-up failure path, run under Wine. Wine does not show GL drawn into a
// child window on screen, so the preview is judged by what the program does
// (runs, opens nothing of its own, ends with its host), not by its pixels.
#include "support/program.h"
#include "support/screen_test.h"
#include "support/wine_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

#include <unistd.h>

namespace {

constexpr double kWindowTimeout = 30;
constexpr double kExitTimeout = 10;
// Long enough to show a preview that was going to fail has failed.
constexpr double kSettleTime = 3;

class WindowsPreviewTest : public ScreenTest {
protected:
    WindowsPreviewTest() : ScreenTest(1024, 768) {}

    void SetUp() override {
        ScreenTest::SetUp();
        char pattern[] = "/tmp/pyrelume-host-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        commands = pattern;
    }

    void TearDown() override {
        endWine();
        for (const char* name : {"destroy", "disable"})
            std::remove((commands + "/" + name).c_str());
        rmdir(commands.c_str());
    }

    // Starts the stand-in host and returns its window's handle as the host
    // prints it, or "" when it never does.
    std::string startHost() {
        host = startWineProgram(server, kPreviewHostPath, {windowsPath(commands)});
        auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
            std::string out = host->standardOutput();
            if (std::size_t end = out.find_first_of("\r\n"); end != std::string::npos)
                return out.substr(0, end);
            sleepFor(0.05);
        }
        return "";
    }

    // Tells the host to disable or destroy its window.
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
    sleepFor(kSettleTime);
    EXPECT_TRUE(child->isRunning()) << child->standardError();
    // Nothing of its own on the screen: no top-level window, no error box.
    EXPECT_TRUE(screen.findWindows(kScreensaverTitle).empty());
    EXPECT_FALSE(anyDialog()) << child->standardError();

    tellHost(GetParam().command);
    EXPECT_EQ(child->waitForExit(kExitTimeout), 0) << child->standardError();
    EXPECT_FALSE(anyDialog());
}

INSTANTIATE_TEST_SUITE_P(Hosts, PreviewEnding,
                         ::testing::Values(HostEnding{"HostDestroysItsWindow", "destroy"},
                                           HostEnding{"HostDisablesItsWindow", "disable"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A program that cannot find its vertex shader says so in a "Debug" box and,
// once it is dismissed, ends with status 0.
TEST_F(WindowsPreviewTest, AMissingShaderIsReportedInADebugBoxThenEndsWithZero) {
    auto child = startWineProgram(server, kScrWithoutVertexShaderPath, {"/s"});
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
