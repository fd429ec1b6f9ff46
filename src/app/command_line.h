// The run mode and host window handle that the screensaver host passes on
// the command line ("/p 1234", "/s", "/c:5678").
#pragma once

#include <cstdint>

enum class RunMode : std::int32_t { Preview = 0, Screensaver = 1, Configure = 2, None = 3 };

class CommandLineArgs {
public:
    explicit CommandLineArgs(const char* text);
    CommandLineArgs(RunMode mode, std::int32_t window) : runMode(mode), parentWindow(window) {}

    RunMode runMode = RunMode::None;
    // The number after the switch: in Preview mode the host's window.
    std::int32_t parentWindow = 0;
    // XScreenSaver's "--fps": the frame rate drawn over the picture. The
    // Windows host has no such switch, so only its options set it.
    bool showFrameRate = false;
};

// Reads a decimal number the way atoi does (leading white space, a sign,
// digits up to the first non-digit, 0 when there are none), but saturates
// where atoi's result would be undefined.
std::int32_t readHandleNumber(const char* text);
