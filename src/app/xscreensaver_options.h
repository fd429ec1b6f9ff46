// XScreenSaver starts its hacks with options of its own rather than the
// Windows switches: "--root" (draw into the window named by the
// XSCREENSAVER_WINDOW variable), "--window-id ID" (the settings pane's
// preview) and "--fps" (show the frame rate; alone, a full-screen run).
// Either dash form is accepted, as XScreenSaver's hacks do.
#pragma once

#include "app/command_line.h"

#include <optional>
#include <string>

struct XScreenSaverRun {
    CommandLineArgs args;
    // The daemon's XSCREENSAVER_WINDOW when the run draws into it, to say
    // so should it not be a window; empty otherwise. (The settings pane's
    // --window-id goes unreported: the pane may close at any moment.)
    std::string daemonWindow;
};

// The run the options ask for, or nothing when the command line holds none
// of them (it is then read as the Windows host's). Such runs are never
// guarded: XScreenSaver starts one per screen and stops them itself. An
// empty XSCREENSAVER_WINDOW counts as unset.
std::optional<XScreenSaverRun> readXScreenSaverOptions(int argc, const char* const* argv,
                                                       const char* xscreensaverWindow);

// Whether `arg` is the option `name` written "--name" or "-name".
bool isOption(const char* arg, const char* name);

// Reads a window id written in hex with 0x or in decimal; 0 when the text
// is not such a number or does not fit 32 bits.
std::int32_t readWindowId(const char* text);
