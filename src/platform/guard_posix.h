// The single-instance guard on Linux: one instance per user and display, as
// a Windows named event lives in its user's session.
#pragma once

#include <string>

// The guard's socket name for `name`, a user and a display ("host:N.S"; the
// screen number is left out, since one server has one screensaver).
std::string userGuardName(const char* name, unsigned uid, const char* display);
