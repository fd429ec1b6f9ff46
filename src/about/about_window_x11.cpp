// The About window on X11: Xlib and Xft draw what the Windows build gets
// from static controls and a button, at the same pixel positions.
#include "about/about_window.h"
#include "dialogs/message_box.h"
#include "dialogs/toolkit_x11.h"
#include "dialogs/window_icon.h"
#include "platform/bitmap.h"
#include "platform/platform.h"
#include "product_strings.h"
#include "resource_ids.h"

#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The Windows build asks GDI for Arial with these cell heights and average
// widths; fontconfig stands in a metric-compatible face where Arial is absent.
constexpr const char* kFontFamily = "Arial";
constexpr int kRegularFontHeight = 16;
constexpr int kRegularFontWidth = 6;
constexpr int kTitleFontHeight = 18;
constexpr int kTitleFontWidth = 8;

Rgb toRgb(LayoutColour c) {
    return {c.red, c.green, c.blue};
}

struct AboutView {
    const AboutWindow* texts = nullptr;
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    XftDraw* draw = nullptr;
    XftFont* regularFont = nullptr;
    XftFont* titleFont = nullptr;
    XImage* picture = nullptr;
    std::vector<std::string> titleLines;
    std::vector<std::string> noticeLines;
    PushButton button;
};

bool creationFailed = false;

int noteCreationError(Display*, XErrorEvent*) {
    creationFailed = true;
    return 0;
}

// The window at the middle of the primary monitor; 0 when the server
// refuses it. Errors are caught here rather than by Xlib's default handler,
// which would end the process with a status other than 0.
Window createAboutWindow(Display* display, const std::string& caption) {
    ScreenArea monitor = primaryMonitorArea(display);
    WindowPosition at =
        centredWindowPosition(monitor.width, monitor.height, kAboutWidth, kAboutHeight);
    at.x += monitor.x;
    at.y += monitor.y;
    creationFailed = false;
    XErrorHandler previous = XSetErrorHandler(noteCreationError);
    Window window = createFixedWindow(display, at.x, at.y, kAboutWidth, kAboutHeight,
                                      caption.c_str(), toRgb(kAboutBackground), false);
    XSync(display, False);
    XSetErrorHandler(previous);
    return creationFailed ? 0 : window;
}

void loadContents(AboutView& v) {
    BitmapPixels pixels;
    if (decodeBitmap(RES_ABOUT_PICTURE, pixels))
        v.picture = createImage(v.display, pixels);
    v.regularFont =
        openCellFont(v.display, kFontFamily, kRegularFontHeight, kRegularFontWidth, false);
    v.titleFont = openCellFont(v.display, kFontFamily, kTitleFontHeight, kTitleFontWidth, true);
    // Static text controls wrap their text at the control's width.
    if (v.titleFont) {
        v.titleLines = wrapText(v.display, v.titleFont, v.texts->titleText, kAboutTitleRect.width);
    }
    if (v.regularFont) {
        v.noticeLines =
            wrapText(v.display, v.regularFont, v.texts->noticeText, kAboutNoticeRect.width);
    }
    v.button.x = kAboutButtonRect.x;
    v.button.y = kAboutButtonRect.y;
    v.button.width = kAboutButtonRect.width;
    v.button.height = kAboutButtonRect.height;
    v.button.label = v.texts->buttonText;
}

void drawTextIn(const AboutView& v, XftFont* font, LayoutColour colour, LayoutRect box,
                const std::vector<std::string>& lines, bool underline) {
    if (!font)
        return;
    drawTextBox(v.draw, font, toRgb(colour), box.x, box.y, box.width, box.height, lines, underline);
}

void paint(const AboutView& v) {
    XSetForeground(v.display, v.gc, pixelOf(v.display, toRgb(kAboutBackground)));
    XFillRectangle(v.display, v.window, v.gc, 0, 0, kAboutWidth, kAboutHeight);
    if (v.picture) {
        XPutImage(v.display, v.window, v.gc, v.picture, 0, 0, kAboutPictureX, kAboutPictureY,
                  static_cast<unsigned>(v.picture->width),
                  static_cast<unsigned>(v.picture->height));
    }
    drawTextIn(v, v.titleFont, kAboutTitleColour, kAboutTitleRect, v.titleLines, true);
    drawTextIn(v, v.regularFont, kAboutNoticeColour, kAboutNoticeRect, v.noticeLines, false);
    v.button.draw(v.display, v.window, v.draw, v.regularFont);
    XFlush(v.display);
}

void release(AboutView& v) {
    if (v.picture)
        XDestroyImage(v.picture);
    if (v.regularFont)
        XftFontClose(v.display, v.regularFont);
    if (v.titleFont)
        XftFontClose(v.display, v.titleFont);
    XftDrawDestroy(v.draw);
    XFreeGC(v.display, v.gc);
    XDestroyWindow(v.display, v.window);
}

// Runs the window until the window manager's close request.
void runAboutWindow(AboutView& v) {
    std::string url = aboutPageUrl();
    WindowLoop loop;
    loop.display = v.display;
    loop.window = v.window;
    loop.button = &v.button;
    loop.paint = [&v] { paint(v); };
    loop.onClick = [&url] {
        openWebPage(url.c_str());
        return true; // the window stays; each click opens the page again
    };
    runWindowLoop(loop);
}

} // namespace

AboutWindow::AboutWindow(const ProgramInstance&) {
    setTexts();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "About: cannot open the X display \"%s\", so there is no window\n",
                     name ? name : "");
        return;
    }
    // A server that goes away, or a window destroyed by another client,
    // ends the program as closing the window does, not with Xlib's status 1.
    installDisplayErrorHandlers();
    AboutView view;
    view.texts = this;
    view.display = display;
    view.window = createAboutWindow(display, caption);
    if (view.window) {
        // Any small picture will do for the title bar: the program's own.
        static const auto icon = buildWindowIcon();
        setClassAndIcon(display, view.window, className.c_str(), icon.data(), kIconSize);
    }
    if (!view.window) {
        showMessageBox("Window Creation Failed!", kAboutErrorCaption, MessageIcon::Exclamation);
        XCloseDisplay(display);
        return;
    }
    view.gc = XCreateGC(display, view.window, 0, nullptr);
    view.draw = createXftDraw(display, view.window);
    loadContents(view);
    XMapRaised(display, view.window);
    runAboutWindow(view);
    release(view);
    XCloseDisplay(display);
}
