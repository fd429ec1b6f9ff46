/*
 * Builds a real GL context step by step: start a private Xvfb, point DISPLAY at it, start GLFW,
 * apply the program's hints, create a window, make it current and load the program's GL table. Any
 * failed step returns early with window still null, so ready() reports false.
 */
#include "support/gl_context.h"

#include "render/gl_functions.h"
#include "window/gl_context.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

GlTestContext::GlTestContext(int w, int h)
    : server(std::make_unique<XvfbServer>()), width(w), height(h) {
    if (!server->running())
        return;
    setenv("DISPLAY", server->display.c_str(), 1);
    if (!glfwInit())
        return;
    // The program's own hints and loader, so the tests see the context it
    // draws with.
    applyContextHints();
    window = glfwCreateWindow(width, height, "pyrelume gl test", nullptr, nullptr);
    if (!window)
        return;
    glfwMakeContextCurrent(window);
    loadGlEntryPoints();
}

GlTestContext::~GlTestContext() {
    if (window)
        glfwDestroyWindow(window);
    glfwTerminate();
    // Empties the shared GL function table, so it holds no entry points of the context just
    // destroyed.
    gl = GlFunctions{};
}

std::vector<std::uint8_t> GlTestContext::readPixel(int x, int y) {
    std::vector<std::uint8_t> rgba(4);
    // Waits for all queued drawing, so the read sees its result.
    gl.finish();
    gl.readPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}
