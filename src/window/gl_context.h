// The context the program draws with, shared by the screensaver's window and
// by anything else that must draw exactly as it does (the GL tests).
#pragma once

// Asks for the context of every window made after this: GL 1.0 or later
// (the driver gives its compatibility profile), 4x multisampling, no stereo,
// and a lost context on reset.
void applyContextHints();

// Fills the program's GL function table from the current context, leaving
// null what does not resolve. Each system has its own way to look entry
// points up (gl_entry_points_<platform>.cpp).
void loadGlEntryPoints();
