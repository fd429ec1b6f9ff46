#include "app/entry_point.h"

#include "about/about_window.h"
#include "app/application.h"
#include "app/command_line.h"
#include "platform/platform.h"
#include "product_strings.h"
#include "window/preview_host.h"

#include <chrono>
#include <thread>

namespace {
// Long enough for a preview that is going to see its host gone (within a
// frame, or a tenth of a second while the host is hidden) and let go.
constexpr auto kPreviewGuardGrace = std::chrono::milliseconds(800);
constexpr auto kGuardPoll = std::chrono::milliseconds(20);
} // namespace

bool isFirstInstance() {
    return acquireNamedGuard(kGuardName);
}

bool takeGuard(RunMode mode) {
    if (isFirstInstance())
        return true;
    if (mode != RunMode::Preview)
        return false;
    auto giveUp = std::chrono::steady_clock::now() + kPreviewGuardGrace;
    while (std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(kGuardPoll);
        if (isFirstInstance())
            return true;
    }
    return false;
}

bool isGuardedMode(RunMode mode) {
    return mode == RunMode::Preview || mode == RunMode::None;
}

int runScreensaver(const char* commandLineText, const ProgramInstance& program) {
    CommandLineArgs args(commandLineText);
    return runCommand(args, isGuardedMode(args.runMode), nullptr, program);
}

int runCommand(const CommandLineArgs& args, bool guarded, std::unique_ptr<PreviewHost> host,
               const ProgramInstance& program) {
    installStopSignals();
    if (guarded && !takeGuard(args.runMode))
        return 0;
    if (args.runMode == RunMode::Configure) {
        AboutWindow about(program); // runs until the window is closed
        return 0;
    }
    // A preview with no window to draw in has nothing to do: leave quietly
    // before anything opens rather than show an error over the host.
    if (args.runMode == RunMode::Preview) {
        if (!host)
            host = std::make_unique<PreviewHost>(args.parentWindow);
        host->followHost();
        if (!host->isUsable())
            return 0;
    }
    Application* app = new Application(args, std::move(host));
    application = app;
    app->runMainLoop();
    return 0;
}
