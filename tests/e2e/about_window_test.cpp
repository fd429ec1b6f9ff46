// The About window ("/c") as a user meets it: where it opens, what it shows,
// what its button does and how it ends.
#include "about/about_window.h"
#include "platform/bitmap.h"
#include "resource_ids.h"
#include "support/picture_match.h"
#include "support/program.h"
#include "support/screen_test.h"
#include "support/waits.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The virtual screen the fixture starts has this size; kLeft and kTop below are worked out from
// it, so all four must change together.
constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;
// (1366 - 400) / 2 and (768 - 300) / 2.
constexpr int kLeft = 483;
constexpr int kTop = 234;
// Windows are found by this exact title, so another window with it would break the one-window
// check in the switches test.
constexpr const char* kTitle = "About";
// The fake opener must receive exactly this string as its only argument; tests compare it after
// the argument count the script logs.
constexpr const char* kPageUrl = "https://pyrelume.example/?utm_source=About";

// Window-relative points.
constexpr int kButtonCentreX = 200, kButtonCentreY = 226;
// Points on the title, notice and picture, where a click must open nothing.
constexpr int kTitleX = 200, kTitleY = 30;
constexpr int kNoticeX = 100, kNoticeY = 170;
constexpr int kPictureX = 160, kPictureY = 80;

// An exact match on the background colour with no tolerance, so any blended or scaled paint fails
// it; the layout checks rely on this to tell drawn areas from bare ones.
bool isBackground(Pixel p) {
    return p.red == 177 && p.green == 232 && p.blue == 179;
}

// A stand-in for xdg-open, first on the program's PATH, that writes down how
// it was called instead of starting a browser.
class FakeOpener {
public:
    FakeOpener() {
        // mkdtemp replaces the six X's in place, so the array must be writable; on failure dir
        // stays empty and SetUp's assertion stops the test.
        char pattern[] = "/tmp/pyrelume-opener-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        dir = pattern;
        log = dir + "/calls";
        std::string script = dir + "/xdg-open";
        std::ofstream out(script);
        // The script appends one line per call: the argument count, a space, then the first
        // argument, e.g. 1 followed by the page for a single-argument call; the log path is
        // single-quoted so the shell takes it as one word.
        out << "#!/bin/sh\nprintf '%s %s\\n' \"$#\" \"$1\" >> '" << log << "'\n";
        out.close();
        // The script must be executable to be run in place of the real opener.
        chmod(script.c_str(), 0755);
    }
    // Removes the log, then the script, then the directory; rmdir only succeeds once both files
    // are gone, and each removal just fails when its file was never made.
    ~FakeOpener() {
        std::remove(log.c_str());
        std::remove((dir + "/xdg-open").c_str());
        rmdir(dir.c_str());
    }

    // Puts the fake directory ahead of the inherited PATH so its xdg-open is found first; an unset
    // PATH falls back to the usual binary directories.
    std::string pathVariable() const {
        const char* path = std::getenv("PATH");
        return "PATH=" + dir + ":" + (path ? path : "/usr/bin:/bin");
    }

    // Rereads the log from disk on each call, so it sees lines appended since; a missing log reads
    // as no calls.
    std::vector<std::string> calls() const {
        std::ifstream in(log);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Waits until the opener has been called `count` times.
    std::vector<std::string> waitForCalls(std::size_t count, double timeoutSeconds) const {
        // Polls every 20 ms until at least count lines exist or the deadline passes, then returns
        // whatever is there, so callers must check the size themselves.
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        while (calls().size() < count && std::chrono::steady_clock::now() < deadline) {
            sleepFor(0.02);
        }
        return calls();
    }

    // dir is empty when the temporary directory could not be made; log is the file the script
    // appends to.
    std::string dir, log;
};

class AboutWindowTest : public ScreenTest {
protected:
    AboutWindowTest() : ScreenTest(kScreenWidth, kScreenHeight) {}

    void SetUp() override {
        ScreenTest::SetUp();
        // Without the fake directory the real opener could run on a click, so the test stops here.
        ASSERT_FALSE(opener.dir.empty());
    }

    std::unique_ptr<ChildProcess> startAbout(const std::vector<std::string>& args = {"/c"}) {
        // The child gets the fake opener's PATH, so button clicks land in the log rather than in a
        // browser.
        auto child = startProgram(server, args, {opener.pathVariable()});
        auto window = screen.waitForWindow(kTitle, kStartTimeout);
        EXPECT_TRUE(window) << "no About window; stderr: " << child->standardError();
        if (window) {
            // Later captures, clicks and the close request all go to this window.
            aboutWindow = *window;
            EXPECT_TRUE(waitForFirstPaint());
        }
        return child;
    }

