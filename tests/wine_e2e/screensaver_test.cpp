// The Windows build, Pyrelume.scr, as a Windows user meets it, run under
// Wine on a private Xvfb: the show, the single-instance guard, the end of a
// full screen another program pushes aside, the About window and a preview
// with nowhere to draw.
#include "platform/bitmap.h"
#include "support/picture_match.h"
#include "support/program.h"
#include "support/screen_test.h"
#include "support/sky_colours.h"
#include "support/waits.h"
#include "support/wine_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kPicturePath = PYRELUME_SOURCE_DIR "/resources/about_picture.bmp";
constexpr const char* kAboutTitle = "About";
// Another program's window: Wine's own Notepad.
constexpr const char* kOtherTitle = "Untitled - Notepad";

constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;

// Generous: Wine takes one to three seconds to bring a program's first
// window up, more on a loaded machine.
constexpr double kWindowTimeout = 30;
// Long enough for a program that leaves on its own, short of one that waits
// for a user.
constexpr double kExitTimeout = 10;

// Bursts show about 9 s after the start (the first rocket leaves at 3 s and
// bursts 2.8 to 4.4 s later, as the unit tests of the schedule prove with a
// chosen clock); this test checks the order, stars before bursts, and waits
// for each with a bound only a broken show reaches.
constexpr double kBurstTimeout = 60;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point then) {
    return std::chrono::duration<double>(Clock::now() - then).count();
}

// A spark of a burst: lit, but neither a star nor a rocket.
bool burstColoured(Pixel p) {
    return lit(p) && !starColoured(p) && !white(p);
}

bool notStarColoured(Pixel p) {
    return lit(p) && !starColoured(p);
}

int countAll(const Image& image, bool (*test)(Pixel)) {
    return countPixels(image, 0, 0, image.width, image.height, test);
}

bool sameColour(Pixel p, int red, int green, int blue) {
    return p.red == red && p.green == green && p.blue == blue;
}
bool aboutBackground(Pixel p) {
    return sameColour(p, 177, 232, 179);
}
bool titleColoured(Pixel p) {
    return sameColour(p, 0, 0, 0);
}
bool noticeColoured(Pixel p) {
    return sameColour(p, 0, 51, 255);
}

// The About window is 400 x 300 from corner to corner. With no window
// manager Wine draws its frame itself, a 3-pixel border and a 19-pixel
// caption, and the layout's coordinates start inside, in the client area.
constexpr int kAboutWidth = 400, kAboutHeight = 300;
constexpr int kClientLeft = 3, kClientTop = 22;
constexpr int kClientWidth = 394, kClientHeight = 275;
constexpr int kPictureX = 142, kPictureY = 55;
// The frame's close button, from the window's corner.
constexpr int kCloseButtonX = 386, kCloseButtonY = 11;

bool readBitmapFile(const std::string& path, BitmapPixels& out) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    return decodeBmpBytes(bytes.data(), bytes.size(), out);
}

