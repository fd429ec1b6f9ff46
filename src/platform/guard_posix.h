// The single-instance guard on Linux: one instance per user and display, as
// a Windows named event lives in its user's session.
#pragma once

#include <string>

// The guard's socket name for `name`, a user and a display.
std::string userGuardName(const char* name, unsigned uid, const char* display);

// One text for every way of naming the same X server: ":0", ":0.1" and
// "unix:0" all give ":0". Another host keeps its name ("host:10"); a text
// that is not a display name is kept as it is.
std::string displayKey(const char* display);
