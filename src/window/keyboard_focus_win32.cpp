#include "window/keyboard_focus.h"

// GLFW brings a new full-screen window to the foreground on Windows.
void takeKeyboardFocus(GLFWwindow*) {}
