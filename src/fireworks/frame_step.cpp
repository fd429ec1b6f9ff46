#include "fireworks/frame_step.h"

#include "render/scene.h"

#include <GLFW/glfw3.h>

void advanceFrame() {
    drawFrame(static_cast<float>(glfwGetTime()));
}
