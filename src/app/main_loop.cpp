#include "app/main_loop.h"

#include "app/command_line.h"
#include "fireworks/frame_step.h"
#include "platform/platform.h"
#include "render/attribute_buffers.h"
#include "render/scene.h"
#include "window/application.h"
#include "window/attach.h"

#include <GLFW/glfw3.h>

static void releaseApplication() {
    delete application;
    application = nullptr;
}

void releaseAll() {
    releaseShaderProgram();
    releaseSparkTexture();
    deleteBuffers();
    releaseApplication();
    releaseParticlePool();
    releaseQuadMesh();
}

void Application::runMainLoop() {
    prepareScene();
    bool running = true;
    for (;;) {
        advanceFrame();
        glfwSwapBuffers(glfwWindow);
        glfwPollEvents(); // a key or button ends the process in here
        if (glfwGetKey(glfwWindow, GLFW_KEY_ESCAPE) != GLFW_RELEASE)
            running = false;
        if (glfwWindowShouldClose(glfwWindow))
            running = false;
        if (stopRequested())
            running = false;
        if (commandLine->runMode == RunMode::Preview &&
            !isNativeWindowUsable(commandLine->parentWindow)) {
            break;
        }
        if (!running)
            break;
    }
    releaseAll();
}
