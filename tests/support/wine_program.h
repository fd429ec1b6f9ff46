// The Windows build, Pyrelume.scr, run under Wine on a test's private X
// server, and what a test needs to know about Wine's own windows.
#pragma once

#include "support/child_process.h"
#include "support/x_screen.h"
#include "support/xvfb_server.h"

#include <memory>
#include <string>
#include <vector>

// The .scr under test, named at run time by PYRELUME_WINDOWS_SCR (make
// windows-test sets it), so that no build keeps a path to a .scr that may
// since have gone stale.
std::string scrPath();
// Built beside it: the same program without its vertex shader, and a
// stand-in for the host of a preview.
std::string scrWithoutVertexShaderPath();
std::string previewHostPath();
// What is missing of those, said for a test's failure; empty when nothing
// is. Each test checks it first, so that a run without them fails at once
// rather than waiting for windows of a program Wine could not find.
std::string windowsBuildProblem();
inline constexpr const char* kWinePrefix = PYRELUME_WINE_PREFIX;

// Starts a Windows program with `args` on the server's display, through
// scripts/windows/wine-run.sh. Wine execs its way to the Windows program, so
// the child's process id and exit status are the program's own.
std::unique_ptr<ChildProcess> startWineProgram(const XvfbServer& server, const std::string& path,
                                               const std::vector<std::string>& args);

// The same for the .scr.
std::unique_ptr<ChildProcess> startScr(const XvfbServer& server,
                                       const std::vector<std::string>& args);

// The Windows name of a Linux path (Wine puts the root on drive Z:).
std::string windowsPath(const std::string& path);

// Ends every Wine process of the prefix and waits until its server is gone.
// The server otherwise stays a few seconds after the last program, with a
// desktop process tied to the X server it first met.
void endWine();

// The top-level windows that show on the screen: mapped, drawable and with
// a part inside the screen. Wine keeps mapped windows of its own that show
// nothing: 1 x 1 ones just off the top-left corner, and an input-only one
// over the whole screen while a full-screen window holds the pointer.
std::vector<XWindow> shownWindows(XScreen& screen);
