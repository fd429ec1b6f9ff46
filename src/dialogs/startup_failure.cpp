/*
 * Shows start-up failures in an information box and ends the process with status 0, after an
 * optional window-library shutdown.
 */
#include "dialogs/startup_failure.h"

#include "dialogs/message_box.h"
#include "product_strings.h"

#include <cstdlib>

namespace {

// Stays null until setWindowLibraryShutdown is called; until then WindowLibrary cleanup skips the
// call.
void (*windowLibraryShutdown)() = nullptr;

} // namespace

void reportStartupFailure(const char* message) {
    showMessageBox(message, kStartupFailureCaption, MessageIcon::Information);
}

void endAfterStartupFailure(StartupCleanup cleanup) {
    if (cleanup == StartupCleanup::WindowLibrary && windowLibraryShutdown)
        windowLibraryShutdown();
    std::exit(0);
}

void setWindowLibraryShutdown(void (*shutdown)()) {
    windowLibraryShutdown = shutdown;
}
