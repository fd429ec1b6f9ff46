#include "app/main_loop.h"

#include "app/application.h"
#include "app/command_line.h"
#include "app/frame_pacer.h"
#include "fireworks/frame_schedule.h"
#include "platform/platform.h"
#include "render/attribute_buffers.h"
#include "render/frame_rate_counter.h"
#include "render/frame_rate_overlay.h"
#include "render/scene.h"
#include "window/callbacks.h"
#include "window/monitor_mode.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

namespace {

FrameSchedule frameSchedule;
FrameRateCounter frameRate;
FramePacer framePacer{refreshPeriod(0)};
// The benchmarks that measure what a frame costs run the real program with
// this set, so that its frames come as fast as they can be drawn.
constexpr const char* kUnpacedVariable = "PYRELUME_BENCHMARK_UNPACED";
bool paced = true;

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
    if (commandLine.runMode == RunMode::Preview && !previewHost->isShown()) {
        // Nobody can see the frames: no CPU for them. The short wait keeps
        // the host's destruction and stop requests noticed.
        glfwWaitEventsTimeout(kHiddenHostWait);
        return;
    }
    advanceFrame(commandLine.showFrameRate);
    glfwSwapBuffers(glfwWindow);
    glfwPollEvents(); // a key or button ends the process in here
    if (paced)
        waitForRefresh();
}

// Waits out what is left of the refresh in which the frame was shown, still
// answering events: a key or button ends the process in its callback as
// before, and a stop request or a close ends the wait at once.
void Application::waitForRefresh() {
    double deadline = glfwGetTime();
    deadline += framePacer.waitAfterFrame(deadline);
    for (double now = glfwGetTime(); now < deadline; now = glfwGetTime()) {
        glfwWaitEventsTimeout(deadline - now);
        if (stopRequested() || glfwWindowShouldClose(glfwWindow))
            return;
    }
}

void Application::runMainLoop() {
    prepareScene();
    const char* unpaced = std::getenv(kUnpacedVariable);
    paced = !unpaced || *unpaced == '\0';
    framePacer = FramePacer(refreshPeriod(monitorRefreshRate(glfwGetPrimaryMonitor())));
    bool running = true;
    for (;;) {
        drawOrWait();
        if (glfwGetKey(glfwWindow, GLFW_KEY_ESCAPE) != GLFW_RELEASE)
            running = false;
        if (glfwWindowShouldClose(glfwWindow))
            running = false;
        if (stopRequested() || fullScreenPushedAside())
            running = false;
        if (commandLine.runMode == RunMode::Preview) {
            // What the host did during the frame is taken in here, once,
            // before the questions of the next frame.
            previewHost->followHost();
            if (!previewHost->isUsable()) {
                // The host may already be starting our successor: let it
                // have the guard now rather than after the teardown.
                releaseNamedGuard();
                break;
            }
        }
        if (!running)
            break;
    }
    releaseAll();
}
