// The fixed GL state every frame is drawn under.
#pragma once

struct GLFWwindow;

// Additive blending, no depth test, filled and smoothed polygons,
// multisampling: the GL part of the start-up state.
void setDrawState();

// glfwSwapInterval(1) for true, 0 for false: with 1 each swap waits for a
// display refresh, which is all that paces the main loop.
void setSwapInterval(bool enabled);

// setDrawState, then a swap every refresh and a cursor hidden over `window`,
// whose context is current.
void setupGlState(GLFWwindow* window);