    // True once the window shows its background, its title and its button,
    // and two looks in a row agree: the first paint has landed whole.
    bool waitForFirstPaint() {
        auto black = [](Pixel p) { return p.red == 0 && p.green == 0 && p.blue == 0; };
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        Image previous;
        while (std::chrono::steady_clock::now() < deadline) {
            Image shot = screen.capture(aboutWindow);
            // Painted means 400 by 300, background in the corner, more than 150 black pixels in
            // the title band and the button's top edge drawn at (200, 212).
            bool painted = shot.width == 400 && shot.height == 300 && isBackground(shot.at(2, 2)) &&
                           countPixels(shot, 110, 20, 390, 40, black) > 150 &&
                           !isBackground(shot.at(kButtonCentreX, 212));
            // previous starts empty, so the first painted shot never matches and at least two
            // captures are needed before this returns true.
            if (painted && shot.rgb == previous.rgb)
                return true;
            previous = shot;
            sleepFor(0.05);
        }
        return false;
    }

    // Presses and releases the left button at a point of the window.
    bool clickAt(int x, int y) {
        // Window points become screen points by adding the centred origin, e.g. the button centre
        // (200, 226) is clicked at (683, 460).
        return xdotool(server, {"mousemove", std::to_string(kLeft + x), std::to_string(kTop + y),
                                "click", "1"});
    }

    void closeAndExpectCleanEnd(ChildProcess& child) {
        // A clean end is exit status 0 and nothing on standard error after the close request.
        screen.requestClose(aboutWindow);
        EXPECT_EQ(child.waitForExit(5.0), 0);
        EXPECT_EQ(child.standardError(), "");
    }

    FakeOpener opener;
    XWindow aboutWindow = 0;
};

class AboutSwitches : public AboutWindowTest,
                      public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(AboutSwitches, OpenOneFixedWindowCentredOnTheScreen) {
    auto child = startAbout(GetParam());
    // One window with the title and one viewable top-level in all: the switch must open no second
    // or extra window.
    ASSERT_EQ(screen.findWindows(kTitle).size(), 1u);
    EXPECT_EQ(screen.viewableTopLevels().size(), 1u);
    auto g = screen.geometry(aboutWindow);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->x, kLeft);
    EXPECT_EQ(g->y, kTop);
    EXPECT_EQ(g->width, 400);
    EXPECT_EQ(g->height, 300);

