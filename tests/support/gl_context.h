// A real GL context for tests: a private Xvfb, a GLFW window made with the
// program's own hints, and the program's GL function table loaded from it.
#pragma once

#include "support/xvfb_server.h"

#include <cstdint>
#include <memory>
#include <vector>

struct GLFWwindow;

class GlTestContext {
public:
    // Starts the server, opens a visible width x height window and makes its
    // context current. Check `ready()` before use.
    GlTestContext(int width = 256, int height = 256);
    ~GlTestContext();

    bool ready() const { return window != nullptr; }
    // Reads the back buffer's colour at (x, y), y counted from the bottom as
    // GL does, as 8-bit RGBA.
    std::vector<std::uint8_t> readPixel(int x, int y);

    std::unique_ptr<XvfbServer> server;
    GLFWwindow* window = nullptr;
    int width, height;
};
