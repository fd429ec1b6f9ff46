// Drawing into a window that belongs to someone else: the screensaver
// host's preview area (or, on X11, the window XScreenSaver hands a hack).
#pragma once

#include <cstdint>

struct GLFWwindow;
struct _XDisplay; // Xlib's Display, kept out of the shared code

// A native window handle as a number (an HWND on Windows, an XID on X11).
using NativeWindowHandle = std::intptr_t;

// The host's window, from the first look at it to the end of the run. Its
// questions change nothing: what the host did since the last frame is taken
// in by followHost alone, which the main loop calls once a frame, just before
// it asks whether the run goes on. (On X11 whether the host lives and its
// size are as of that call; the other answers ask the system as it stands.)
class PreviewHost {
public:
    // Looks at the host for the first time (on X11, starts watching it). A
    // handle that is not a window gives a host that is never usable.
    explicit PreviewHost(NativeWindowHandle nativeWindow);
    // Destroys the window opened inside, if any, and lets the host go: it is
    // left alive and as it was.
    ~PreviewHost();
    PreviewHost(const PreviewHost&) = delete;
    PreviewHost& operator=(const PreviewHost&) = delete;

    // Opens a GLFW window that draws into the host at its client size.
    // Everything GLFW offers then works on it; it stays ours until this
    // object goes. Null when GLFW is not initialised or the host is not a
    // window.
    GLFWwindow* openWindowInside(GLFWwindow* share);

    // Takes in what the host did since the last call (on X11, the events
    // queued for it: a resize, its destruction) and keeps the window inside
    // at the host's size.
    void followHost();

    // False once the host has disabled or destroyed its window.
    bool isUsable() const;
    // Whether the host can be seen at all: false while it or a window it
    // sits in is unmapped or minimised, when drawing into it is wasted.
    bool isShown() const;
    // The host's client size; false when it is not a window.
    bool clientSize(int& width, int& height) const;

    NativeWindowHandle host = 0;
    GLFWwindow* window = nullptr; // opened inside the host; ours to destroy
    int width = 0, height = 0;    // the host's size as last followed
    // X11: a connection of our own, only for watching the host, which GLFW
    // would not tell us about; `watching` once the host has been found and
    // `gone` once its destruction has been seen.
    _XDisplay* watchConnection = nullptr;
    bool watching = false;
    bool gone = false;
    // Windows: the child window of ours inside the host that `window` wraps.
    NativeWindowHandle child = 0;
};
