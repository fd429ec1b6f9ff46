// The host's preview window belongs to another process: Windows will not
// let us replace its window procedure, and Wine will not set a pixel format
// on it. So the preview draws into a child window of our own inside it, and
// the window library's attach (our patch to GLFW) wraps that child. The
// host itself is never touched, and the child follows its size.
#include "window/attach.h"

#include "product_strings.h"
#include "window/host_dpi_win32.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3native.h>

#include <algorithm>

namespace {

struct Preview {
    HWND host = nullptr;
    HWND child = nullptr;
    int width = 0, height = 0;
};

Preview preview;

HWND toHwnd(NativeWindowHandle nativeWindow) {
    return reinterpret_cast<HWND>(nativeWindow);
}

HWND createChildWindow(HWND host, int width, int height) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    // A device context of its own, as GL pixel formats want.
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kPreviewWindowClass;
    RegisterClassA(&windowClass); // fails harmlessly when already registered
    // Disabled, as the system's own previews are: Windows then hands the
    // mouse input over it to the host, and only the host ends the preview.
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE | WS_DISABLED;
    return CreateWindowExA(0, kPreviewWindowClass, kWindowTitle, style, 0, 0, std::max(width, 1),
                           std::max(height, 1), host, nullptr, instance, nullptr);
}

// The child covers the host's client area, whatever the host does to it.
void followHostSize() {
    int width = 0, height = 0;
    if (!preview.child ||
        !nativeWindowClientSize(reinterpret_cast<NativeWindowHandle>(preview.host), width, height))
        return;
    if (width == preview.width && height == preview.height)
        return;
    preview.width = width;
    preview.height = height;
    MoveWindow(preview.child, 0, 0, std::max(width, 1), std::max(height, 1), TRUE);
}

} // namespace

GLFWwindow* attachNativeWindow(NativeWindowHandle nativeWindow, GLFWwindow* share) {
    HWND host = toHwnd(nativeWindow);
    int width = 0, height = 0;
    if (!nativeWindowClientSize(nativeWindow, width, height))
        return nullptr;
    HWND child = nullptr;
    {
        HostDpiAwareness sameAsHost(host, lookUpDpiAwarenessCalls());
        child = createChildWindow(host, width, height);
    }
    if (!child)
        return nullptr;
    GLFWwindow* window = attachNativeWindow(child, share);
    if (!window) {
        DestroyWindow(child);
        return nullptr;
    }
    preview = {host, child, width, height};
    return window;
}

void detachNativeWindow(GLFWwindow* window) {
    glfwDestroyWindow(window);
    stopWatchingHost();
}

void stopWatchingHost() {
    if (preview.child)
        DestroyWindow(preview.child); // fails harmlessly when the host took it along
    preview = Preview{};
}

bool nativeWindowClientSize(NativeWindowHandle nativeWindow, int& width, int& height) {
    HWND host = toHwnd(nativeWindow);
    RECT client;
    if (!IsWindow(host) || !GetClientRect(host, &client))
        return false;
    width = client.right - client.left;
    height = client.bottom - client.top;
    return true;
}

bool isNativeWindowShown(NativeWindowHandle nativeWindow) {
    HWND host = toHwnd(nativeWindow);
    return IsWindowVisible(host) && !IsIconic(GetAncestor(host, GA_ROOT));
}

bool isNativeWindowUsable(NativeWindowHandle nativeWindow) {
    HWND host = toHwnd(nativeWindow);
    if (!IsWindow(host) || !IsWindowEnabled(host))
        return false;
    followHostSize();
    return true;
}
