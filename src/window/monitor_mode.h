// Full screen without a change of display mode.
#pragma once

struct GLFWmonitor;

// Asks the next full-screen window for the monitor's current refresh rate
// and colour depth. Left to choose, GLFW takes the highest refresh rate it
// finds at the window's size, so a monitor that runs below its best rate
// would switch modes (a black flash, rearranged windows) on start and again
// on exit. Does nothing when the mode cannot be read.
void keepMonitorMode(GLFWmonitor* monitor);

// How many times a second the monitor's current mode refreshes; 0 when the
// mode cannot be read or the system does not say.
int monitorRefreshRate(GLFWmonitor* monitor);