class WindowsProgramTest : public ScreenTest {
protected:
    WindowsProgramTest() : ScreenTest(kScreenWidth, kScreenHeight) {}

    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_EQ(windowsBuildProblem(), "");
    }

    // A fresh Wine for every test, as every test has a fresh X server:
    // nothing one test leaves running, such as a desktop process tied to an
    // X server now gone, can reach the next.
    void TearDown() override { endWine(); }

    std::unique_ptr<ChildProcess> startScr(const std::vector<std::string>& args) {
        return ::startScr(server, args);
    }

    std::optional<XWindow> waitForWindow(ChildProcess& child, const std::string& title) {
        auto window = screen.waitForWindow(title, kWindowTimeout);
        EXPECT_TRUE(window) << "no \"" << title << "\" window; still running " << child.isRunning()
                            << "; stderr: " << child.standardError();
        return window;
    }

    // The viewable windows of that title that belong to the child, whose
    // process Wine names in _NET_WM_PID.
    std::vector<XWindow> windowsOf(const ChildProcess& child, const std::string& title) {
        std::vector<XWindow> owned;
        for (XWindow w : screen.findWindows(title)) {
            auto g = screen.geometry(w);
            std::vector<long> pid = screen.longProperty(w, "_NET_WM_PID");
            if (g && g->viewable && pid.size() == 1 && pid[0] == child.pid)
                owned.push_back(w);
        }
        return owned;
    }

    // Wine gives the keyboard focus to the X window of the window it
    // activates.
    bool waitForFocus(XWindow window) { return screen.waitForFocus(window, kWindowTimeout); }

    struct Ending {
        std::optional<int> status; // none while it still runs
        std::size_t mostWindows = 0;
    };

    // Waits for the child to end while watching the screen, so that a
    // window that comes and goes in between is seen too.
    Ending waitForExitWatchingWindows(ChildProcess& child) {
        Ending ending;
        auto start = Clock::now();
        while (child.isRunning() && secondsSince(start) < kExitTimeout) {
            ending.mostWindows = std::max(ending.mostWindows, shownWindows(screen).size());
            sleepFor(0.02);
        }
        ending.status = child.waitForExit(0);
        return ending;
    }

    // Starts "/c" and waits until the About window's first paint has landed
    // whole: background, title and picture in place, and two looks in a row
    // agree. Leaves the client area in `client`.
    std::unique_ptr<ChildProcess> startAbout() {
        auto child = startScr({"/c"});
        auto window = waitForWindow(*child, kAboutTitle);
        if (!window)
            return child;
        aboutWindow = *window;
        auto g = screen.geometry(aboutWindow);
        if (!g)
            return child;
        auto capture = [&] {
            return screen.captureRect(g->x + kClientLeft, g->y + kClientTop, kClientWidth,
                                      kClientHeight);
        };
        auto start = Clock::now();
        Image previous = capture();
        while (secondsSince(start) < kWindowTimeout) {
            sleepFor(0.1);
            Image shot = capture();
            bool painted = aboutBackground(shot.at(2, 2)) &&
                           countPixels(shot, 110, 20, 390, 40, titleColoured) > 0 &&
                           !aboutBackground(shot.at(kPictureX + 55, kPictureY + 41));
            if (painted && shot.rgb == previous.rgb) {
                client = shot;
                return child;
            }
            previous = shot;
        }
        ADD_FAILURE() << "the About window was never painted whole";
        return child;
    }

    XWindow aboutWindow = 0;
    Image client;
};

TEST_F(WindowsProgramTest, ScreensaverModeShowsStarsThenBurstsAndEndsOnAKey) {
    auto child = startScr({"/s"});
    auto window = waitForWindow(*child, kScreensaverTitle);
    ASSERT_TRUE(window);
    auto g = screen.geometry(*window);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->x, 0);
    EXPECT_EQ(g->y, 0);
    EXPECT_EQ(g->width, kScreenWidth);
    EXPECT_EQ(g->height, kScreenHeight);

    // The first picture with anything in it: stars, and nothing else yet.
    Image sky;
    waitUntil(kConditionTimeout, [&] {
        sky = screen.capture(*window);
        return countAll(sky, lit) > 0;
    });
    ASSERT_EQ(sky.width, kScreenWidth);
    EXPECT_GT(countAll(sky, lit), 20) << "no stars";
    EXPECT_EQ(countAll(sky, notStarColoured), 0) << "something besides stars in the first picture";

    // Then bursts: many pixels in colours that neither stars nor rockets have.
    constexpr int kBurstPixels = 200;
    Image best;
    int most = 0;
    waitUntil(kBurstTimeout, [&] {
        Image image = screen.capture(*window);
        if (int n = countAll(image, burstColoured); n > most) {
            most = n;
            best = image;
        }
        return most >= kBurstPixels;
    });
    EXPECT_GE(most, kBurstPixels) << "no bursts";
    if (best.width > 0)
        best.savePng("windows_burst.png");

    ASSERT_TRUE(xdotool(server, {"key", "a"}));
    EXPECT_EQ(child->waitForExit(kExitTimeout), 0);
}

