#include "app/entry_point.h"

#include "about/about_window.h"
#include "app/application.h"
#include "app/command_line.h"
#include "platform/platform.h"
#include "window/attach.h"

namespace {
constexpr const char* kGuardName = "K_OPENGL_SCREENSAVER";
}

bool isFirstInstance() {
    return acquireNamedGuard(kGuardName);
}

bool isGuardedMode(RunMode mode) {
    return mode == RunMode::Preview || mode == RunMode::None;
}

int runScreensaver(const char* commandLineText, const ModuleStart& start) {
    CommandLineArgs* args = new CommandLineArgs(commandLineText);
    return runCommand(args, isGuardedMode(args->runMode), start);
}

int runCommand(CommandLineArgs* args, bool guarded, const ModuleStart& start) {
    commandLineArgs = args;
    installStopSignals();
    if (guarded && !isFirstInstance())
        return 0;
    if (args->runMode == RunMode::Configure) {
        AboutWindow about(start); // runs until the window is closed
        return 0;
    }
    // A preview with no window to draw in has nothing to do: leave quietly
    // before anything opens rather than show an error over the host.
    if (args->runMode == RunMode::Preview && !isNativeWindowUsable(args->parentWindow)) {
        return 0;
    }
    Application* app = new Application(args);
    application = app;
    app->runMainLoop();
    return 0;
}
