// What the program does with its command line, shared by the platforms'
// own entry points.
#pragma once

#include "about/about_window.h"
#include "app/command_line.h"

// Parses the screensaver host's command-line text and runs it. Always
// returns 0.
int runScreensaver(const char* commandLineText, const ModuleStart& start = {});

// Runs the mode in `args`, taken as the process-wide record. A guarded run
// first makes sure no other guarded instance is alive. Always returns 0.
int runCommand(CommandLineArgs* args, bool guarded, const ModuleStart& start = {});

// Whether a mode keeps a second instance out.
bool isGuardedMode(RunMode mode);

// True when this process may run: no other guarded instance is alive.
bool isFirstInstance();
