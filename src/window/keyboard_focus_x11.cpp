#include "window/keyboard_focus.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

// Only a focus held by some other window is taken. When the focus follows
// the pointer (the server's default), keys already reach a window that
// covers the screen, and moving the focus away from the pointer would send
// this window a focus-out event, which GLFW answers by trying to iconify a
// full-screen window.
void takeKeyboardFocus(GLFWwindow* window) {
    Display* display = glfwGetX11Display();
    if (!display)
        return;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == PointerRoot || focus == None || focus == glfwGetX11Window(window))
        return;
    glfwFocusWindow(window);
}
