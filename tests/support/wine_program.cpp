/*
 * Locates the Windows build and its companion files from PYRELUME_WINDOWS_SCR, starts them under
 * Wine on a test's Xvfb display, and sorts Wine's windows into shown and unshown. The companion
 * paths come from the .scr's directory. windowsBuildProblem checks that all three exist. startScr
 * and startWineProgram hand the prefix and program to the wine-run launcher, and endWine stops the
 * prefix's wineserver.
 */
#include "support/wine_program.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <fstream>

std::string scrPath() {
    const char* path = std::getenv("PYRELUME_WINDOWS_SCR");
    return path ? path : "";
}

namespace {

std::string besideScr(const std::string& name) {
    std::string scr = scrPath();
    // find_last_of gives npos when there is no slash, and npos + 1 wraps to 0, so only the name is
    // returned. For "/b/x.scr" the result is "/b/" + name.
    return scr.substr(0, scr.find_last_of('/') + 1) + name;
}

} // namespace

std::string scrWithoutVertexShaderPath() {
    return besideScr("PyrelumeWithoutVertexShader.scr");
}

std::string previewHostPath() {
    return besideScr("preview_host.exe");
}

std::string windowsBuildProblem() {
    if (scrPath().empty())
        return "PYRELUME_WINDOWS_SCR names no .scr to test (make windows-test sets it)";
    // Checked in this order, so the first missing file is the one reported.
    for (const std::string& path : {scrPath(), scrWithoutVertexShaderPath(), previewHostPath()}) {
        if (!std::ifstream(path).good())
            return "no " + path + ": run make windows";
    }
    return "";
}

std::unique_ptr<ChildProcess> startWineProgram(const XvfbServer& server, const std::string& path,
                                               const std::vector<std::string>& args) {
    // The launcher receives the prefix first, then the Windows program, then the program's
    // arguments.
    std::vector<std::string> all{kWinePrefix, path};
    all.insert(all.end(), args.begin(), args.end());
    return std::make_unique<ChildProcess>(PYRELUME_WINE_RUN, all,
                                          std::vector<std::string>{"DISPLAY=" + server.display});
}

std::unique_ptr<ChildProcess> startScr(const XvfbServer& server,
                                       const std::vector<std::string>& args) {
    return startWineProgram(server, scrPath(), args);
}

std::string windowsPath(const std::string& path) {
    // For example, "/tmp/a" becomes "Z:\tmp\a".
    std::string name = "Z:" + path;
    for (char& c : name) {
        if (c == '/')
            c = '\\';
    }
    return name;
}

void endWine() {
    std::vector<std::string> env{std::string("WINEPREFIX=") + kWinePrefix};
    // Fails harmlessly when no server is running.
    runToCompletion("wineserver", {"-k"}, env);
    // -k kills the prefix's processes, and -w waits until the server has exited.
    runToCompletion("wineserver", {"-w"}, env);
}

std::vector<XWindow> shownWindows(XScreen& screen) {
    std::vector<XWindow> shown;
    for (XWindow w : screen.viewableTopLevels()) {
        XWindowAttributes a;
        // Input-only windows, such as Wine's full-screen one, and windows whose attributes cannot
        // be read are skipped.
        if (!XGetWindowAttributes(screen.display, w, &a) || a.c_class != InputOutput)
            continue;
        int screenWidth = DisplayWidth(screen.display, DefaultScreen(screen.display));
        int screenHeight = DisplayHeight(screen.display, DefaultScreen(screen.display));
        // Keeps windows that overlap the screen by at least one pixel. A 1 x 1 window at (-1, -1)
        // gives -1 + 1 = 0, which is not above 0, so it is dropped.
        if (a.x + a.width > 0 && a.y + a.height > 0 && a.x < screenWidth && a.y < screenHeight)
            shown.push_back(w);
    }
    return shown;
}
