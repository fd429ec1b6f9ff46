/*
 * Answers "--version" and "--help" before anything else runs. readInformationRequest checks each
 * argument after the program name with isOption, so one or two dashes both work, and returns the
 * text for the first of the two it meets. Every other argument is skipped, so "--fps --help" still
 * gets the help.
 */
#include "app/information_options.h"

#include "app/xscreensaver_options.h"
#include "product_version.h"

namespace {

// The caller prints this as is on standard output. It lists the Windows switches and
// XScreenSaver's options side by side.
constexpr const char* kUsage =
    "Usage: pyrelume [/s | /p N | /c | --root | --window-id ID] [--fps]\n"
    "A 3-D fireworks screensaver. Any key or mouse button ends it.\n"
    "\n"
    "  (none)          full screen; only one such instance runs at a time\n"
    "  /s              full screen, always starts\n"
    "  /p N            preview inside window N (a decimal window id)\n"
    "  /c              the About window\n"
    "  --root          draw into the window in $XSCREENSAVER_WINDOW\n"
    "                  (full screen without it)\n"
    "  --window-id ID  preview inside window ID (hex 0x... or decimal)\n"
    "  --fps           show the frame rate in the lower-left corner\n"
    "  --version       print the version and exit\n"
    "  --help          print this help and exit\n";

} // namespace

std::optional<std::string> readInformationRequest(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (isOption(argv[i], "version"))
            return std::string("pyrelume ") + PYRELUME_VERSION + "\n";
        if (isOption(argv[i], "help"))
            return std::string(kUsage);
    }
    return std::nullopt;
}
