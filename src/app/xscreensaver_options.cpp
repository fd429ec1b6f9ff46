/*
 * Turns the options XScreenSaver passes to a hack into a run mode and a window id.
 * readXScreenSaverOptions checks every argument with isOption and notes which options appeared. It
 * then chooses a preview into the --window-id window, a preview into XSCREENSAVER_WINDOW's window
 * for --root, or else a full-screen run. readWindowId reads the id text.
 */
#include "app/xscreensaver_options.h"

#include <cstdint>
#include <cstring>

bool isOption(const char* arg, const char* name) {
    if (arg[0] != '-')
        return false;
    // arg[1] exists because arg[0] is '-'. "-" and "--" leave an empty rest, which matches no
    // name.
    const char* rest = arg[1] == '-' ? arg + 2 : arg + 1;
    return std::strcmp(rest, name) == 0;
}

namespace {

int digitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    // In base 10 a hex letter gives 10 to 15, which is not below the base, so "1a" is rejected.
    return value < base ? value : -1;
}

} // namespace

std::int32_t readWindowId(const char* text) {
    if (!text)
        return 0;
    int base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
    }
    if (*text == '\0')
        return 0;
    std::uint64_t value = 0;
    for (; *text != '\0'; ++text) {
        int digit = digitValue(*text, base);
        if (digit < 0)
            return 0;
        value = value * base + digit;
        // The check runs after each digit, so the 64-bit value cannot wrap. "0x80000000" returns
        // 0.
        if (value > INT32_MAX)
            return 0; // X ids use 29 bits at most
    }
    return static_cast<std::int32_t>(value);
}

std::optional<XScreenSaverRun> readXScreenSaverOptions(int argc, const char* const* argv,
                                                       const char* xscreensaverWindow) {
    bool seen = false;
    bool root = false;
    bool fps = false;
    const char* windowId = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (isOption(arg, "root")) {
            seen = root = true;
        } else if (isOption(arg, "window-id")) {
            seen = true;
            // The ++i keeps the id from being read as an option. A trailing --window-id with no
            // value gives "", which reads as window 0.
            windowId = i + 1 < argc ? argv[++i] : "";
        } else if (isOption(arg, "fps")) {
            seen = fps = true;
        } else if (isOption(arg, "window")) {
            seen = true; // accepted; nothing to do with it yet
        }
    }
    if (!seen)
        return std::nullopt;
    XScreenSaverRun run{CommandLineArgs(RunMode::Screensaver, 0), ""};
    // The settings pane adds --window-id after --root: the preview wins.
    if (windowId) {
        run.args = CommandLineArgs(RunMode::Preview, readWindowId(windowId));
    } else if (root && xscreensaverWindow && *xscreensaverWindow) {
        run.args = CommandLineArgs(RunMode::Preview, readWindowId(xscreensaverWindow));
        run.daemonWindow = xscreensaverWindow;
    }
    run.args.showFrameRate = fps;
    return run;
}
