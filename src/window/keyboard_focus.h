// Making sure the keys that end the show reach its window.
#pragma once

struct GLFWwindow;

// Gives a full-screen window the keyboard when another window holds it. A
// window manager does this by itself; on a bare X server nobody else would.
void takeKeyboardFocus(GLFWwindow* window);
