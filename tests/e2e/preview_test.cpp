// Drawing inside a window that belongs to a host: the Windows preview
// ("/p N") and XScreenSaver's "--root" and "--window-id". The host here is a
// window the test itself owns, so it can resize or destroy it at will.
#include "support/program.h"
#include "support/screen_test.h"
#include "support/waits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sstream>
#include <thread>

namespace {

// The host's fixed place and size on an 800x600 screen; the guest's geometry is compared with
// these, and pixels outside this rectangle must match the capture taken before the program
// started.
constexpr int kHostX = 100, kHostY = 80, kHostWidth = 320, kHostHeight = 240;
// A colour no frame can contain (a lit spark always has some green), so any
// of it left inside the host means the host shows through.
constexpr Pixel kHostColour{255, 0, 255};

// Formats a window id as "0x" and lowercase hex digits, e.g. 255 gives "0xff"; the XScreenSaver
// forms take this, while "/p" takes the decimal from std::to_string.
std::string hex(XWindow window) {
    std::ostringstream out;
    out << "0x" << std::hex << window;
    return out.str();
}

// An exact match on kHostColour, so any such pixel inside the host means no frame has covered that
// spot yet.
bool isHostColour(Pixel p) {
    return p.red == 255 && p.green == 0 && p.blue == 255;
}

class PreviewTest : public ScreenTest {
protected:
    // 800x600 leaves room for the host at 100,80 even after it grows to 400x300.
    PreviewTest() : ScreenTest(800, 600) {}

    // The host is made after the base SetUp has connected the screen, so each test starts with a
    // fresh, mapped host of the same colour and place.
    void SetUp() override {
        ScreenTest::SetUp();
        host = screen.createWindow(kHostX, kHostY, kHostWidth, kHostHeight, kHostColour);
    }

    // Waits until the program's window is mapped inside the host.
    bool waitForGuest(double timeout = kStartTimeout) {
        // Polls every 20 ms until the deadline; a child counts only when it is both named
        // kScreensaverTitle and reported viewable, and the first such child becomes guest. On
        // timeout it returns false and leaves guest as it was.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
        while (std::chrono::steady_clock::now() < deadline) {
            for (XWindow child : screen.children(host)) {
                auto g = screen.geometry(child);
                if (screen.windowName(child) == kScreensaverTitle && g && g->viewable) {
                    guest = child;
                    return true;
                }
            }
            sleepFor(0.02);
        }
        return false;
    }

    XWindow host = 0;
    XWindow guest = 0;
};

TEST_F(PreviewTest, DrawsInsideTheHostAndNowhereElse) {
    // Both snapshots come before the start, so the later comparisons catch any window or pixel the
    // program adds outside its host.
    auto topLevelsBefore = screen.viewableTopLevels();
    Image before = screen.capture(screen.root());
    auto child = startProgram(server, {"/p", std::to_string(host)});
    ASSERT_TRUE(waitForGuest()) << child->standardError();

    auto g = screen.geometry(guest);
    EXPECT_EQ(g->x, kHostX);
    EXPECT_EQ(g->y, kHostY);
    EXPECT_EQ(g->width, kHostWidth);
    EXPECT_EQ(g->height, kHostHeight);
    EXPECT_EQ(screen.viewableTopLevels(), topLevelsBefore) << "a top-level window of its own";

    // The first frames may take a moment on a loaded machine: poll.
    Image after;
    // Starting at -1 makes the loop capture at least once; it captures back to back with no sleep
    // until no host colour is left or 10 s pass.
    int inside = -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (inside != 0 && std::chrono::steady_clock::now() < deadline) {
        after = screen.capture(screen.root());
        inside = countPixels(after, kHostX, kHostY, kHostX + kHostWidth, kHostY + kHostHeight,
                             isHostColour);
    }
    EXPECT_EQ(inside, 0) << "the host still shows through";
    // Samples every 7th pixel in each direction outside the host; ASSERT stops at the first
    // difference instead of reporting thousands.
    for (int y = 0; y < after.height; y += 7) {
        for (int x = 0; x < after.width; x += 7) {
            bool inHost =
                x >= kHostX && x < kHostX + kHostWidth && y >= kHostY && y < kHostY + kHostHeight;
            if (inHost)
                continue;
            Pixel a = after.at(x, y), b = before.at(x, y);
            ASSERT_TRUE(a.red == b.red && a.green == b.green && a.blue == b.blue)
                << "changed outside the host at " << x << "," << y;
        }
    }
    // Destroying the host is how this test ends the preview, and that ending must still give
    // status 0.
    screen.destroyWindow(host);
    EXPECT_EQ(child->waitForExit(2), 0);
}

TEST_F(PreviewTest, FollowsTheHostsSize) {
    auto child = startProgram(server, {"/p", std::to_string(host)});
    ASSERT_TRUE(waitForGuest());
    // From 320x240 to 400x300; the wait below watches only the width, and the height is checked
    // once afterwards.
    screen.resizeWindow(host, 400, 300);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (screen.geometry(guest)->width != 400 && std::chrono::steady_clock::now() < deadline) {
        sleepFor(0.02);
    }
    EXPECT_EQ(screen.geometry(guest)->width, 400);
    EXPECT_EQ(screen.geometry(guest)->height, 300);
    // The new area is drawn too: no host colour left in the bottom right.
    int showing = -1;
    // Shares the resize's 5 s deadline. The captured region 320..400 by 240..300 is in host
    // coordinates, the corner that the resize added.
    while (showing != 0 && std::chrono::steady_clock::now() < deadline) {
        showing = countPixels(screen.capture(host), 320, 240, 400, 300, isHostColour);
    }
    EXPECT_EQ(showing, 0);
    child->sendSignal(SIGTERM);
    EXPECT_EQ(child->waitForExit(2), 0);
}

TEST_F(PreviewTest, HostDestroyedAtAnyMomentEndsItQuietlyWithZero) {
    // The fixed seed gives the same 20 delays on every run; spreading them over 0 to 1.5 s lands
    // the destruction at different points from startup to drawing.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> delay(0.0, 1.5);
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // Trial 0 uses the host from SetUp; each later trial needs a new one because the previous
        // trial destroyed it.
        if (trial > 0)
            host = screen.createWindow(kHostX, kHostY, kHostWidth, kHostHeight, kHostColour);
        auto child = startProgram(server, {"/p", std::to_string(host)});
        sleepFor(delay(random));
        screen.destroyWindow(host);
        EXPECT_EQ(child->waitForExit(5), 0);
        EXPECT_EQ(child->standardError(), "");
    }
}

