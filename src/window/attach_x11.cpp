// X11 has no way to make GLFW adopt a foreign window, so the attach makes a
// hidden, undecorated GLFW window of the host's size and reparents it into
// the host. A second X connection watches the host, so that its resizes and
// its destruction are seen although GLFW ignores events for windows it does
// not own.
#include "window/attach.h"

#include "platform/platform.h"
#include "product_strings.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include <algorithm>

namespace {

struct HostWatch {
    Display* display = nullptr; // our own connection, only for watching
    Window host = 0;
    bool gone = false;
    GLFWwindow* attached = nullptr;
    int width = 0, height = 0;
};

HostWatch watch;

Display* watchDisplay() {
    if (!watch.display) {
        // A vanished host makes X calls fail; they must not end the process.
        installDisplayErrorHandlers();
        watch.display = XOpenDisplay(nullptr);
    }
    return watch.display;
}

// Starts watching `host` on first use; false when it is not a window.
bool watchHost(Window host) {
    if (host == 0)
        return false;
    if (host == watch.host)
        return !watch.gone;
    Display* display = watchDisplay();
    if (!display)
        return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, host, &attributes))
        return false;
    XSelectInput(display, host, StructureNotifyMask);
    // Asked again after selecting: a host destroyed in between would
    // otherwise never send the DestroyNotify we wait for.
    if (!XGetWindowAttributes(display, host, &attributes))
        return false;
    watch.host = host;
    watch.gone = false;
    watch.width = attributes.width;
    watch.height = attributes.height;
    return true;
}

void followHostSize(int width, int height) {
    if (width == watch.width && height == watch.height)
        return;
    watch.width = width;
    watch.height = height;
    // GLFW sees its own window's ConfigureNotify and calls the size
    // callback, so the draw picks up the new viewport and aspect.
    if (watch.attached)
        glfwSetWindowSize(watch.attached, std::max(width, 1), std::max(height, 1));
}

void pumpHostEvents() {
    while (watch.display && XPending(watch.display) > 0) {
        XEvent event;
        XNextEvent(watch.display, &event);
        if (event.type == DestroyNotify && event.xdestroywindow.window == watch.host) {
            watch.gone = true;
        } else if (event.type == ConfigureNotify && event.xconfigure.window == watch.host) {
            followHostSize(event.xconfigure.width, event.xconfigure.height);
        }
    }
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

} // namespace

bool nativeWindowClientSize(NativeWindowHandle nativeWindow, int& width, int& height) {
    if (!watchHost(static_cast<Window>(nativeWindow)))
        return false;
    width = watch.width;
    height = watch.height;
    return true;
}

bool isNativeWindowUsable(NativeWindowHandle nativeWindow) {
    if (!watchHost(static_cast<Window>(nativeWindow)))
        return false;
    pumpHostEvents();
    return !watch.gone;
}

bool isNativeWindowShown(NativeWindowHandle nativeWindow) {
    if (!watchHost(static_cast<Window>(nativeWindow)))
        return false;
    XWindowAttributes attributes;
    return XGetWindowAttributes(watch.display, watch.host, &attributes) &&
           attributes.map_state == IsViewable;
}

void detachNativeWindow(GLFWwindow* window) {
    glfwDestroyWindow(window);
    stopWatchingHost();
}

void stopWatchingHost() {
    if (watch.display && watch.host != 0 && !watch.gone) {
        // Our interest in the host's structure goes with us.
        XSelectInput(watch.display, watch.host, NoEventMask);
        XSync(watch.display, False);
    }
    // A connection left open outlives its server when the next one starts
    // (in a test program), and its loss would end the process.
    if (watch.display)
        XCloseDisplay(watch.display);
    watch = HostWatch{};
}

GLFWwindow* attachNativeWindow(NativeWindowHandle nativeWindow, GLFWwindow* share) {
    Display* display = glfwGetX11Display(); // reports an uninitialised library
    int width = 0, height = 0;
    if (!display || !nativeWindowClientSize(nativeWindow, width, height))
        return nullptr;

    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_DECORATED, GLFW_FALSE);
    GLFWwindow* window =
        glfwCreateWindow(std::max(width, 1), std::max(height, 1), kWindowTitle, nullptr, share);
    glfwWindowHint(GLFW_VISIBLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DECORATED, GLFW_TRUE);
    if (!window)
        return nullptr;

    // HACK: mapped by hand rather than with glfwShowWindow, which waits for
    // the window to become visible and so never returns while the host is
    // unmapped (a blanked screen, a hidden settings pane).
    Window child = glfwGetX11Window(window);
    leaveInputToHost(display, child);
    XReparentWindow(display, child, static_cast<Window>(nativeWindow), 0, 0);
    watch.attached = window;
    // A host destroyed since it was looked at leaves the child on the root:
    // mapping it there would show a window of our own. The loop's first
    // check then sees the host gone and ends the run.
    if (parentOf(display, child) != static_cast<Window>(nativeWindow)) {
        watch.gone = true;
        return window;
    }
    XMapWindow(display, child);
    XFlush(display);
    return window;
}
