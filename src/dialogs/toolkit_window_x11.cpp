// The toolkit's windows and the event loop that drives them. The loop hands
// pointer events to the button (toolkit_button_x11.cpp), which never calls
// back here: it only draws, through toolkit_drawing_x11.cpp.
#include "dialogs/toolkit_x11.h"
#include "platform/platform.h"
#include "product_strings.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <poll.h>

#include <cstring>
#include <vector>

// Sets WM_CLASS (instance kX11ClassInstance, class className) and _NET_WM_ICON from a size-by-size
// RGBA image, which must hold size * size * 4 bytes.
void setClassAndIcon(Display* display, Window window, const char* className,
                     const unsigned char* rgba, int size) {
    XClassHint hint{const_cast<char*>(kX11ClassInstance), const_cast<char*>(className)};
    XSetClassHint(display, window, &hint);
    // The property is a list of longs: width, height, then ARGB pixels.
    std::vector<unsigned long> icon{static_cast<unsigned long>(size),
                                    static_cast<unsigned long>(size)};
    for (int i = 0; i < size * size; ++i) {
        const unsigned char* p = rgba + i * 4;
        // Each RGBA pixel becomes one ARGB value: opaque red 255,0,0,255 gives 0xFFFF0000; Xlib
        // takes format-32 data as C longs even where long is 64 bits.
        icon.push_back(static_cast<unsigned long>(p[3]) << 24 |
                       static_cast<unsigned long>(p[0]) << 16 |
                       static_cast<unsigned long>(p[1]) << 8 | p[2]);
    }
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(icon.data()),
                    static_cast<int>(icon.size()));
}

// Falls back to the whole default screen when RandR returns no monitor list; with monitors, takes
// the one flagged primary, or the first when none is flagged.
ScreenArea primaryMonitorArea(Display* display) {
    int screen = DefaultScreen(display);
    ScreenArea area{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    int count = 0;
    // True asks only for active monitors.
    XRRMonitorInfo* monitors = XRRGetMonitors(display, RootWindow(display, screen), True, &count);
    if (!monitors)
        return area;
    if (count > 0) {
        const XRRMonitorInfo* chosen = &monitors[0];
        for (int i = 0; i < count; ++i) {
            if (monitors[i].primary)
                chosen = &monitors[i];
        }
        area = {chosen->x, chosen->y, chosen->width, chosen->height};
    }
    XRRFreeMonitors(monitors);
    return area;
}

// Interned on each call; the server answers the same name with the same atom every time.
Atom deleteWindowAtom(Display* display) {
    return XInternAtom(display, "WM_DELETE_WINDOW", False);
}

// Motif hints are what most window managers read to drop the minimise and
// maximise buttons and the resize handles.
static void setMotifHints(Display* display, Window window) {
    // Bits of the _MOTIF_WM_HINTS layout: which fields are set, then allowed functions and
    // decorations.
    enum : long { kFunctions = 1, kDecorations = 2 };
    enum : long { kFuncMove = 4, kFuncClose = 32 };
    enum : long { kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16 };
    // Five longs: flags, functions (move and close only), decorations (border, title, window
    // menu), then input mode and status left at 0.
    long hints[5] = {kFunctions | kDecorations, kFuncMove | kFuncClose,
                     kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
    Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, window, atom, atom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
}

static void setEwmhHints(Display* display, Window window, bool isDialog) {
    // Allows only moving and closing, matching the Motif functions for window managers that read
    // these hints instead.
    Atom allowed = XInternAtom(display, "_NET_WM_ALLOWED_ACTIONS", False);
    Atom actions[] = {XInternAtom(display, "_NET_WM_ACTION_MOVE", False),
                      XInternAtom(display, "_NET_WM_ACTION_CLOSE", False)};
    XChangeProperty(display, window, allowed, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(actions), 2);
    Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    // A dialog type for message boxes, a normal type otherwise.
    Atom kind = XInternAtom(
        display, isDialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL", False);
    XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&kind), 1);
}

static void setTitle(Display* display, Window window, const char* title) {
    // WM_NAME for window managers that read only it, _NET_WM_NAME as UTF-8 for those that show
    // non-ASCII titles.
    XStoreName(display, window, title);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, window, netName, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title),
                    static_cast<int>(std::strlen(title)));
}

