// Drawing into a window that belongs to someone else: the screensaver
// host's preview area (or, on X11, the window XScreenSaver hands a hack).
#pragma once

#include <cstdint>

struct GLFWwindow;

// A native window handle as a number (an HWND on Windows, an XID on X11).
using NativeWindowHandle = std::intptr_t;

// Wraps the native window in a GLFW window whose context draws into it at
// its size. Everything GLFW offers then works on the result; destroying it
// leaves the native window alive and as it was. Null when GLFW is not
// initialised or the handle is not a window.
GLFWwindow* attachNativeWindow(NativeWindowHandle nativeWindow, GLFWwindow* share);

// Destroys a window made by attachNativeWindow and stops watching its host,
// which is left alive and as it was.
void detachNativeWindow(GLFWwindow* window);

// Forgets the watched host and closes the connection used to watch it;
// detachNativeWindow does this too. For a run that looked at a host without
// attaching to it.
void stopWatchingHost();

// The native window's client size; false when it is not a window.
bool nativeWindowClientSize(NativeWindowHandle nativeWindow, int& width, int& height);

// False once the host has disabled or destroyed its window. Also keeps an
// attached window sized to its host, so it is checked once per frame.
bool isNativeWindowUsable(NativeWindowHandle nativeWindow);

// Whether the native window can be seen at all: false while it or a window
// it sits in is unmapped or minimised, when drawing into it is wasted.
bool isNativeWindowShown(NativeWindowHandle nativeWindow);