TEST_F(PreviewTest, AnUnmappedHostIsWaitedForAndDrawnOnceMapped) {
    // The host starts unmapped, and the program must keep running for 1.5 s instead of giving up
    // before the host is mapped.
    screen.setMapped(host, false);
    auto child = startProgram(server, {"/p", std::to_string(host)});
    ASSERT_TRUE(holdsThroughout(1.5, [&] { return child->isRunning(); })) << child->standardError();
    screen.setMapped(host, true);
    ASSERT_TRUE(waitForGuest()) << "nothing drawn once the host was mapped";
    int showing = -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (showing != 0 && std::chrono::steady_clock::now() < deadline) {
        // Covers the whole host in its own coordinates, so every pixel must have been drawn over.
        showing = countPixels(screen.capture(host), 0, 0, kHostWidth, kHostHeight, isHostColour);
    }
    EXPECT_EQ(showing, 0);
    child->sendSignal(SIGTERM);
    EXPECT_EQ(child->waitForExit(2), 0);
}

TEST_F(PreviewTest, AOnePixelHostIsDrawnWithoutTrouble) {
    // The host shrinks to 1x1 before the start; the program must still attach, keep running for a
    // second and write nothing to standard error.
    screen.resizeWindow(host, 1, 1);
    auto child = startProgram(server, {"/p", std::to_string(host)});
    ASSERT_TRUE(waitForGuest()) << child->standardError();
    EXPECT_TRUE(holdsThroughout(1.0, [&] { return child->isRunning(); }));
    child->sendSignal(SIGTERM);
    EXPECT_EQ(child->waitForExit(2), 0);
    EXPECT_EQ(child->standardError(), "");
}

TEST_F(PreviewTest, AServerThatGoesAwayEndsItWithZero) {
    auto child = startProgram(server, {"/p", std::to_string(host)});
    ASSERT_TRUE(waitForGuest());
    // The test's own connection dies with the server; leave it unclosed.
    screen.display = nullptr;
    kill(server.pid, SIGTERM);
    EXPECT_EQ(child->waitForExit(10), 0);
}

// The host's own clicks and keys: a settings dialog reacts to them, and the
// preview must neither end nor swallow them.
TEST_F(PreviewTest, KeysAndClicksOnThePictureGoToTheHost) {
    // Needed before the input arrives, so that inputReceived can count the host's events; the
    // click at 200,200 falls inside the host's 100..420 by 80..320.
    screen.listenForInput(host);
    auto child = startProgram(server, {"/p", std::to_string(host)});
    ASSERT_TRUE(waitForGuest());
    ASSERT_TRUE(xdotool(server, {"mousemove", "200", "200", "click", "1"}));
    ASSERT_TRUE(xdotool(server, {"key", "q"}));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    XScreen::InputCount seen;
    // Adds counts until both kinds have arrived or 5 s pass; exactly one of each is expected, so
    // the preview must neither swallow nor repeat them.
    while ((seen.keys == 0 || seen.buttons == 0) && std::chrono::steady_clock::now() < deadline) {
        auto more = screen.inputReceived(host);
        seen.keys += more.keys;
        seen.buttons += more.buttons;
        sleepFor(0.02);
    }
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(seen.keys, 1);
    EXPECT_TRUE(child->isRunning());
    // A short fresh scan of the host's children confirms the guest is still mapped there after the
    // input.
    EXPECT_TRUE(waitForGuest(0.5)) << "the preview is no longer in its host";

    screen.destroyWindow(host);
    EXPECT_EQ(child->waitForExit(2), 0);
    EXPECT_EQ(child->standardError(), "");
}

