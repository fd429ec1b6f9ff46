#include "window/gl_context.h"

#include <GLFW/glfw3.h>

// GLFW asks GLX, which resolves core and extension names alike.
void* glEntryPoint(const char* name) {
    return reinterpret_cast<void*>(glfwGetProcAddress(name));
}