TEST_F(WindowsProgramTest, ASecondStartWithoutASwitchLeavesAtOnceAndTheFirstRunsOn) {
    auto first = startScr({});
    ASSERT_TRUE(waitForWindow(*first, kScreensaverTitle));

    auto second = startScr({});
    Ending ending = waitForExitWatchingWindows(*second);
    EXPECT_EQ(ending.status, 0);
    // The one window on the screen is the first's.
    EXPECT_EQ(ending.mostWindows, 1u) << "the second opened a window of its own";

    EXPECT_EQ(windowsOf(*first, kScreensaverTitle).size(), 1u);
    ASSERT_TRUE(xdotool(server, {"key", "a"}));
    EXPECT_EQ(first->waitForExit(kExitTimeout), 0);
}

// "/s" does not ask the guard, so it starts beside a guarded full screen.
// Its window then takes the activation, and the first, pushed aside, ends
// as any full screen does that another window covers.
TEST_F(WindowsProgramTest, ScreensaverModeStartsWhileAGuardedInstanceRunsAndPushesItAside) {
    auto guarded = startScr({});
    ASSERT_TRUE(waitForWindow(*guarded, kScreensaverTitle));

    auto unguarded = startScr({"/s"});
    auto start = Clock::now();
    while (windowsOf(*unguarded, kScreensaverTitle).empty() &&
           secondsSince(start) < kWindowTimeout) {
        sleepFor(0.05);
    }
    std::vector<XWindow> unguardedWindows = windowsOf(*unguarded, kScreensaverTitle);
    ASSERT_EQ(unguardedWindows.size(), 1u) << "stderr: " << unguarded->standardError();
    EXPECT_EQ(guarded->waitForExit(kExitTimeout), 0) << "the first ran on behind the second";

    // The second runs on, has the keyboard, and ends on a key.
    EXPECT_TRUE(unguarded->isRunning());
    EXPECT_TRUE(waitForFocus(unguardedWindows[0]));
    ASSERT_TRUE(xdotool(server, {"key", "a"}));
    EXPECT_EQ(unguarded->waitForExit(kExitTimeout), 0);
}

// How another program takes the activation from a full screen that has it.
enum class Theft {
    NewWindow,    // its window comes up over the full screen
    KeyboardGiven // its window, already up, is given the keyboard
};

struct TheftCase {
    const char* name;
    Theft how;
    friend void PrintTo(const TheftCase& c, std::ostream* out) { *out << c.name; }
};

class ActivationTaken : public WindowsProgramTest,
                        public ::testing::WithParamInterface<TheftCase> {};

// A full screen pushed aside by a notification, a prompt or a program that
// comes to the front would run on unseen: it ends with status 0 instead.
TEST_P(ActivationTaken, EndsTheFullScreenWithZero) {
    std::unique_ptr<ChildProcess> other;
    std::optional<XWindow> otherWindow;
    auto startOther = [&] {
        other = startWineProgram(server, "notepad", {});
        otherWindow = waitForWindow(*other, kOtherTitle);
    };
    if (GetParam().how == Theft::KeyboardGiven) {
        startOther();
        ASSERT_TRUE(otherWindow);
    }
    auto child = startScr({"/s"});
    auto window = waitForWindow(*child, kScreensaverTitle);
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitForFocus(*window)) << "the full screen never had the activation";

    if (GetParam().how == Theft::NewWindow) {
        startOther();
        ASSERT_TRUE(otherWindow);
    } else {
        ASSERT_TRUE(xdotool(server, {"windowfocus", std::to_string(*otherWindow)}));
    }
    EXPECT_EQ(child->waitForExit(kExitTimeout), 0) << "the full screen ran on behind";
    EXPECT_TRUE(other->isRunning());
}

