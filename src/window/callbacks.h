// GLFW callbacks. Any key or mouse button ends the screensaver at once;
// motion and the wheel are ignored.
#pragma once

struct GLFWwindow;

void onGlfwError(int code, const char* description);
void onWindowSize(GLFWwindow* window, int width, int height);
void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
void onMouseButton(GLFWwindow* window, int button, int action, int mods);
void onCursorPos(GLFWwindow* window, double x, double y);
void onScroll(GLFWwindow* window, double xOffset, double yOffset);

// Full screen only. A full-screen saver that another window pushes aside
// (a notification, an elevation prompt, an application taking the focus)
// would run on unseen, minimised, with the system still thinking it is up:
// it ends instead, as the system's own screen savers do. Only a loss of the
// activation it had counts, never not having it yet.
void onWindowFocus(GLFWwindow* window, int focused);
void onWindowIconify(GLFWwindow* window, int iconified);
// Installs those two on a new full-screen window, counting the activation
// it may already have.
void watchForPushAside(GLFWwindow* window);
// True once the full-screen window has lost the activation or been minimised.
bool fullScreenPushedAside();
