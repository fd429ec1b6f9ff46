/*
 * Sets the fixed blend, fill and smoothing state, then refresh-paced swaps and a hidden cursor,
 * through setupGlState.
 */
#include "render/gl_state.h"

#include "render/gl_functions.h"

#include <GLFW/glfw3.h>

void setDrawState() {
    gl.cullFace(GL_FRONT_AND_BACK); // recorded only: culling stays off
    gl.enable(GL_BLEND);
    gl.blendFunc(GL_ONE, GL_ONE); // overlapping sparks add their light
    gl.polygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl.enable(GL_MULTISAMPLE);
    gl.enable(GL_LINE_SMOOTH);
    gl.enable(GL_POLYGON_SMOOTH);
}

void setSwapInterval(bool enabled) {
    // glfwSwapInterval acts on whichever context is current, so call this only once one is.
    glfwSwapInterval(enabled ? 1 : 0);
}

void setupGlState(GLFWwindow* window) {
    setDrawState();
    setSwapInterval(true);
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
}
