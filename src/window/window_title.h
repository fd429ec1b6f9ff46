#pragma once

// The title of the screensaver's window, also what tests and users look for.
inline constexpr const char* kWindowTitle = "Brightvane Screensaver";
