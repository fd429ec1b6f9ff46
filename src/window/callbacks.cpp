#include "window/callbacks.h"

#include "dialogs/message_box.h"
#include "product_strings.h"
#include "render/window_size.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

void onGlfwError(int, const char* description) {
    showMessageBox(description, kWindowLibraryErrorCaption, MessageIcon::Information);
}

void onWindowSize(GLFWwindow*, int width, int height) {
    setWindowSize(width, height);
}

// A screensaver ends on the first sign of a user. It leaves at once, without
// the orderly release: the process is going away and the system reclaims all.
void onKey(GLFWwindow*, int, int, int, int) {
    std::exit(0);
}

void onMouseButton(GLFWwindow*, int, int, int) {
    std::exit(0);
}

void onCursorPos(GLFWwindow*, double, double) {}

void onScroll(GLFWwindow*, double, double) {}

namespace {
bool hadFocus = false;
bool pushedAside = false;
} // namespace

void onWindowFocus(GLFWwindow*, int focused) {
    if (focused)
        hadFocus = true;
    else if (hadFocus)
        pushedAside = true;
}

void onWindowIconify(GLFWwindow*, int iconified) {
    if (iconified)
        pushedAside = true;
}

void watchForPushAside(GLFWwindow* window) {
    glfwSetWindowFocusCallback(window, onWindowFocus);
    glfwSetWindowIconifyCallback(window, onWindowIconify);
    // On Windows a full-screen window is activated while it is made, before
    // a callback can be there to hear it; only later changes are reported.
    if (glfwGetWindowAttrib(window, GLFW_FOCUSED))
        onWindowFocus(window, GLFW_TRUE);
}

bool fullScreenPushedAside() {
    return pushedAside;
}
