// The few operating-system services the program needs beyond GLFW. Windows
// meets them with the Win32 calls of the same purpose; the X11 build with
// small counterparts of its own.
//
// The whole of what differs between systems, and where each build meets it
// (shared code sees only these headers; each folder's CMakeLists.txt lists
// a home's files once):
//
//   header                 Linux/X11                       Windows
//   platform/platform.h    platform_posix.cpp,             platform_win32.cpp
//                          guard_posix, display_errors_x11,
//                          signals_posix
//   platform/resources.h   resources_embedded_table.cpp    resources_win32.cpp (.rc)
//   platform/bitmap.h      bitmap_embedded.cpp,            bitmap_win32.cpp
//                          bmp_bytes_stb.cpp
//   dialogs/message_box.h  dialogs/message_box_x11.cpp     dialogs/message_box_win32.cpp
//                          (on the toolkit, toolkit_*_x11)
//   window/preview_host.h  window/preview_host_x11.cpp     window/preview_host_win32.cpp
//   window/gl_context.h    window/gl_entry_points_x11.cpp  window/gl_entry_points_win32.cpp
//   window/keyboard_focus.h  keyboard_focus_x11.cpp        keyboard_focus_win32.cpp
//   about/about_window.h   about/about_window_x11.cpp      about/about_window_win32.cpp
//   the entry point        app/main_x11.cpp                app/main_win32.cpp
//
// Shared: showMessageBox (dialogs/message_box.cpp), which writes every
// message to standard error and opens the system's dialog when one may be
// shown, and dialogs/startup_failure.h, built on it.
#pragma once

// Takes the named system-wide guard, held until releaseNamedGuard or the
// end of the process. False when another living process already holds it.
bool acquireNamedGuard(const char* name);

// Lets the guard go now, for a process that is ending: a successor started
// at the same moment need not wait for this one's teardown. Does nothing
// when no guard is held.
void releaseNamedGuard();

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
// main loop and any open dialog read; a second request ends the process at
// once. A closed pipe on standard output is ignored.
void installStopSignals();
bool stopRequested();
