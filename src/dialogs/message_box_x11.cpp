// The message box: a small modal dialog on its own X connection, so that it
// works whatever state the program's GLFW window is in.
#include "dialogs/message_box.h"
#include "dialogs/toolkit_x11.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kMargin = 20;
constexpr int kIconSize = 32;
// Text wraps at this width, or narrower on a small screen, but never narrower than kMinTextWidth.
constexpr int kMaxTextWidth = 520;
constexpr int kMinTextWidth = 120;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
// Room left for a window manager's title bar and borders.
constexpr int kFrameAllowance = 48;
constexpr Rgb kBackground{240, 240, 240};
constexpr Rgb kTextColour{0, 0, 0};

// One dialog's state: showDialog fills display, icon and font, layout fills lines, sizes and
// button, then window and draw follow; showDialog releases all but the display.
struct MessageDialog {
    Display* display = nullptr;
    Window window = 0;
    XftFont* font = nullptr;
    XftDraw* draw = nullptr;
    std::vector<std::string> lines;
    MessageIcon icon = MessageIcon::Information;
    PushButton button;
    int width = 0, height = 0;
    int textWidth = 0, textHeight = 0;
};

int lineHeight(const MessageDialog& d) {
    return d.font->ascent + d.font->descent;
}

// A text too long for the screen (a long compiler log) keeps its first
// lines and says that it goes on, so the dialog and its button stay on
// screen.
void fitLinesToHeight(MessageDialog& d, int maxHeight) {
    // With 17-pixel lines and 300 pixels of room, 17 lines fit; at least one line is kept even
    // when the room is smaller than a line.
    std::size_t fit = static_cast<std::size_t>(std::max(1, maxHeight / lineHeight(d)));
    if (d.lines.size() <= fit)
        return;
    d.lines.resize(fit);
    // The last kept line gives way to the marker, so 17 fitting lines show 16 lines of text.
    d.lines.back() = "...";
}

// Wraps the text for the monitor, measures the widest line, sizes the window from text and icon,
// and centres the button above the bottom margin.
void layout(MessageDialog& d, const char* text, int screenWidth, int screenHeight) {
    // Left margin, icon, gap and right margin: 20 * 3 + 32 = 92 pixels; aroundText is likewise 60
    // + 28 = 88.
    int besideText = kMargin * 3 + kIconSize;
    int aroundText = kMargin * 3 + kButtonHeight;
    // On a 1920-pixel monitor 1828 clamps down to 520; on a 200-pixel one 108 is raised to 120.
    int maxWidth = std::clamp(screenWidth - besideText, kMinTextWidth, kMaxTextWidth);
    d.lines = wrapText(d.display, d.font, text, maxWidth);
    fitLinesToHeight(d, screenHeight - aroundText - kFrameAllowance);
    d.textWidth = 0;
    for (const std::string& line : d.lines) {
        d.textWidth = std::max(d.textWidth, textWidth(d.display, d.font, line));
    }
    d.textHeight = lineHeight(d) * static_cast<int>(d.lines.size());
    // At least 260 wide, so even a one-word message leaves room around the 88-pixel button.
    d.width = std::max(besideText + d.textWidth, 260);
    // Text shorter than the icon still gets the icon's 32 pixels of height.
    d.height = aroundText + std::max(kIconSize, d.textHeight);
    d.button = {};
    d.button.x = (d.width - kButtonWidth) / 2;
    d.button.y = d.height - kMargin - kButtonHeight;
    d.button.width = kButtonWidth;
    d.button.height = kButtonHeight;
    d.button.label = "OK";
}

void drawIcon(const MessageDialog& d, GC gc) {
    bool info = d.icon == MessageIcon::Information;
    XSetForeground(d.display, gc, pixelOf(d.display, info ? Rgb{30, 90, 200} : Rgb{230, 180, 0}));
    XFillArc(d.display, d.window, gc, kMargin, kMargin, kIconSize, kIconSize, 0, 360 * 64);
    std::string mark = info ? "i" : "!";
    int x = kMargin + (kIconSize - textWidth(d.display, d.font, mark)) / 2;
    // Centres the mark vertically: the baseline sits half of ascent minus descent below the icon's
    // middle.
    int y = kMargin + (kIconSize + d.font->ascent - d.font->descent) / 2;
    drawText(d.draw, d.font, {255, 255, 255}, x, y, mark);
}

void paint(const MessageDialog& d) {
    // A fresh graphics context for the fills, freed before the Xft text and button are drawn.
    GC gc = XCreateGC(d.display, d.window, 0, nullptr);
    XSetForeground(d.display, gc, pixelOf(d.display, kBackground));
    XFillRectangle(d.display, d.window, gc, 0, 0, d.width, d.height);
    drawIcon(d, gc);
    XFreeGC(d.display, gc);
    // The text starts right of the icon and a margin, clipped to the measured text box.
    drawTextBox(d.draw, d.font, kTextColour, kMargin * 2 + kIconSize, kMargin, d.textWidth,
                d.textHeight, d.lines, false);
    d.button.draw(d.display, d.window, d.draw, d.font);
    XFlush(d.display);
}

bool isDismissKey(XKeyEvent& key) {
    // Index 0 takes the unshifted keysym, so Shift does not change which keys dismiss.
    KeySym sym = XLookupKeysym(&key, 0);
    return sym == XK_Return || sym == XK_KP_Enter || sym == XK_Escape || sym == XK_space;
}

// Runs until the dialog is dismissed by a key, the button or a close request.
void runModal(MessageDialog& d) {
    WindowLoop loop;
    loop.display = d.display;
    loop.window = d.window;
    loop.button = &d.button;
    loop.focusOnMap = true;
    loop.paint = [&d] { paint(d); };
    // A click on OK always ends the loop.
    loop.onClick = [] { return false; };
    // Returning false ends the loop: Enter, keypad Enter, Escape and space dismiss; any other key
    // is ignored.
    loop.onKey = [](XKeyEvent& key) { return !isDismissKey(key); };
    runWindowLoop(loop);
}

void showDialog(Display* display, const char* text, const char* caption, MessageIcon icon) {
    MessageDialog d;
    d.display = display;
    d.icon = icon;
    // Without a font, even the fallback, no dialog appears; showMessageBox has already written the
    // text to standard error.
    d.font = openFont(display, "Sans", 14, false);
    if (!d.font)
        return;
    ScreenArea monitor = primaryMonitorArea(display);
    layout(d, text, monitor.width, monitor.height);
    // Centred on the primary monitor; a dialog larger than the monitor starts at its top-left
    // corner rather than above or left of it.
    int x = monitor.x + std::max(0, (monitor.width - d.width) / 2);
    int y = monitor.y + std::max(0, (monitor.height - d.height) / 2);
    d.window = createFixedWindow(display, x, y, d.width, d.height, caption, kBackground, true);
    d.draw = createXftDraw(display, d.window);
    XMapRaised(display, d.window);
    runModal(d);
    // Released in reverse order of creation; the caller closes the display itself.
    XftDrawDestroy(d.draw);
    XftFontClose(display, d.font);
    XDestroyWindow(display, d.window);
}

} // namespace

// Opens a private connection for each message and closes it afterwards; with no display it returns
// at once.
void showSystemMessageBox(const char* text, const char* caption, MessageIcon icon) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    showDialog(display, text, caption, icon);
    XCloseDisplay(display);
}
