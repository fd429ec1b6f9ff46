/*
 * Implements the test's own Xlib connection. It looks up windows by walking the tree, reads
 * geometry and properties, takes root-window screenshots converted to RGB, and creates and drives
 * helper windows that stand in for a host. The error handler installed at construction turns X
 * errors into failed results, so reads come back empty or nullopt when a window has gone. Most
 * calls that change the server end with XSync, so the change is applied before the test looks
 * again.
 */
#include "support/x_screen.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <thread>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

bool Image::savePng(const std::string& path) const {
    // Three components per pixel with a stride of width * 3 bytes; a nonzero stb result means
    // success.
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

// Tests look at windows that may vanish at any moment; a failed request
// shows as a failed result, not as the end of the test process.
static int ignoreXError(Display*, XErrorEvent*) {
    // Returning lets the process continue; the error is dropped and the calling request's own
    // result shows the failure.
    return 0;
}

XScreen::XScreen(const std::string& displayName) : display(XOpenDisplay(displayName.c_str())) {
    // The handler is process-wide, covering every connection, and is installed even when the open
    // failed.
    XSetErrorHandler(ignoreXError);
}

XScreen::~XScreen() {
    if (display)
        XCloseDisplay(display);
}

Window XScreen::root() const {
    return DefaultRootWindow(display);
}

std::string XScreen::windowName(Window window) {
    char* name = nullptr;
    std::string result;
    // A window with no name gives an empty string.
    if (XFetchName(display, window, &name) && name) {
        result = name;
        XFree(name);
    }
    return result;
}

// Depth-first: each child is appended before its own subtree, so parents precede their
// descendants. A window that vanished before its query adds nothing.
static void collect(Display* display, Window window, std::vector<Window>& out) {
    Window rootReturn, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &rootReturn, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i) {
        out.push_back(children[i]);
        collect(display, children[i], out);
    }
    if (children)
        XFree(children);
}

// Every window in the tree is fetched by name, one request each, so the cost grows with the size
// of the whole tree.
std::vector<Window> XScreen::findWindows(const std::string& title) {
    std::vector<Window> all, result;
    collect(display, root(), all);
    for (Window w : all) {
        if (windowName(w) == title)
            result.push_back(w);
    }
    return result;
}

std::optional<Window> XScreen::waitForWindow(const std::string& title, double timeoutSeconds) {
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // do-while looks at least once, even with a zero timeout. A matching window that is not yet
    // viewable is passed over until it is.
    do {
        for (Window w : findWindows(title)) {
            auto g = geometry(w);
            if (g && g->viewable)
                return w;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

std::vector<Window> XScreen::viewableTopLevels() {
    Window rootReturn, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;
    // Only the root's direct children are examined, in the order XQueryTree gives, which is
    // stacking order with the bottom first.
    if (!XQueryTree(display, root(), &rootReturn, &parent, &children, &count))
        return result;
    for (unsigned int i = 0; i < count; ++i) {
        auto g = geometry(children[i]);
        if (g && g->viewable)
            result.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return result;
}

std::optional<WindowGeometry> XScreen::geometry(Window window) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a))
        return std::nullopt;
    WindowGeometry g;
    Window child;
    // Converts the window's origin to root coordinates, so a nested window reports where it
    // appears on screen.
    XTranslateCoordinates(display, window, root(), 0, 0, &g.x, &g.y, &child);
    g.width = a.width;
    g.height = a.height;
    // IsViewable needs the window and all its ancestors mapped. IsUnmapped and IsUnviewable both
    // give false.
    g.viewable = a.map_state == IsViewable;
    return g;
}

std::optional<SizeLimits> XScreen::sizeLimits(Window window) {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display, window, &hints, &supplied))
        return std::nullopt;
    // Both a minimum and a maximum must be present; either one alone gives nullopt.
    if (!(hints.flags & PMinSize) || !(hints.flags & PMaxSize))
        return std::nullopt;
    return SizeLimits{hints.min_width, hints.min_height, hints.max_width, hints.max_height};
}

std::vector<long> XScreen::longProperty(Window window, const std::string& name) {
    std::vector<long> result;
    Atom property = XInternAtom(display, name.c_str(), False);
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    // Asks for up to 65536 32-bit items from offset 0. Any format other than 32 leaves the result
    // empty.
    if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, AnyPropertyType, &type,
                           &format, &count, &remaining, &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const long* items = reinterpret_cast<const long*>(data);
        result.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return result;
}

std::string XScreen::atomName(long atom) {
    char* name = XGetAtomName(display, static_cast<Atom>(atom));
    // An unknown atom gives an empty string.
    std::string result = name ? name : "";
    if (name)
        XFree(name);
    return result;
}

