// Stands in for the screensaver host's settings page: a window of another
// process into which "/p HWND" draws.
//
//   preview_host COMMAND-FOLDER [WIDTH HEIGHT]
//
// WIDTH x HEIGHT is the window's client area (the settings dialog's preview
// area is 152 x 112); without them the window is 320 x 240 from corner to
// corner. It reports on standard output, a line each:
//   "window N"   the handle of its window, at the start and after a restart
//   "child N"    a child window made inside window N (a preview attaching)
//   "click X Y"  a left button pressed at X, Y of its client area
//   "key VK"     a key pressed while it had the keyboard
// and does what the test asks through files in COMMAND-FOLDER: "disable"
// disables the window, "destroy" destroys it (and ends), "restart" makes a
// new window and destroys the old one at once, as the settings dialog does
// when it starts another preview (the file is removed, so that the test can
// ask again).
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kClassName = "PyrelumeTestHost";
constexpr int kLeft = 100, kTop = 80;
constexpr UINT kPollMilliseconds = 20;

std::string commandFolder;
int clientWidth = 0, clientHeight = 0; // 0: the default outer size
HWND current = nullptr;

std::string commandPath(const char* name) {
    return commandFolder + "\\" + name;
}

bool commandGiven(const char* name) {
    return GetFileAttributesA(commandPath(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void report(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}

HWND createHost() {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE;
    RECT frame{0, 0, 320, 240};
    if (clientWidth > 0 && clientHeight > 0) {
        frame = {0, 0, clientWidth, clientHeight};
        AdjustWindowRect(&frame, style, FALSE);
    }
    HWND window = CreateWindowExA(0, kClassName, "Preview host", style, kLeft, kTop,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window)
        report("window %lu\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
    return window;
}

void CALLBACK pollCommands(HWND, UINT, UINT_PTR, DWORD) {
    if (!current)
        return;
    if (commandGiven("restart")) {
        DeleteFileA(commandPath("restart").c_str());
        HWND old = current;
        current = createHost();
        DestroyWindow(old);
        if (!current)
            PostQuitMessage(1);
        return;
    }
    if (commandGiven("disable"))
        EnableWindow(current, FALSE);
    if (commandGiven("destroy"))
        DestroyWindow(current);
}

LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_CREATE)
            report("child %lu\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
        return 0;
    case WM_LBUTTONDOWN:
        report("click %d %d\n", static_cast<int>(static_cast<short>(LOWORD(lParam))),
               static_cast<int>(static_cast<short>(HIWORD(lParam))));
        return 0;
    case WM_KEYDOWN:
        report("key %u\n", static_cast<unsigned>(wParam));
        return 0;
    case WM_DESTROY:
        // Not when a restart replaced it.
        if (window == current) {
            current = nullptr;
            PostQuitMessage(0);
        }
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: preview_host COMMAND-FOLDER [WIDTH HEIGHT]\n");
        return 2;
    }
    commandFolder = argv[1];
    if (argc == 4) {
        clientWidth = std::atoi(argv[2]);
        clientHeight = std::atoi(argv[3]);
    }
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = hostProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
    current = createHost();
    if (!current)
        return 1;
    // A timer of the thread rather than of a window, which a restart
    // replaces.
    SetTimer(nullptr, 0, kPollMilliseconds, pollCommands);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
