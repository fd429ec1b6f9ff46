#include "fireworks/frame_step.h"

#include "fireworks/frame_schedule.h"
#include "render/attribute_buffers.h"
#include "render/scene.h"

#include <GLFW/glfw3.h>

namespace {

FrameSchedule frameSchedule;

} // namespace

void advanceFrame() {
    double t = glfwGetTime(); // the one clock reading of this frame
    stepFrame(frameSchedule, *scene.particlePool, t, {uploadBuffers, drawFrame});
}
