// The start every whole-frame benchmark shares: the screensaver's own
// full-screen window, context and GL state, ended by the usual signals.
#pragma once

#include "app/application.h"
#include "app/command_line.h"
#include "platform/platform.h"

inline void openScreensaverWindow() {
    installStopSignals();
    application = new Application(CommandLineArgs(RunMode::Screensaver, 0));
}
