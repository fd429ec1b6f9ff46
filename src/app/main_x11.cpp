// Linux entry point. XScreenSaver's own options are read first; any other
// command line is the text the Windows host would pass: the arguments after
// the program name, joined by single spaces.
#include "app/entry_point.h"
#include "app/information_options.h"
#include "app/xscreensaver_options.h"
#include "dialogs/message_box.h"
#include "window/preview_host.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (auto text = readInformationRequest(argc, argv)) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    if (auto run = readXScreenSaverOptions(argc, argv, std::getenv("XSCREENSAVER_WINDOW"))) {
        // The daemon shows a hack's standard error itself; a dialog of ours
        // would outlive the blanked screen it appeared on.
        sendMessagesToStandardErrorOnly();
        std::unique_ptr<PreviewHost> host;
        if (!run->daemonWindow.empty()) {
            host = std::make_unique<PreviewHost>(run->args.parentWindow);
            host->followHost();
            if (!host->isUsable()) {
                // Whoever set the variable made a mistake worth a word:
                // without it the run would have gone full screen.
                std::fprintf(stderr, "pyrelume: XSCREENSAVER_WINDOW=%s is not a window\n",
                             run->daemonWindow.c_str());
                return 0;
            }
        }
        return runCommand(run->args, false, std::move(host));
    }
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return runScreensaver(text.c_str());
}
