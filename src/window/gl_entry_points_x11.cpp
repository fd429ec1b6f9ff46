#include "render/gl_functions.h"
#include "window/gl_context.h"

#include <GLFW/glfw3.h>

namespace {

// GLFW asks GLX, which resolves core and extension names alike.
void* glxEntryPoint(const char* name) {
    return reinterpret_cast<void*>(glfwGetProcAddress(name));
}

} // namespace

void loadGlEntryPoints() {
    resolveGlFunctions(glxEntryPoint);
}
