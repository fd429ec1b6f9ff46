// A test's own connection to the X server: find windows, read their
// geometry and properties, and take screenshots.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Kept free of the Xlib headers, whose macros (None, Bool, Status) clash with
// GoogleTest and with the program's own names.
typedef struct _XDisplay Display;
using XWindow = unsigned long;

struct Pixel {
    int red, green, blue;
};

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb; // top row first

    Pixel at(int x, int y) const {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    bool savePng(const std::string& path) const;
};

// The smallest and largest sizes a window lets the window manager give it.
struct SizeLimits {
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
};

struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0; // x, y relative to the root
    bool viewable = false;
};

class XScreen {
public:
    explicit XScreen(const std::string& displayName);
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool connected() const { return display != nullptr; }
    XWindow root() const;

    // Every window below the root (at any depth) whose name is `title`.
    std::vector<XWindow> findWindows(const std::string& title);
    // Waits until at least one such window is viewable.
    std::optional<XWindow> waitForWindow(const std::string& title, double timeoutSeconds);
    // The root's children that are mapped.
    std::vector<XWindow> viewableTopLevels();
    std::string windowName(XWindow window);
    std::optional<WindowGeometry> geometry(XWindow window);
    // From WM_NORMAL_HINTS; empty when the window sets no minimum and maximum.
    std::optional<SizeLimits> sizeLimits(XWindow window);
    // A property of 32-bit items (atoms, cardinals, Motif hints); empty when unset.
    std::vector<long> longProperty(XWindow window, const std::string& name);
    std::string atomName(long atom);
    // A screenshot of the window's area as it is shown on screen (the root's
    // contents), or of the whole screen for the root.
    Image capture(XWindow window);
    Image captureRect(int x, int y, int width, int height);
    // Sends the window manager's close request (WM_DELETE_WINDOW).
    void requestClose(XWindow window);

    // A plain top-level window of the test's own, standing in for a
    // screensaver host's preview window. Mapped and on screen on return.
    XWindow createWindow(int x, int y, int width, int height, Pixel background);
    void destroyWindow(XWindow window);
    void resizeWindow(XWindow window, int width, int height);
    void setMapped(XWindow window, bool mapped);
    // Asks for the window's key presses and button presses, as a settings
    // dialog does for its preview area, and counts those that arrived.
    void listenForInput(XWindow window);
    struct InputCount {
        int keys = 0, buttons = 0;
    };
    InputCount inputReceived(XWindow window);
    // What a host cares to find unchanged after a guest has left.
    struct WindowState {
        int width, height, mapState;
        long yourEventMask, allEventMasks;
        unsigned childCount;
        bool operator==(const WindowState&) const = default;
        friend void PrintTo(const WindowState& s, std::ostream* out) {
            *out << s.width << "x" << s.height << " map " << s.mapState << " masks 0x" << std::hex
                 << s.yourEventMask << "/0x" << s.allEventMasks << std::dec << " children "
                 << s.childCount;
        }
    };
    std::optional<WindowState> state(XWindow window);
    // Whether the pointer, where it is now, shows a cursor with any visible
    // pixel (the cursor image, as the server would draw it).
    bool cursorVisible();
    // The windows directly below `window`.
    std::vector<XWindow> children(XWindow window);
    // The window that has the keyboard focus; 0 for none or "the pointer's".
    XWindow inputFocus();
    // Waits until `window` has the keyboard focus; false after the timeout.
    bool waitForFocus(XWindow window, double timeoutSeconds);

    Display* display = nullptr;
};

// Counts pixels of `image` inside the rectangle for which `test` is true.
template <class Test>
int countPixels(const Image& image, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (test(image.at(x, y)))
                ++n;
        }
    }
    return n;
}
