// Stands in for the screensaver host's settings page: a window of another
// process into which "/p HWND" draws. It prints its window's handle, then
// does what the test asks through files in the folder given on its command
// line: "disable" disables the window, "destroy" destroys it (and ends).
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string commandFolder;
constexpr UINT_PTR kPollTimer = 1;

bool commandGiven(const char* name) {
    std::string path = commandFolder + "\\" + name;
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        if (commandGiven("disable"))
            EnableWindow(window, FALSE);
        if (commandGiven("destroy"))
            DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND createHost() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = hostProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "PyrelumeTestHost";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, windowClass.lpszClassName, "Preview host",
                           WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 100, 80, 320, 240, nullptr,
                           nullptr, windowClass.hInstance, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: preview_host COMMAND-FOLDER\n");
        return 2;
    }
    commandFolder = argv[1];
    HWND host = createHost();
    if (!host)
        return 1;
    std::printf("%lu\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(host)));
    std::fflush(stdout);
    SetTimer(host, kPollTimer, 50, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
