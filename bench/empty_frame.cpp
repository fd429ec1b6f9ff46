// The floor for frame costs: the screensaver's own full-screen window and
// context, but each frame only clears and swaps.
#include "bench_window.h"
#include "counted_frames.h"
#include "platform/platform.h"
#include "render/gl_functions.h"

#include <GLFW/glfw3.h>

int main(int argc, char** argv) {
    long counted = countedFrames(argc, argv);
    openScreensaverWindow();
    for (long frame = 0; !stopRequested(); ++frame) {
        gl.clear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(application->glfwWindow);
        glfwPollEvents();
        if (countFrame(frame + 1, counted))
            break;
    }
    delete application;
    return 0;
}
