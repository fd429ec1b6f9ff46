// The fixed strings by which users, their systems and our tests know the
// screensaver, gathered so that a reviewer sees them together. Each stays
// byte for byte as the releases before had it, odd as some look: window
// manager rules, scripts and the tests match on them, and a new release's
// guard must keep out an older release still running.
//
// One header for both homes: most strings are shared, and the two that only
// one home uses say so below, so nobody has to open a second file to learn
// that the other home has no counterpart. It lives in resources/, beside
// product_version.h.in, because every folder of src/, down to platform/,
// may include from here.
//
// Kept elsewhere: the .scr's file properties (version_info.rc: the resource
// compiler cannot read C++), the XScreenSaver and desktop entries
// (packaging/), and the program's file name inside its command-line texts
// (app/information_options.cpp, app/main_x11.cpp), which read best whole.
#pragma once

// --- Both homes ---

// The screensaver window's title: full screen, and the window a preview
// draws in. Users and the tests find the window by it.
// (app/application.cpp, window/attach_*.cpp)
inline constexpr const char* kWindowTitle = "Brightvane Screensaver";

// The single-instance guard's name: a named event on Windows, the stem of an
// abstract socket's name on X11. (app/entry_point.cpp)
inline constexpr const char* kGuardName = "K_OPENGL_SCREENSAVER";

// The About window. (about/about_window.cpp)
inline constexpr const char* kAboutCaption = "About";
// The class Windows registers the window under; on X11 the class half of
// its WM_CLASS, which window managers match on.
inline constexpr const char* kAboutClassName = "HalvensteadWindowClass";
inline constexpr const char* kAboutTitle = "Pyrelume 3D Screensaver";
inline constexpr const char* kAboutButtonText = "Visit website";

// The maker's web site as the About notice names it. The button opens the
// configured home page instead (aboutPageUrl), which is this host unless a
// distributor chose another. A macro only so that the notice below is one
// literal that reads as the user sees it.
#define PYRELUME_MAKER_SITE_HOST "pyrelume.example"
inline constexpr const char* kMakerSiteHost = PYRELUME_MAKER_SITE_HOST;
// Three lines with CR LF between them, the line end Windows' static text
// control breaks at (the X11 window breaks at it too).
inline constexpr const char* kAboutNotice =
    "Copyright (C) 2025 " PYRELUME_MAKER_SITE_HOST ". All rights reserved.\r\n"
    "Find more free screensavers at " PYRELUME_MAKER_SITE_HOST ".\r\n"
    "Questions or help: support@" PYRELUME_MAKER_SITE_HOST;

// Captions of the message boxes.
// A failed start-up: a shader, the mesh, the window library or the window.
// (platform/startup_failure.cpp)
inline constexpr const char* kStartupFailureCaption = "Debug";
// An error the window library reports while running. (window/callbacks.cpp)
inline constexpr const char* kWindowLibraryErrorCaption = "Error";
// The About window could not be made. (about/about_window_*.cpp)
inline constexpr const char* kAboutErrorCaption = "Error!";

// --- Windows only ---

// The class of the child window a preview draws in, inside the host's
// window. (window/attach_win32.cpp)
inline constexpr const char* kPreviewWindowClass = "PyrelumePreview";

// --- X11 only ---

// The instance half of WM_CLASS on the About window and the message boxes.
// (platform/x11_toolkit/toolkit_x11.cpp)
inline constexpr const char* kX11ClassInstance = "pyrelume";
