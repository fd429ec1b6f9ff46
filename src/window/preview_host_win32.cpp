// The host's preview window belongs to another process: Windows will not
// let us replace its window procedure, and Wine will not set a pixel format
// on it. So the preview draws into a child window of our own inside it, and
// the window library's attachNativeWindow (our patch to GLFW) wraps that
// child. The host itself is never touched, and the child follows its size.
#include "window/preview_host.h"

#include "product_strings.h"
#include "window/host_dpi_win32.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3native.h>

#include <algorithm>

namespace {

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

} // namespace

// Windows answers every question about the host as it stands, so there is
// nothing to take in at the first look.
PreviewHost::PreviewHost(NativeWindowHandle nativeWindow) : host(nativeWindow) {}

PreviewHost::~PreviewHost() {
    if (window)
        glfwDestroyWindow(window);
    if (child)
        DestroyWindow(toHwnd(child)); // fails harmlessly when the host took it along
}

GLFWwindow* PreviewHost::openWindowInside(GLFWwindow* share) {
    int startWidth = 0, startHeight = 0;
    if (!clientSize(startWidth, startHeight))
        return nullptr;
    HWND ours = nullptr;
    {
        HostDpiAwareness sameAsHost(toHwnd(host), lookUpDpiAwarenessCalls());
        ours = createChildWindow(toHwnd(host), startWidth, startHeight);
    }
    if (!ours)
        return nullptr;
    window = attachNativeWindow(ours, share);
    if (!window) {
        DestroyWindow(ours);
        return nullptr;
    }
    child = reinterpret_cast<NativeWindowHandle>(ours);
    width = startWidth;
    height = startHeight;
    return window;
}

// The child covers the host's client area, whatever the host does to it. A
// host that has let us go is left alone: the loop ends on it.
void PreviewHost::followHost() {
    int newWidth = 0, newHeight = 0;
    if (!child || !isUsable() || !clientSize(newWidth, newHeight))
        return;
    if (newWidth == width && newHeight == height)
        return;
    width = newWidth;
    height = newHeight;
    MoveWindow(toHwnd(child), 0, 0, std::max(width, 1), std::max(height, 1), TRUE);
}

bool PreviewHost::clientSize(int& clientWidth, int& clientHeight) const {
    RECT client;
    if (!IsWindow(toHwnd(host)) || !GetClientRect(toHwnd(host), &client))
        return false;
    clientWidth = client.right - client.left;
    clientHeight = client.bottom - client.top;
    return true;
}

bool PreviewHost::isShown() const {
    return IsWindowVisible(toHwnd(host)) && !IsIconic(GetAncestor(toHwnd(host), GA_ROOT));
}

bool PreviewHost::isUsable() const {
    return IsWindow(toHwnd(host)) && IsWindowEnabled(toHwnd(host));
}