// A settings dialog restarts its preview by destroying the old preview's
// window and starting the next one in the same instant; the old one still
// holds the guard then, for as long as it takes to notice.
TEST_F(PreviewTest, APreviewRestartedAtOnceAlwaysRuns) {
    // Each round makes the next host before destroying the old one and starts the new program
    // straight after, while the previous program may not yet have noticed.
    constexpr int kRestarts = 20;
    auto previous = startProgram(server, {"/p", std::to_string(host)});
    ASSERT_TRUE(waitForGuest()) << previous->standardError();
    for (int i = 0; i < kRestarts; ++i) {
        XWindow next = screen.createWindow(kHostX, kHostY, kHostWidth, kHostHeight, kHostColour);
        screen.destroyWindow(host);
        auto current = startProgram(server, {"/p", std::to_string(next)});
        // Set before waitForGuest, which searches the children of host; the previous program must
        // still exit with 0.
        host = next;
        ASSERT_TRUE(waitForGuest()) << "restart " << i << ": " << current->standardError();
        EXPECT_EQ(previous->waitForExit(5), 0) << "restart " << i;
        previous = std::move(current);
    }
    screen.destroyWindow(host);
    EXPECT_EQ(previous->waitForExit(5), 0);
}

enum class Ending { Terminate, Interrupt, HangUp };

class EndingTest : public PreviewTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, EndsWithZeroAndLeavesTheHostAsItWas) {
    // Taken before the program starts, so the final comparison shows whether ending it left the
    // host as it found it.
    auto stateBefore = screen.state(host);
    auto child = startProgram(server, {"/p", std::to_string(host)});
    ASSERT_TRUE(waitForGuest());
    // The request comes while frames are drawn: once the picture covers
    // the host.
    ASSERT_TRUE(waitUntil(kConditionTimeout, [&] {
        return countPixels(screen.capture(host), 0, 0, kHostWidth, kHostHeight, isHostColour) == 0;
    })) << "nothing drawn in the host";
    switch (GetParam()) {
    case Ending::Terminate:
        child->sendSignal(SIGTERM);
        break;
    case Ending::Interrupt:
        child->sendSignal(SIGINT);
        break;
    case Ending::HangUp:
        child->sendSignal(SIGHUP);
        break;
    }
    EXPECT_EQ(child->waitForExit(2), 0);
    EXPECT_EQ(child->standardError(), "");
    EXPECT_EQ(screen.state(host), stateBefore);
}

INSTANTIATE_TEST_SUITE_P(Ways, EndingTest,
                         ::testing::Values(Ending::Terminate, Ending::Interrupt, Ending::HangUp));

// The args and env builders take the host id at run time, since the id exists only after SetUp;
// name gives the test suffix.
struct FormCase {
    const char* name;
    std::vector<std::string> (*args)(XWindow);
    std::vector<std::string> (*env)(XWindow);
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const FormCase& form, std::ostream* out) {
    *out << form.name;
}

class CommandForms : public PreviewTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(CommandForms, AttachToTheNamedWindow) {
    const FormCase& form = GetParam();
    auto child = startProgram(server, form.args(host), form.env(host));
    ASSERT_TRUE(waitForGuest()) << child->standardError();
    child->sendSignal(SIGTERM);
    EXPECT_EQ(child->waitForExit(2), 0);
}

std::vector<std::string> noEnv(XWindow) {
    return {};
}

