// Drawing into the host's preview window needs an attach that lives inside
// the window library, which this build does not carry yet. Until it does, a
// preview finds no usable host and leaves before opening anything.
#include "window/attach.h"

#include <GLFW/glfw3.h>

#include <windows.h>

GLFWwindow* attachNativeWindow(NativeWindowHandle, GLFWwindow*) {
    return nullptr;
}

void detachNativeWindow(GLFWwindow* window) {
    glfwDestroyWindow(window);
}

void stopWatchingHost() {}

bool nativeWindowClientSize(NativeWindowHandle nativeWindow, int& width, int& height) {
    HWND host = reinterpret_cast<HWND>(nativeWindow);
    RECT client;
    if (!IsWindow(host) || !GetClientRect(host, &client))
        return false;
    width = client.right - client.left;
    height = client.bottom - client.top;
    return true;
}

bool isNativeWindowUsable(NativeWindowHandle) {
    return false;
}
