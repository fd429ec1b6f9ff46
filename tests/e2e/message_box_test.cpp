// The message box as a user meets it: a dialog titled with its caption,
// showing its text, dismissed from the keyboard, the button or the window
// manager, and still readable when the text is a long compiler log.
#include "support/program.h"
#include "support/screen_test.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr const char* kDemoPath = PYRELUME_MESSAGE_BOX_DEMO;

bool isText(Pixel p) {
    return p.red < 60 && p.green < 60 && p.blue < 60;
}

// Distinct rows of the window's text column that hold text pixels, grouped
// into lines separated by empty rows.
int countTextLines(const Image& shot, int x0, int x1, int y1) {
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < y1; ++y) {
        bool any = countPixels(shot, x0, y, x1, y + 1, isText) > 0;
        if (any && !inLine)
            ++lines;
        inLine = any;
    }
    return lines;
}

class MessageBoxTest : public ScreenTest {
protected:
    MessageBoxTest() : ScreenTest(kScreenWidth, kScreenHeight) {}

    std::unique_ptr<ChildProcess> show(const std::string& caption, const std::string& text) {
        auto child =
            std::make_unique<ChildProcess>(kDemoPath, std::vector<std::string>{caption, text},
                                           std::vector<std::string>{"DISPLAY=" + server.display});
        auto w = screen.waitForWindow(caption, 10);
        EXPECT_TRUE(w) << "no dialog; stderr: " << child->standardError();
        if (w)
            dialog = *w;
        return child;
    }

    void clickOk() {
        auto g = screen.geometry(dialog);
        ASSERT_TRUE(g);
        // The OK button sits centred at the bottom.
        int x = g->x + g->width / 2;
        int y = g->y + g->height - 20 - 14;
        ASSERT_TRUE(
            xdotool(server, {"mousemove", std::to_string(x), std::to_string(y), "click", "1"}));
    }

    // The dialog as drawn: a window can be on screen a moment before its
    // text is, so this waits for text and for two looks in a row to agree.
    Image captureOnceDrawn() {
        Image previous;
        for (int look = 0; look < 60; ++look) {
            Image shot = screen.capture(dialog);
            bool drawn = countPixels(shot, 72, 0, shot.width, shot.height - 60, isText) > 0;
            if (drawn && shot.rgb == previous.rgb)
                return shot;
            previous = shot;
            sleepFor(0.05);
        }
        return previous;
    }

    XWindow dialog = 0;
};

TEST_F(MessageBoxTest, ShowsCaptionAndTextAndReturnDismissesIt) {
    auto child = show("Debug", "Failed to load mesh");
    EXPECT_EQ(screen.findWindows("Debug").size(), 1u);
    auto g = screen.geometry(dialog);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->x, (kScreenWidth - g->width) / 2);
    EXPECT_EQ(g->y, (kScreenHeight - g->height) / 2);
    Image shot = captureOnceDrawn();
    EXPECT_EQ(countTextLines(shot, 72, shot.width, shot.height - 60), 1);
    EXPECT_GT(countPixels(shot, 72, 0, shot.width, shot.height - 60, isText), 50);

    ASSERT_TRUE(xdotool(server, {"key", "Return"}));
    EXPECT_EQ(child->waitForExit(5.0), 0);
    EXPECT_EQ(child->standardOutput(), "dismissed\n");
    EXPECT_EQ(child->standardError(), "Debug: Failed to load mesh\n");
}

enum class Dismissal { Escape, Space, Button, CloseRequest };

class MessageBoxDismissal : public MessageBoxTest,
                            public ::testing::WithParamInterface<Dismissal> {};

TEST_P(MessageBoxDismissal, EndsTheDialog) {
    auto child = show("Error", "The GLFW library is not initialized");
    switch (GetParam()) {
    case Dismissal::Escape:
        ASSERT_TRUE(xdotool(server, {"key", "Escape"}));
        break;
    case Dismissal::Space:
        ASSERT_TRUE(xdotool(server, {"key", "space"}));
        break;
    case Dismissal::Button:
        clickOk();
        break;
    case Dismissal::CloseRequest:
        screen.requestClose(dialog);
        break;
    }
    EXPECT_EQ(child->waitForExit(5.0), 0);
    EXPECT_EQ(child->standardOutput(), "dismissed\n");
}

std::string dismissalName(const ::testing::TestParamInfo<Dismissal>& info) {
    const char* names[] = {"Escape", "Space", "Button", "CloseRequest"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, MessageBoxDismissal,
                         ::testing::Values(Dismissal::Escape, Dismissal::Space, Dismissal::Button,
                                           Dismissal::CloseRequest),
                         dismissalName);

TEST_F(MessageBoxTest, AnyOtherKeyOrAClickBesideTheButtonLeavesItOpen) {
    auto child = show("Debug", "Failed to open window");
    auto g = screen.geometry(dialog);
    ASSERT_TRUE(g);
    ASSERT_TRUE(xdotool(server, {"key", "a", "mousemove", std::to_string(g->x + 5),
                                 std::to_string(g->y + 5), "click", "1"}));
    EXPECT_FALSE(child->waitForExit(0.5));
    ASSERT_TRUE(xdotool(server, {"key", "Return"}));
    EXPECT_EQ(child->waitForExit(5.0), 0);
}

// A shader compiler's log: many lines, some longer than any dialog, one a
// path with no space to break at.
std::string longShaderLog() {
    std::string log;
    for (int i = 1; i <= 80; ++i) {
        log += "0:" + std::to_string(i) +
               "(12): error: syntax error, unexpected IDENTIFIER, expecting ',' or ';' near "
               "'position_tangent' in the vertex program\n";
    }
    log.insert(0, "/usr/share/pyrelume/" + std::string(200, 'x') + "/particle.vert:\n");
    return log;
}

TEST_F(MessageBoxTest, LongLogWrapsStaysOnScreenAndCanBeDismissed) {
    auto child = show("Vertex shader compilation error", longShaderLog());
    auto g = screen.geometry(dialog);
    ASSERT_TRUE(g);
    EXPECT_GE(g->x, 0);
    EXPECT_GE(g->y, 0);
    EXPECT_LE(g->x + g->width, kScreenWidth);
    EXPECT_LE(g->y + g->height, kScreenHeight);
    EXPECT_LE(g->width, 640) << "lines wrap rather than widen the dialog";

    // Many separate lines of text, and none of them runs past the right edge.
    Image shot = captureOnceDrawn();
    EXPECT_GT(countTextLines(shot, 72, shot.width, shot.height - 60), 20);
    EXPECT_EQ(countPixels(shot, shot.width - 10, 0, shot.width, shot.height - 60, isText), 0);

    // The button is on screen: clicking it dismisses the dialog.
    clickOk();
    EXPECT_EQ(child->waitForExit(5.0), 0);
    EXPECT_EQ(child->standardOutput(), "dismissed\n");
}

} // namespace
