#include "app/main_loop.h"

#include "app/application.h"
#include "app/command_line.h"
#include "fireworks/frame_schedule.h"
#include "platform/platform.h"
#include "render/attribute_buffers.h"
#include "render/frame_rate_counter.h"
#include "render/frame_rate_overlay.h"
#include "render/scene.h"
#include "window/attach.h"
#include "window/callbacks.h"

#include <GLFW/glfw3.h>

namespace {

FrameSchedule frameSchedule;
FrameRateCounter frameRate;

// How long a preview whose host is out of sight waits between looks.
constexpr double kHiddenHostWait = 0.1;

void releaseApplication() {
    delete application;
    application = nullptr;
}

} // namespace

const FrameActions kFrameActions{uploadBuffers, drawFrame, uploadSlots};

void advanceFrame(bool showFrameRate) {
    double t = glfwGetTime(); // the one clock reading of this frame
    stepFrame(frameSchedule, *scene.particlePool, t, kFrameActions);
    if (showFrameRate) {
        frameRate.countFrame(t);
        drawFrameRateOverlay(frameRate.framesPerSecond());
    }
}

void releaseAll() {
    releaseShaderProgram();
    releaseSparkTexture();
    deleteBuffers();
    releaseApplication();
    releaseParticlePool();
    releaseQuadMesh();
}

void Application::drawOrWait() {
    if (commandLine->runMode == RunMode::Preview &&
        !isNativeWindowShown(commandLine->parentWindow)) {
        // Nobody can see the frames: no CPU for them. The short wait keeps
        // the host's destruction and stop requests noticed.
        glfwWaitEventsTimeout(kHiddenHostWait);
        return;
    }
    advanceFrame(commandLine->showFrameRate);
    glfwSwapBuffers(glfwWindow);
    glfwPollEvents(); // a key or button ends the process in here
}

void Application::runMainLoop() {
    prepareScene();
    bool running = true;
    for (;;) {
        drawOrWait();
        if (glfwGetKey(glfwWindow, GLFW_KEY_ESCAPE) != GLFW_RELEASE)
            running = false;
        if (glfwWindowShouldClose(glfwWindow))
            running = false;
        if (stopRequested() || fullScreenPushedAside())
            running = false;
        if (commandLine->runMode == RunMode::Preview &&
            !isNativeWindowUsable(commandLine->parentWindow)) {
            // The host may already be starting our successor: let it have
            // the guard now rather than after the teardown.
            releaseNamedGuard();
            break;
        }
        if (!running)
            break;
    }
    releaseAll();
}