// Four forms: "/p" in decimal, "--root" with the host in XSCREENSAVER_WINDOW, "-window-id" in hex,
// and "--root" with "--window-id".
INSTANTIATE_TEST_SUITE_P(
    Forms, CommandForms,
    ::testing::Values(FormCase{"WindowsPreviewInDecimal",
                               [](XWindow w) {
                                   return std::vector<std::string>{"/p", std::to_string(w)};
                               },
                               noEnv},
                      FormCase{"RootWithXScreenSaverWindow",
                               [](XWindow) { return std::vector<std::string>{"--root"}; },
                               [](XWindow w) {
                                   return std::vector<std::string>{"XSCREENSAVER_WINDOW=" + hex(w)};
                               }},
                      FormCase{"WindowIdInHex",
                               [](XWindow w) {
                                   return std::vector<std::string>{"-window-id", hex(w)};
                               },
                               noEnv},
                      FormCase{"SettingsPaneForm",
                               [](XWindow w) {
                                   return std::vector<std::string>{"--root", "--window-id", hex(w)};
                               },
                               noEnv}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST_F(PreviewTest, GuardAppliesToTheWindowsPreviewButNotToXScreenSaverForms) {
    // A full screen runs first; the "/p" preview must then exit with 0 without putting any child
    // in the host, while "--window-id" attaches anyway.
    auto fullScreen = startProgram(server, {});
    ASSERT_TRUE(screen.waitForWindow(kScreensaverTitle, 20));
    auto preview = startProgram(server, {"/p", std::to_string(host)});
    EXPECT_EQ(preview->waitForExit(5), 0);
    EXPECT_TRUE(screen.children(host).empty());

    auto hack = startProgram(server, {"--window-id", hex(host)});
    EXPECT_TRUE(waitForGuest()) << hack->standardError();
    hack->sendSignal(SIGTERM);
    EXPECT_EQ(hack->waitForExit(2), 0);

    // The other way round: a preview holds the guard against a full screen.
    ASSERT_TRUE(xdotool(server, {"key", "a"}));
    ASSERT_EQ(fullScreen->waitForExit(5), 0);
    auto guardedPreview = startProgram(server, {"/p", std::to_string(host)});
    ASSERT_TRUE(waitForGuest()) << guardedPreview->standardError();
    auto second = startProgram(server, {});
    EXPECT_EQ(second->waitForExit(5), 0);
    EXPECT_EQ(screen.findWindows(kScreensaverTitle).size(), 1u);
    guardedPreview->sendSignal(SIGTERM);
    EXPECT_EQ(guardedPreview->waitForExit(2), 0);
}

struct DaemonWindowCase {
    const char* name;
    const char* value; // XSCREENSAVER_WINDOW
    friend void PrintTo(const DaemonWindowCase& c, std::ostream* out) { *out << c.name; }
};

class DaemonWindow : public PreviewTest, public ::testing::WithParamInterface<DaemonWindowCase> {};

// --root draws into the daemon's window; a value that names none is a
// mistake the daemon's log should show, and an empty one means unset.
TEST_P(DaemonWindow, ThatIsNotAWindowIsSaidOnStandardError) {
    // An empty value takes the full-screen path: its window appears and a key ends it with no
    // error output.
    std::string value = GetParam().value;
    auto child = startProgram(server, {"--root"}, {"XSCREENSAVER_WINDOW=" + value});
    if (value.empty()) {
        ASSERT_TRUE(screen.waitForWindow(kScreensaverTitle, kStartTimeout))
            << child->standardError();
        ASSERT_TRUE(xdotool(server, {"key", "a"}));
        EXPECT_EQ(child->waitForExit(2), 0);
        EXPECT_EQ(child->standardError(), "");
        return;
    }
    // For any other value the program exits with 0, names the value in one exact line and shows no
    // window.
    EXPECT_EQ(child->waitForExit(5), 0);
    EXPECT_EQ(child->standardError(),
              "pyrelume: XSCREENSAVER_WINDOW=" + value + " is not a window\n");
    EXPECT_TRUE(screen.findWindows(kScreensaverTitle).empty());
}

INSTANTIATE_TEST_SUITE_P(Values, DaemonWindow,
                         ::testing::Values(DaemonWindowCase{"EmptyMeansFullScreen", ""},
                                           DaemonWindowCase{"Garbage", "garbage"},
                                           DaemonWindowCase{"Zero", "0x0"},
                                           DaemonWindowCase{"NoSuchWindow", "12345"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses its own 640x480 server and no host window; for missing, zero, malformed, negative or
// unknown ids the program must end within 5 s with 0 and say nothing.
class BadHost : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadHost, EndsAtOnceWithZeroAndNoError) {
    XvfbServer server(640, 480);
    ASSERT_TRUE(server.running());
    auto child = startProgram(server, GetParam());
    EXPECT_EQ(child->waitForExit(5), 0);
    EXPECT_EQ(child->standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Ids, BadHost,
                         ::testing::Values(std::vector<std::string>{"/p", "0"},
                                           std::vector<std::string>{"/p", "junk"},
                                           std::vector<std::string>{"/p"},
                                           std::vector<std::string>{"/p", "123456"},
                                           std::vector<std::string>{"/p", "-5"},
                                           std::vector<std::string>{"--window-id", "0xZZ"},
                                           std::vector<std::string>{"--window-id"},
                                           std::vector<std::string>{"--window-id", "0x7fffffff"}));

} // namespace
