#include "app/entry_point.h"

#include "about/about_window.h"
#include "app/command_line.h"
#include "platform/platform.h"
#include "window/application.h"

namespace {
constexpr const char* kGuardName = "K_OPENGL_SCREENSAVER";
}

bool isFirstInstance() {
    return acquireNamedGuard(kGuardName);
}

int runScreensaver(const char* commandLineText) {
    commandLineArgs = new CommandLineArgs(commandLineText);
    RunMode mode = commandLineArgs->runMode;
    if ((mode == RunMode::Preview || mode == RunMode::None) && !isFirstInstance()) {
        return 0;
    }
    if (mode == RunMode::Configure) {
        AboutWindow about; // runs until the window is closed
        return 0;
    }
    if (mode == RunMode::Preview) {
        return 0; // drawing into the host's window is not built yet
    }
    Application* app = new Application(commandLineArgs);
    application = app;
    app->runMainLoop();
    return 0;
}
