#include "platform/platform.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {
HANDLE guardEvent = nullptr;
}

// A named event, used only for its existence: the name lives as long as a
// handle to it is open, so until releaseNamedGuard or the end of the process.
bool acquireNamedGuard(const char* name) {
    std::wstring wideName(name, name + std::char_traits<char>::length(name));
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, wideName.c_str());
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(event);
        return false;
    }
    guardEvent = event;
    return true;
}

void releaseNamedGuard() {
    if (guardEvent)
        CloseHandle(guardEvent);
    guardEvent = nullptr;
}

int osVersionNumber() {
    DWORD version = GetVersion();
    int major = LOBYTE(LOWORD(version));
    int minor = HIBYTE(LOWORD(version));
    return major * 10 + minor;
}

void openWebPage(const char* url) {
    ShellExecuteA(nullptr, "open", url, nullptr, nullptr, SW_SHOWNORMAL);
}

// Windows reports a vanished window as a failed call, never as a fatal
// error, so there is nothing to catch.
void installDisplayErrorHandlers() {}

// The host ends a screensaver through its window (a closed preview, a key,
// WM_CLOSE), not with signals.
void installStopSignals() {}

bool stopRequested() {
    return false;
}
