// The message box: a small modal dialog on its own X connection, so that it
// works whatever state the program's GLFW window is in.
#include "platform/platform.h"
#include "platform/toolkit_x11.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Layout sizes in pixels: margins surround the icon, the text column and the button row.
constexpr int kMargin = 20;
constexpr int kIconSize = 32;
// Text is wrapped to this width, and the dialog widens only as far as the widest wrapped line.
constexpr int kMaxTextWidth = 520;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
constexpr Rgb kBackground{240, 240, 240};

// layout fills the lines, size and button from the text, and paint and runModal read them.
struct MessageDialog {
    Display* display = nullptr;
    Window window = 0;
    XftFont* font = nullptr;
    XftDraw* draw = nullptr;
    std::vector<std::string> lines;
    MessageIcon icon = MessageIcon::Information;
    PushButton button;
    int width = 0, height = 0;
};

void layout(MessageDialog& d, const char* text) {
    d.lines = wrapText(d.display, d.font, text, kMaxTextWidth);
    int textWide = 0;
    for (const std::string& line : d.lines) {
        textWide = std::max(textWide, textWidth(d.display, d.font, line));
    }
    int lineHeight = d.font->ascent + d.font->descent;
    int textHigh = std::max(kIconSize, lineHeight * static_cast<int>(d.lines.size()));
    d.width = std::max(kMargin * 3 + kIconSize + textWide, 260);
    d.height = kMargin * 3 + textHigh + kButtonHeight;
    d.button = {(d.width - kButtonWidth) / 2,
                d.height - kMargin - kButtonHeight,
                kButtonWidth,
                kButtonHeight,
                "OK",
                false};
}

void drawIcon(const MessageDialog& d, GC gc) {
    bool info = d.icon == MessageIcon::Information;
    XSetForeground(d.display, gc, pixelOf(d.display, info ? Rgb{30, 90, 200} : Rgb{230, 180, 0}));
    XFillArc(d.display, d.window, gc, kMargin, kMargin, kIconSize, kIconSize, 0, 360 * 64);
    std::string mark = info ? "i" : "!";
    int x = kMargin + (kIconSize - textWidth(d.display, d.font, mark)) / 2;
    // The baseline is placed so the glyph's ascent-to-descent box is centred vertically in the
    // circle.
    int y = kMargin + (kIconSize + d.font->ascent - d.font->descent) / 2;
    drawText(d.draw, d.font, {255, 255, 255}, x, y, mark);
}

void paint(const MessageDialog& d) {
    // The GC draws only the background and the icon circle and is freed before the Xft text is
    // drawn.
    GC gc = XCreateGC(d.display, d.window, 0, nullptr);
    XSetForeground(d.display, gc, pixelOf(d.display, kBackground));
    XFillRectangle(d.display, d.window, gc, 0, 0, d.width, d.height);
    drawIcon(d, gc);
    XFreeGC(d.display, gc);
    int lineHeight = d.font->ascent + d.font->descent;
    // The first baseline sits one ascent below the top margin, and each later line one full line
    // height lower.
    int y = kMargin + d.font->ascent;
    for (const std::string& line : d.lines) {
        drawText(d.draw, d.font, {0, 0, 0}, kMargin * 2 + kIconSize, y, line);
        y += lineHeight;
    }
    d.button.draw(d.display, d.window, d.draw, d.font);
    XFlush(d.display);
}

bool isDismissKey(XKeyEvent& key) {
    // Index 0 reads the unshifted keysym, so modifier keys do not change which keys dismiss the
    // dialog.
    KeySym sym = XLookupKeysym(&key, 0);
    return sym == XK_Return || sym == XK_KP_Enter || sym == XK_Escape || sym == XK_space;
}

// Runs until the dialog is dismissed by a key, the button or a close request.
void runModal(MessageDialog& d) {
    Atom close = deleteWindowAtom(d.display);
    for (;;) {
        XEvent event;
        XNextEvent(d.display, &event);
        switch (event.type) {
        case Expose:
            // Only the last Expose of a series repaints, so one exposure redraws the whole window
            // once.
            if (event.xexpose.count == 0)
                paint(d);
            break;
        case MapNotify:
            // Focus is set only after MapNotify, since X accepts input focus only on a viewable
            // window.
            XSetInputFocus(d.display, d.window, RevertToParent, CurrentTime);
            break;
        case KeyPress:
            if (isDismissKey(event.xkey))
                return;
            break;
        case ButtonPress:
            // The button dismisses only when both press and release fall inside it, and the
            // pressed look is repainted at once.
            d.button.pressed = d.button.contains(event.xbutton.x, event.xbutton.y);
            paint(d);
            break;
        case ButtonRelease:
            if (d.button.pressed && d.button.contains(event.xbutton.x, event.xbutton.y))
                return;
            // A release outside the button cancels the press.
            d.button.pressed = false;
            paint(d);
            break;
        case ClientMessage:
            if (static_cast<Atom>(event.xclient.data.l[0]) == close)
                return;
            break;
        default:
            break;
        }
    }
}

void showDialog(Display* display, const char* text, const char* caption, MessageIcon icon) {
    MessageDialog d;
    d.display = display;
    d.icon = icon;
    // Without a font nothing can be laid out or drawn, so no dialog appears.
    d.font = openFont(display, "Sans", 14, false);
    if (!d.font)
        return;
    layout(d, text);
    int screen = DefaultScreen(display);
    // Centred on the default screen, and clamped to 0 so a dialog larger than the screen starts at
    // its top-left edge.
    int x = std::max(0, (DisplayWidth(display, screen) - d.width) / 2);
    int y = std::max(0, (DisplayHeight(display, screen) - d.height) / 2);
    d.window = createFixedWindow(display, x, y, d.width, d.height, caption, kBackground, true);
    d.draw = XftDrawCreate(display, d.window, DefaultVisual(display, screen),
                           DefaultColormap(display, screen));
    XMapRaised(display, d.window);
    runModal(d);
    XftDrawDestroy(d.draw);
    XftFontClose(display, d.font);
    XDestroyWindow(display, d.window);
}

} // namespace

void showMessageBox(const char* text, const char* caption, MessageIcon icon) {
    // The message is always written to standard error first, so it is still seen when no display
    // or font is available.
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    showDialog(display, text, caption, icon);
    XCloseDisplay(display);
}
