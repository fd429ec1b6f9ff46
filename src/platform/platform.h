// The few operating-system services the program needs beyond GLFW. Windows
// meets them with the Win32 calls of the same purpose; the X11 build with
// small counterparts of its own.
#pragma once

enum class MessageIcon { Information, Exclamation };

// Shows a modal message box with no owner window and returns when the user
// has dismissed it. The text also goes to standard error, which is all that
// appears when no display can be opened.
void showMessageBox(const char* text, const char* caption, MessageIcon icon);

// Takes the named system-wide guard for the life of the process. False when
// another living process already holds it.
bool acquireNamedGuard(const char* name);

// Operating-system version as major * 10 + minor.
int osVersionNumber();

// Opens a web page in the user's browser, without waiting and without
// reporting a failure.
void openWebPage(const char* url);

// Makes errors from the window system harmless: a host window that vanishes
// mid-frame must not end the process, and a lost display connection ends it
// at once with status 0 instead of hanging. Safe to call more than once.
void installDisplayErrorHandlers();

// Turns the usual requests to stop (SIGTERM, SIGINT, SIGHUP) into a flag the
// main loop reads between frames; a second request ends the process at once.
void installStopSignals();
bool stopRequested();
