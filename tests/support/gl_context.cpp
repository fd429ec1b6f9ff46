#include "support/gl_context.h"

#include "render/gl_functions.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

GlTestContext::GlTestContext(int w, int h)
    : server(std::make_unique<XvfbServer>()), width(w), height(h) {
    if (!server->running())
        return;
    setenv("DISPLAY", server->display.c_str(), 1);
    if (!glfwInit())
        return;
    // The program's own hints, so the tests see the context it draws with.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 1);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_ROBUSTNESS, GLFW_LOSE_CONTEXT_ON_RESET);
    glfwWindowHint(GLFW_SAMPLES, 4);
    glfwWindowHint(GLFW_STEREO, GLFW_FALSE);
    window = glfwCreateWindow(width, height, "pyrelume gl test", nullptr, nullptr);
    if (!window)
        return;
    glfwMakeContextCurrent(window);
    resolveGlFunctions(
        [](const char* name) { return reinterpret_cast<void*>(glfwGetProcAddress(name)); });
}

GlTestContext::~GlTestContext() {
    if (window)
        glfwDestroyWindow(window);
    glfwTerminate();
    gl = GlFunctions{};
}

std::vector<std::uint8_t> GlTestContext::readPixel(int x, int y) {
    std::vector<std::uint8_t> rgba(4);
    gl.finish();
    gl.readPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}