INSTANTIATE_TEST_SUITE_P(Ways, ActivationTaken,
                         ::testing::Values(TheftCase{"AnotherProgramsNewWindow", Theft::NewWindow},
                                           TheftCase{"TheKeyboardGivenToAnotherProgram",
                                                     Theft::KeyboardGiven}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowsProgramTest, ConfigureShowsTheAboutWindowCentredWithItsPictureAndTexts) {
    auto child = startAbout();
    ASSERT_EQ(client.width, kClientWidth);
    auto g = screen.geometry(aboutWindow);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->x, (kScreenWidth - kAboutWidth) / 2);
    EXPECT_EQ(g->y, (kScreenHeight - kAboutHeight) / 2);
    EXPECT_EQ(g->width, kAboutWidth);
    EXPECT_EQ(g->height, kAboutHeight);

    for (auto [x, y] : {std::pair{2, 2},
                        {kClientWidth - 3, 2},
                        {2, kClientHeight - 3},
                        {kClientWidth - 3, kClientHeight - 3},
                        {60, 100},
                        {kPictureX - 1, kPictureY},
                        {252, 100},
                        {200, 140}}) {
        EXPECT_TRUE(aboutBackground(client.at(x, y))) << x << "," << y;
    }

    // The picture from the program's resources, pixel for pixel, in its own
    // size.
    BitmapPixels picture;
    ASSERT_TRUE(readBitmapFile(kPicturePath, picture));
    ASSERT_EQ(picture.width, 110);
    ASSERT_EQ(picture.height, 83);
    EXPECT_EQ(differingPixels(client, kPictureX, kPictureY, picture), 0);

    // Each text in its colour inside its own rectangle, and that colour
    // nowhere else above the picture, or above the notice.
    int title = countPixels(client, 110, 20, 390, 40, titleColoured);
    EXPECT_GT(title, 300);
    EXPECT_EQ(countPixels(client, 0, 0, kClientWidth, kPictureY, titleColoured), title);
    EXPECT_GT(countPixels(client, 20, 150, kClientWidth, 230, noticeColoured), 1000);
    EXPECT_EQ(countPixels(client, 0, 0, kClientWidth, 150, noticeColoured), 0);
}

// How a user closes the About window.
enum class Closing { AltF4, CloseButton, CloseRequest };

struct ClosingCase {
    const char* name;
    Closing how;
};

void PrintTo(const ClosingCase& c, std::ostream* out) {
    *out << c.name;
}

class AboutClosing : public WindowsProgramTest,
                     public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(AboutClosing, EndsTheProgramWithZero) {
    auto child = startAbout();
    ASSERT_NE(aboutWindow, 0u);
    auto g = screen.geometry(aboutWindow);
    ASSERT_TRUE(g);
    switch (GetParam().how) {
    case Closing::AltF4:
        ASSERT_TRUE(xdotool(server, {"key", "alt+F4"}));
        break;
    case Closing::CloseButton:
        ASSERT_TRUE(xdotool(server, {"mousemove", std::to_string(g->x + kCloseButtonX),
                                     std::to_string(g->y + kCloseButtonY), "click", "1"}));
        break;
    case Closing::CloseRequest:
        screen.requestClose(aboutWindow);
        break;
    }
    EXPECT_EQ(child->waitForExit(kExitTimeout), 0);
    EXPECT_TRUE(shownWindows(screen).empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutClosing,
                         ::testing::Values(ClosingCase{"AltF4", Closing::AltF4},
                                           ClosingCase{"CloseButton", Closing::CloseButton},
                                           ClosingCase{"CloseRequest", Closing::CloseRequest}),
                         [](const ::testing::TestParamInfo<ClosingCase>& info) {
                             return std::string(info.param.name);
                         });

// Command lines on which the program has nothing to show.
class QuietCommandLines : public WindowsProgramTest,
                          public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(QuietCommandLines, EndWithZeroAndShowNoWindow) {
    auto child = startScr(GetParam());
    Ending ending = waitForExitWatchingWindows(*child);
    EXPECT_EQ(ending.status, 0);
    EXPECT_EQ(ending.mostWindows, 0u);
}

// A preview for a window that does not exist, as a host would pass it and
// in the "/p:N" form.
INSTANTIATE_TEST_SUITE_P(PreviewOfNoWindow, QuietCommandLines,
                         ::testing::Values(std::vector<std::string>{"/p", "12345"},
                                           std::vector<std::string>{"/p:12345"}),
                         [](const ::testing::TestParamInfo<std::vector<std::string>>& info) {
                             return std::string(info.index == 0 ? "SpaceAndNumber"
                                                                : "ColonAndNumber");
                         });

} // namespace
