// The floor for frame costs: the screensaver's own full-screen window and
// context, but each frame only clears and swaps.
#include "bench_window.h"
#include "platform/platform.h"
#include "render/gl_functions.h"

#include <GLFW/glfw3.h>

int main() {
    openScreensaverWindow();
    while (!stopRequested()) {
        gl.clear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(application->glfwWindow);
        glfwPollEvents();
    }
    delete application;
    return 0;
}