// Creates an unmapped top-level window of fixed size at x, y: equal minimum and maximum sizes
// forbid resizing, USPosition asks to keep the position, and WM_DELETE_WINDOW turns the close
// button into a ClientMessage that ends runWindowLoop.
Window createFixedWindow(Display* display, int x, int y, int width, int height, const char* title,
                         Rgb background, bool isDialog) {
    int screen = DefaultScreen(display);
    Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), x, y, width, height, 0,
                            BlackPixel(display, screen), pixelOf(display, background));
    XSizeHints* size = XAllocSizeHints();
    size->flags = PPosition | USPosition | PSize | PMinSize | PMaxSize;
    size->x = x;
    size->y = y;
    size->width = size->min_width = size->max_width = width;
    size->height = size->min_height = size->max_height = height;
    XSetWMNormalHints(display, window, size);
    XFree(size);
    setTitle(display, window, title);
    setMotifHints(display, window);
    setEwmhHints(display, window, isDialog);
    Atom close = deleteWindowAtom(display);
    XSetWMProtocols(display, window, &close, 1);
    // The events dispatch and PushButton::track handle; StructureNotifyMask brings MapNotify and
    // DestroyNotify.
    XSelectInput(display, window,
                 ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                     PointerMotionMask | StructureNotifyMask);
    return window;
}

// Draws with the same default visual and colormap that pixelOf uses; the caller frees it with
// XftDrawDestroy before the window goes.
XftDraw* createXftDraw(Display* display, Window window) {
    int screen = DefaultScreen(display);
    return XftDrawCreate(display, window, DefaultVisual(display, screen),
                         DefaultColormap(display, screen));
}

static bool isCloseRequest(Display* display, const XClientMessageEvent& message) {
    // A WM_DELETE_WINDOW message carries the protocol atom in its first long.
    return message.format == 32 &&
           static_cast<Atom>(message.data.l[0]) == deleteWindowAtom(display);
}

// Handles one event; false when it ends the loop.
static bool dispatch(WindowLoop& loop, XEvent& event) {
    // Every event for the window reaches the button first, so a press repaints and a click may end
    // the loop before the type-specific handling below.
    if (loop.button && event.xany.window == loop.window) {
        ButtonChange change = loop.button->track(event);
        if (change != ButtonChange::Nothing && loop.paint)
            loop.paint();
        // onClick returning false ends the loop; without onClick a click only repaints.
        if (change == ButtonChange::Clicked && loop.onClick && !loop.onClick())
            return false;
    }
    switch (event.type) {
    case Expose:
        // Count 0 marks the last Expose of a batch, so several damaged areas cost one full
        // repaint.
        if (event.xexpose.count == 0 && loop.paint)
            loop.paint();
        return true;
    case MapNotify:
        // Focus can only go to a viewable window, so it waits for MapNotify rather than following
        // XMapRaised.
        if (loop.focusOnMap)
            XSetInputFocus(loop.display, loop.window, RevertToParent, CurrentTime);
        return true;
    case KeyPress:
        // Without an onKey handler no key ends the loop.
        return !loop.onKey || loop.onKey(event.xkey);
    case ClientMessage:
        // A close request ends the loop; any other client message is ignored.
        return !isCloseRequest(loop.display, event.xclient);
    case DestroyNotify:
        // Another client destroyed the window: nothing is left to wait on.
        return event.xdestroywindow.window != loop.window;
    default:
        return true;
    }
}

// Waits up to a tenth of a second for the server to send something. The
// wait is short so that a stop request, which arrives as a signal and not
// as an X event, ends the loop promptly.
static void awaitEvents(Display* display) {
    // Events already read into Xlib's queue would not wake poll on the socket, so they are handled
    // without waiting.
    if (XPending(display) > 0)
        return;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    // A timeout and an error both just return; the caller checks the stop request and the queue
    // again.
    poll(&connection, 1, 100);
}

void runWindowLoop(WindowLoop& loop) {
    // A stop request ends the loop with the window still up; callers then tear it down as after a
    // dismissal.
    while (!stopRequested()) {
        awaitEvents(loop.display);
        // Drains everything queued before waiting again, so a burst of motion events is handled in
        // one pass.
        while (XPending(loop.display) > 0) {
            XEvent event;
            XNextEvent(loop.display, &event);
            if (!dispatch(loop, event))
                return;
        }
    }
}
