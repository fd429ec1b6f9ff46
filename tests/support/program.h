// Shorthands for end-to-end tests of the built program on a private Xvfb.
#pragma once

#include "support/child_process.h"
#include "support/x_screen.h"
#include "support/xvfb_server.h"

#include <memory>
#include <string>
#include <vector>

inline constexpr const char* kProgramPath = PYRELUME_BINARY;
inline constexpr const char* kScreensaverTitle = "Brightvane Screensaver";

// Starts the built program with `args` on the given server's display.
inline std::unique_ptr<ChildProcess> startProgram(const XvfbServer& server,
                                                  const std::vector<std::string>& args,
                                                  std::vector<std::string> env = {}) {
    env.push_back("DISPLAY=" + server.display);
    return std::make_unique<ChildProcess>(kProgramPath, args, env);
}

// Runs xdotool against the server's display and waits for it.
inline bool xdotool(const XvfbServer& server, const std::vector<std::string>& args) {
    auto status = runToCompletion("xdotool", args, {"DISPLAY=" + server.display}, 10);
    return status && *status == 0;
}