Image XScreen::captureRect(int x, int y, int width, int height) {
    Image image;
    // Reads the root, so the picture shows whatever is on screen in that rectangle, including
    // windows covering it. A rectangle reaching outside the root makes XGetImage fail, and an
    // empty Image is returned.
    XImage* x11 = XGetImage(display, root(), x, y, width, height, AllPlanes, ZPixmap);
    if (!x11)
        return image;
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            unsigned long p = XGetPixel(x11, col, row);
            std::uint8_t* out = &image.rgb[(static_cast<std::size_t>(row) * width + col) * 3];
            // Red comes from bits 16-23, green from 8-15 and blue from 0-7. For example, pixel
            // 0x336699 becomes 51, 102, 153.
            out[0] = (p >> 16) & 0xff;
            out[1] = (p >> 8) & 0xff;
            out[2] = p & 0xff;
        }
    }
    XDestroyImage(x11);
    return image;
}

Image XScreen::capture(Window window) {
    auto g = geometry(window);
    if (!g)
        return {};
    // Uses the root-relative geometry, so the capture is of the screen area the window covers.
    return captureRect(g->x, g->y, g->width, g->height);
}

void XScreen::requestClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask, the event goes to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    // A flush is enough here: the request only has to leave this client.
    XFlush(display);
}

XWindow XScreen::createWindow(int x, int y, int width, int height, Pixel background) {
    // Packs the colour in the same 0xRRGGBB layout captureRect reads back. For example, (255, 0,
    // 128) gives 0xff0080.
    unsigned long pixel = (static_cast<unsigned long>(background.red) << 16) |
                          (static_cast<unsigned long>(background.green) << 8) | background.blue;
    XSetWindowAttributes attributes{};
    attributes.background_pixel = pixel;
    attributes.override_redirect = True; // placed exactly, whatever runs
    Window window =
        XCreateWindow(display, root(), x, y, width, height, 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
    // Only Exposure is selected here; listenForInput widens the mask later.
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    // XSync waits until the server has processed the creation and the mapping.
    XSync(display, False);
    return window;
}

void XScreen::listenForInput(XWindow window) {
    // Replaces this client's mask for the window, keeping Exposure.
    XSelectInput(display, window, ExposureMask | KeyPressMask | ButtonPressMask);
    XSync(display, False);
}

XScreen::InputCount XScreen::inputReceived(XWindow window) {
    // The sync first lets events caused by earlier requests reach the local queue before it is
    // drained.
    XSync(display, False);
    InputCount count;
    XEvent event;
    // Removes only this window's key and button events, so each call counts the events since the
    // previous call.
    while (XCheckWindowEvent(display, window, KeyPressMask | ButtonPressMask, &event)) {
        if (event.type == KeyPress)
            ++count.keys;
        else if (event.type == ButtonPress)
            ++count.buttons;
    }
    return count;
}

void XScreen::destroyWindow(XWindow window) {
    XDestroyWindow(display, window);
    XSync(display, False);
}

void XScreen::resizeWindow(XWindow window, int width, int height) {
    XResizeWindow(display, window, width, height);
    XSync(display, False);
}

void XScreen::setMapped(XWindow window, bool mapped) {
    if (mapped)
        XMapWindow(display, window);
    else
        XUnmapWindow(display, window);
    XSync(display, False);
}

std::optional<XScreen::WindowState> XScreen::state(XWindow window) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a))
        return std::nullopt;
    // childCount comes from a separate XQueryTree and is 0 if that query fails.
    return WindowState{a.width,           a.height,
                       a.map_state,       a.your_event_mask,
                       a.all_event_masks, static_cast<unsigned>(children(window).size())};
}

std::vector<XWindow> XScreen::children(XWindow window) {
    Window rootReturn, parent;
    Window* list = nullptr;
    unsigned int count = 0;
    std::vector<XWindow> result;
    if (XQueryTree(display, window, &rootReturn, &parent, &list, &count)) {
        result.assign(list, list + count);
        if (list)
            XFree(list);
    }
    return result;
}

bool XScreen::cursorVisible() {
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (!cursor)
        return true; // cannot tell: assume the worst
    bool visible = false;
    for (int i = 0; i < cursor->width * cursor->height; ++i) {
        // The top byte of each ARGB pixel is alpha. A cursor whose every pixel has zero alpha
        // counts as hidden.
        if ((cursor->pixels[i] >> 24) != 0)
            visible = true; // any alpha
    }
    XFree(cursor);
    return visible;
}

XWindow XScreen::inputFocus() {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // None is already 0; PointerRoot is folded into it.
    return focus == PointerRoot ? 0 : focus;
}

bool XScreen::waitForFocus(XWindow window, double timeoutSeconds) {
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // Checks before looking at the deadline, so a window that already has the focus returns true
    // even with a zero timeout.
    while (inputFocus() != window) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
