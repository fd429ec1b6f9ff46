// The preview's child window lives in another process's window. When the
// two disagree on DPI awareness (GLFW makes us per-monitor aware; a settings
// dialog may be unaware), Windows scales the child's coordinates, and on a
// 125-200 % display the picture covers only part of the area or spills out
// of it. Creating the child under the host's own awareness avoids that.
#pragma once

#include <windows.h>

// The two calls involved, which Windows has only since 10 (version 1607):
// looked up at run time, null where the system lacks them.
struct DpiAwarenessCalls {
    DPI_AWARENESS_CONTEXT(WINAPI* windowContext)(HWND) = nullptr;
    DPI_AWARENESS_CONTEXT(WINAPI* setThreadContext)(DPI_AWARENESS_CONTEXT) = nullptr;
};

DpiAwarenessCalls lookUpDpiAwarenessCalls();

// While it lives, windows this thread creates take the host's awareness;
// the thread's own comes back when it goes. Without the calls, or when the
// host's awareness cannot be read, it changes nothing.
class HostDpiAwareness {
public:
    HostDpiAwareness(HWND host, const DpiAwarenessCalls& calls);
    ~HostDpiAwareness();
    HostDpiAwareness(const HostDpiAwareness&) = delete;
    HostDpiAwareness& operator=(const HostDpiAwareness&) = delete;

    DpiAwarenessCalls calls;
    DPI_AWARENESS_CONTEXT previous = nullptr; // null when nothing was changed
};
