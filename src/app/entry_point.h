// What the program does with its command line, shared by the platforms'
// own entry points.
#pragma once

// Parses the command line, applies the single-instance guard, and runs the
// About window or the screensaver. Always returns 0.
int runScreensaver(const char* commandLineText);

// True when this process may run: no other guarded instance is alive.
bool isFirstInstance();