    // What a window manager reads: no resizing (minimum = maximum) and, in
    // the Motif hints, only moving and closing allowed.
    auto limits = screen.sizeLimits(aboutWindow);
    ASSERT_TRUE(limits);
    EXPECT_EQ(limits->minWidth, 400);
    EXPECT_EQ(limits->maxWidth, 400);
    EXPECT_EQ(limits->minHeight, 300);
    EXPECT_EQ(limits->maxHeight, 300);
    std::vector<long> motif = screen.longProperty(aboutWindow, "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 3u);
    constexpr long kResize = 2, kMinimize = 8, kMaximize = 16;
    // motif[1] is the functions field; none of the resize, minimize or maximize bits may be set
    // there.
    EXPECT_EQ(motif[1] & (kResize | kMinimize | kMaximize), 0);
    std::vector<std::string> allowed;
    for (long atom : screen.longProperty(aboutWindow, "_NET_WM_ALLOWED_ACTIONS")) {
        allowed.push_back(screen.atomName(atom));
    }
    // The allowed actions must be exactly these two, in this order.
    EXPECT_EQ(allowed, (std::vector<std::string>{"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_CLOSE"}));

    // A small icon for the title bar: width, height, then one ARGB value each.
    std::vector<long> icon = screen.longProperty(aboutWindow, "_NET_WM_ICON");
    ASSERT_GE(icon.size(), 2u);
    // A single icon of width w and height h fills 2 + w * h values, e.g. 258 for a 16 by 16 icon.
    EXPECT_EQ(icon.size(), static_cast<std::size_t>(2 + icon[0] * icon[1]));

    closeAndExpectCleanEnd(*child);
}

// The number after the switch is read but does not matter here.
std::string commandLineName(const ::testing::TestParamInfo<std::vector<std::string>>& info) {
    // Indexed by the parameter's position, so the names must stay in the order of the values in
    // the instantiation below.
    const char* names[] = {"Alone", "WithColonAndNumber", "WithSpaceAndNumber"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(CommandLines, AboutSwitches,
                         ::testing::Values(std::vector<std::string>{"/c"},
                                           std::vector<std::string>{"/c:5678"},
                                           std::vector<std::string>{"/c", "5678"}),
                         commandLineName);

TEST_F(AboutWindowTest, ShowsTitlePictureNoticeAndButtonInPlace) {
    auto child = startAbout();
    Image shot = screen.capture(aboutWindow);
    ASSERT_EQ(shot.width, 400);
    ASSERT_EQ(shot.height, 300);

    // Points that must show bare background: the four corners and spots just outside the picture's
    // left, right and lower edges.
    for (auto [x, y] : {std::pair{2, 2},
                        {397, 2},
                        {2, 297},
                        {397, 297},
                        {60, 100},
                        {141, 55},
                        {252, 100},
                        {200, 138}}) {
        EXPECT_TRUE(isBackground(shot.at(x, y))) << x << "," << y;
    }

    // The title: solid black strokes, and the underline as one long black run.
    auto black = [](Pixel p) { return p.red == 0 && p.green == 0 && p.blue == 0; };
    EXPECT_GT(countPixels(shot, 110, 20, 390, 40, black), 150);
    // Scans each row of the title band for its longest unbroken black run; over 150 pixels means a
    // drawn line, not just letters.
    int longestRun = 0;
    for (int y = 20; y < 40; ++y) {
        int run = 0;
        for (int x = 110; x < 390; ++x) {
            run = black(shot.at(x, y)) ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    EXPECT_GT(longestRun, 150);
    EXPECT_EQ(countPixels(shot, 0, 0, 110, 50, black), 0) << "the title starts at x = 110";

    // The notice, in its blue, between the picture and the button.
    auto blue = [](Pixel p) { return p.red == 0 && p.green == 51 && p.blue == 255; };
    EXPECT_GT(countPixels(shot, 20, 150, 400, 210, blue), 100);
    // No blue above y = 150 keeps the notice below the picture.
    EXPECT_EQ(countPixels(shot, 0, 0, 400, 150, blue), 0);

    // The picture, pixel for pixel, at (142, 55) in its own size.
    BitmapPixels picture;
    ASSERT_TRUE(decodeBitmap(RES_ABOUT_PICTURE, picture));
    ASSERT_EQ(picture.width, 110);
    ASSERT_EQ(picture.height, 83);
    // Zero differing pixels against the decoded bitmap placed at (142, 55) means it is drawn at
    // its own size, unchanged.
    EXPECT_EQ(differingPixels(shot, 142, 55, picture), 0);
    auto dark = [](Pixel p) { return std::max({p.red, p.green, p.blue}) < 40; };
    // More than 70% of the picture area must be dark: with 110 * 83 = 9130 pixels, more than 6391
    // of them.
    EXPECT_GT(countPixels(shot, 142, 55, 252, 138, dark), 110 * 83 * 7 / 10);

    // The button's outline at its corners and its label inside.
    EXPECT_TRUE(black(shot.at(150, 210)));
    EXPECT_TRUE(black(shot.at(249, 241)));
    EXPECT_TRUE(isBackground(shot.at(149, 209)));
    EXPECT_TRUE(isBackground(shot.at(250, 242)));
    EXPECT_GT(countPixels(shot, 160, 215, 240, 237, black), 30);

    closeAndExpectCleanEnd(*child);
}

TEST_F(AboutWindowTest, ButtonSinksWhileHeldAndEachClickOpensTheMakersPage) {
    auto child = startAbout();
    // The button area as drawn before any press, 100 by 32 from its top-left corner, kept to
    // compare against later.
    Image raised = screen.captureRect(kLeft + 150, kTop + 210, 100, 32);
    ASSERT_TRUE(xdotool(server, {"mousemove", std::to_string(kLeft + kButtonCentreX),
                                 std::to_string(kTop + kButtonCentreY), "mousedown", "1"}));
    // Polled rather than slept for: on a loaded machine a repaint can lag.
    auto buttonLooks = [&](auto test) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            if (test(screen.captureRect(kLeft + 150, kTop + 210, 100, 32).rgb))
                return true;
            sleepFor(0.05);
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    };
    EXPECT_TRUE(buttonLooks([&](const auto& rgb) { return rgb != raised.rgb; }))
        << "no visible pressed state";
    // Checked while the button is still held: a call now would mean the press opened the page, not
    // the release.
    EXPECT_TRUE(opener.calls().empty()) << "opened on press, not on release";
    ASSERT_TRUE(xdotool(server, {"mouseup", "1"}));

    std::vector<std::string> calls = opener.waitForCalls(1, 5.0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::string("1 ") + kPageUrl) << "one argument, the page";
    EXPECT_TRUE(buttonLooks([&](const auto& rgb) { return rgb == raised.rgb; }))
        << "raised again after the click";

    ASSERT_TRUE(clickAt(kButtonCentreX, kButtonCentreY));
    calls = opener.waitForCalls(2, 5.0);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], std::string("1 ") + kPageUrl);

    // The process must stay alive for 0.3 s after two clicks, and the window must still be
    // viewable.
    EXPECT_TRUE(holdsThroughout(0.3, [&] { return child->isRunning(); }))
        << "a click on the button ended the window";
    auto g = screen.geometry(aboutWindow);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->viewable);
    closeAndExpectCleanEnd(*child);
}

TEST_F(AboutWindowTest, OnlyAFullClickOnTheButtonOpensThePage) {
    auto child = startAbout();
    // Clicks on the title, notice and picture, none of them on the button.
    ASSERT_TRUE(clickAt(kTitleX, kTitleY));
    ASSERT_TRUE(clickAt(kNoticeX, kNoticeY));
    ASSERT_TRUE(clickAt(kPictureX, kPictureY));
    // Pressed on the button, released off it: abandoned.
    ASSERT_TRUE(
        xdotool(server, {"mousemove", std::to_string(kLeft + kButtonCentreX),
                         std::to_string(kTop + kButtonCentreY), "mousedown", "1", "mousemove",
                         std::to_string(kLeft + 320), std::to_string(kTop + 270), "mouseup", "1"}));
    // The right button is not a click either.
    ASSERT_TRUE(xdotool(server, {"mousemove", std::to_string(kLeft + kButtonCentreX),
                                 std::to_string(kTop + kButtonCentreY), "click", "3"}));
    // A full second of no calls, so a late open from any of those clicks would still be caught.
    EXPECT_TRUE(holdsThroughout(1.0, [&] { return opener.calls().empty(); }))
        << "opened by a click that was not one";
    EXPECT_TRUE(child->isRunning());

    ASSERT_TRUE(clickAt(kButtonCentreX, kButtonCentreY));
    EXPECT_EQ(opener.waitForCalls(1, 5.0).size(), 1u);
    closeAndExpectCleanEnd(*child);
}

TEST_F(AboutWindowTest, StartsWhileAGuardedScreensaverRuns) {
    // With no arguments the program runs as the guarded screensaver; the About window must still
    // start beside it.
    auto guarded = startProgram(server, {});
    ASSERT_TRUE(screen.waitForWindow(kScreensaverTitle, kStartTimeout)) << guarded->standardError();
    auto child = startAbout();
    EXPECT_TRUE(guarded->isRunning());
    closeAndExpectCleanEnd(*child);
    // The screensaver still ends on a key and exits with 0 after the About window has come and
    // gone.
    ASSERT_TRUE(xdotool(server, {"key", "a"}));
    EXPECT_EQ(guarded->waitForExit(5.0), 0);
}

TEST_F(AboutWindowTest, EndsWithZeroWhenAnotherClientDestroysTheWindow) {
    auto child = startAbout();
    // Destroyed from the test's own connection rather than closed; the program must still end with
    // 0 and print nothing.
    screen.destroyWindow(aboutWindow);
    EXPECT_EQ(child->waitForExit(5.0), 0);
    EXPECT_EQ(child->standardError(), "");
}

TEST_F(AboutWindowTest, EndsWithZeroWhenTheServerGoesAway) {
    auto child = startAbout();
    // The test's own connection dies with the server: let it go unclosed,
    // since closing a dead connection would end this test process.
    screen.display = nullptr;
    // Ending the X server cuts the About process off from its display; it must still exit with 0.
    kill(server.pid, SIGTERM);
    EXPECT_EQ(child->waitForExit(10.0), 0);
}

class AboutWithoutDisplay : public ::testing::TestWithParam<const char*> {};

TEST_P(AboutWithoutDisplay, SaysSoAndEndsWithZero) {
    std::string display = GetParam();
    // An empty parameter passes the bare name, the case the instantiation below calls Unset; the
    // other value names a display with no server behind it.
    std::vector<std::string> env{display.empty() ? "DISPLAY" : "DISPLAY=" + display};
    ChildProcess child(kProgramPath, {"/c"}, env);
    EXPECT_EQ(child.waitForExit(10.0), 0);
    std::string err = child.standardError();
    // The message must appear on standard error while the exit status stays 0.
    EXPECT_NE(err.find("cannot open the X display"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Unreachable, AboutWithoutDisplay, ::testing::Values("", ":987"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Names follow the parameter's position: the first value is the empty
                             // one.
                             return std::string(info.index == 0 ? "Unset" : "NoSuchServer");
                         });

} // namespace
