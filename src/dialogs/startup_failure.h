// The one way a failure at start-up is reported and, when it is fatal, how
// the process ends: a "Debug" box, then status 0, as for every other exit.
#pragma once

// What must be shut down before a fatal exit. Only the window library needs
// it: leaving it up could keep a full-screen mode on the monitor.
enum class StartupCleanup { None, WindowLibrary };

// Shows `message` in a "Debug" box and returns once it is dismissed.
void reportStartupFailure(const char* message);

// Shuts down what `cleanup` names and ends the process with status 0, the
// one place a failed start-up leaves. Nothing else is released: the system
// reclaims it all.
[[noreturn]] void endAfterStartupFailure(StartupCleanup cleanup);

// Reports `message`, then ends as above.
[[noreturn]] inline void exitOnStartupFailure(const char* message, StartupCleanup cleanup) {
    reportStartupFailure(message);
    endAfterStartupFailure(cleanup);
}

// The window layer hands over its shutdown once the library is in use, so
// code below it can end the process without knowing the library.
void setWindowLibraryShutdown(void (*shutdown)());
