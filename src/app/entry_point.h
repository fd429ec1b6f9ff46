// What the program does with its command line, shared by the platforms'
// own entry points.
#pragma once

#include "about/about_window.h"
#include "app/command_line.h"
#include "window/preview_host.h"

#include <memory>

// Parses the screensaver host's command-line text and runs it. Always
// returns 0.
int runScreensaver(const char* commandLineText, const ProgramInstance& program = {});

// Runs the mode in `args`. A guarded run first makes sure no other guarded
// instance is alive. A preview draws into `host` when the caller has already
// looked at it, else into the window `args` names. Always returns 0.
int runCommand(const CommandLineArgs& args, bool guarded,
               std::unique_ptr<PreviewHost> host = nullptr, const ProgramInstance& program = {});

// Whether a mode keeps a second instance out.
bool isGuardedMode(RunMode mode);

// True when this process may run: no other guarded instance is alive.
bool isFirstInstance();

// Takes the guard for a run of `mode`. A preview keeps asking for a short
// while: the host restarts its preview by destroying the old one's window and
// starting a new one at once, and the old one lets the guard go only when it
// has seen its window gone. Every other mode asks once.
bool takeGuard(RunMode mode);
