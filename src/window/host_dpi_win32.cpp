/*
 * Looks up the two per-thread DPI awareness calls and, through an object whose lifetime brackets
 * window creation, switches the thread to the host window's awareness and back. The lookup returns
 * both pointers or neither.
 */
#include "window/host_dpi_win32.h"

DpiAwarenessCalls lookUpDpiAwarenessCalls() {
    DpiAwarenessCalls calls;
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (!user32)
        return calls;
    // Only both together are of use.
    auto windowContext = reinterpret_cast<decltype(calls.windowContext)>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetWindowDpiAwarenessContext")));
    auto setThreadContext = reinterpret_cast<decltype(calls.setThreadContext)>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetThreadDpiAwarenessContext")));
    if (windowContext && setThreadContext) {
        calls.windowContext = windowContext;
        calls.setThreadContext = setThreadContext;
    }
    return calls;
}

HostDpiAwareness::HostDpiAwareness(HWND host, const DpiAwarenessCalls& calls) : calls(calls) {
    if (!calls.windowContext || !calls.setThreadContext)
        return;
    DPI_AWARENESS_CONTEXT hostContext = calls.windowContext(host);
    if (hostContext)
        previous = calls.setThreadContext(hostContext); // null when refused
}

// Restores only when the constructor's switch succeeded; with previous null nothing was changed,
// so nothing is undone.
HostDpiAwareness::~HostDpiAwareness() {
    if (previous)
        calls.setThreadContext(previous);
}
