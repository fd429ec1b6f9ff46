// A private X server for one test: Xvfb picks a free display number itself
// (-displayfd), so tests never collide with each other or a real display.
#pragma once

#include <string>
#include <sys/types.h>

class XvfbServer {
public:
    // Starts Xvfb with one screen of the given size, 24-bit colour and,
    // unless asked otherwise, GLX (without it, like a VNC or remote X server
    // with no GL, no GL window can open).
    XvfbServer(int width = 1280, int height = 720, bool withGlx = true);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const { return pid > 0 && !display.empty(); }

    pid_t pid = -1;
    std::string display; // ":N"
};
