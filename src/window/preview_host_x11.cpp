// X11 has no way to make GLFW adopt a foreign window, so the window inside
// is a hidden, undecorated GLFW window of the host's size, reparented into
// the host. A second X connection watches the host, so that its resizes and
// its destruction are seen although GLFW ignores events for windows it does
// not own.
#include "window/preview_host.h"

#include "platform/platform.h"
#include "product_strings.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include <algorithm>

namespace {

Window toWindow(NativeWindowHandle nativeWindow) {
    return static_cast<Window>(nativeWindow);
}

// The window's parent as the server has it now (0 when it has none left).
Window parentOf(Display* display, Window window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    return parent;
}

// Input over the preview belongs to its host (a settings dialog reacts to
// clicks on it). GLFW selects key and pointer events on its window, which
// would stop them there; without them the server passes each event on to
// the nearest ancestor that wants it, as if our window were not there.
void leaveInputToHost(Display* display, Window child) {
    constexpr long kInput = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | EnterWindowMask | LeaveWindowMask;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, child, &attributes))
        XSelectInput(display, child, attributes.your_event_mask & ~kInput);
}

// The host's new size becomes the window's, when it changed.
void followSize(PreviewHost& preview, int width, int height) {
    if (width == preview.width && height == preview.height)
        return;
    preview.width = width;
    preview.height = height;
    // GLFW sees its own window's ConfigureNotify and calls the size
    // callback, so the draw picks up the new viewport and aspect.
    if (preview.window)
        glfwSetWindowSize(preview.window, std::max(width, 1), std::max(height, 1));
}

} // namespace

PreviewHost::PreviewHost(NativeWindowHandle nativeWindow) : host(nativeWindow) {
    if (nativeWindow == 0)
        return;
    // A vanished host makes X calls fail; they must not end the process.
    installDisplayErrorHandlers();
    watchConnection = XOpenDisplay(nullptr);
    if (!watchConnection)
        return;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(watchConnection, toWindow(host), &attributes))
        return;
    XSelectInput(watchConnection, toWindow(host), StructureNotifyMask);
    // Asked again after selecting: a host destroyed in between would
    // otherwise never send the DestroyNotify we wait for.
    if (!XGetWindowAttributes(watchConnection, toWindow(host), &attributes))
        return;
    watching = true;
    width = attributes.width;
    height = attributes.height;
}

PreviewHost::~PreviewHost() {
    if (window)
        glfwDestroyWindow(window);
    if (watching && !gone) {
        // Our interest in the host's structure goes with us.
        XSelectInput(watchConnection, toWindow(host), NoEventMask);
        XSync(watchConnection, False);
    }
    // A connection left open outlives its server when the next one starts
    // (in a test program), and its loss would end the process.
    if (watchConnection)
        XCloseDisplay(watchConnection);
}

void PreviewHost::followHost() {
    if (!isUsable())
        return;
    while (XPending(watchConnection) > 0) {
        XEvent event;
        XNextEvent(watchConnection, &event);
        if (event.type == DestroyNotify && event.xdestroywindow.window == toWindow(host)) {
            gone = true;
        } else if (event.type == ConfigureNotify && event.xconfigure.window == toWindow(host)) {
            followSize(*this, event.xconfigure.width, event.xconfigure.height);
        }
    }
}

bool PreviewHost::isUsable() const {
    return watching && !gone;
}

bool PreviewHost::isShown() const {
    if (!isUsable())
        return false;
    XWindowAttributes attributes;
    return XGetWindowAttributes(watchConnection, toWindow(host), &attributes) &&
           attributes.map_state == IsViewable;
}

bool PreviewHost::clientSize(int& clientWidth, int& clientHeight) const {
    if (!isUsable())
        return false;
    clientWidth = width;
    clientHeight = height;
    return true;
}

GLFWwindow* PreviewHost::openWindowInside(GLFWwindow* share) {
    Display* display = glfwGetX11Display(); // reports an uninitialised library
    int startWidth = 0, startHeight = 0;
    if (!display || !clientSize(startWidth, startHeight))
        return nullptr;

    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_DECORATED, GLFW_FALSE);
    window = glfwCreateWindow(std::max(startWidth, 1), std::max(startHeight, 1), kWindowTitle,
                              nullptr, share);
    glfwWindowHint(GLFW_VISIBLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DECORATED, GLFW_TRUE);
    if (!window)
        return nullptr;

    // HACK: mapped by hand rather than with glfwShowWindow, which waits for
    // the window to become visible and so never returns while the host is
    // unmapped (a blanked screen, a hidden settings pane).
    Window ours = glfwGetX11Window(window);
    leaveInputToHost(display, ours);
    XReparentWindow(display, ours, toWindow(host), 0, 0);
    // A host destroyed since it was looked at leaves our window on the root:
    // mapping it there would show a window of our own. The loop's first
    // check then sees the host gone and ends the run.
    if (parentOf(display, ours) != toWindow(host)) {
        gone = true;
        return window;
    }
    XMapWindow(display, ours);
    XFlush(display);
    return window;
}
