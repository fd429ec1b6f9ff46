#include "app/application.h"

#include "dialogs/startup_failure.h"
#include "dialogs/window_icon.h"
#include "platform/platform.h"
#include "product_strings.h"
#include "render/gl_state.h"
#include "render/window_size.h"
#include "window/callbacks.h"
#include "window/gl_context.h"
#include "window/keyboard_focus.h"
#include "window/monitor_mode.h"

#include <GLFW/glfw3.h>

Application* application = nullptr;

namespace {
constexpr int kLegacyWidth = 800;
constexpr int kLegacyHeight = 600;
constexpr int kModernOsVersion = 60;
} // namespace

Application::Application(const CommandLineArgs& args, std::unique_ptr<PreviewHost> host)
    : commandLine(args), previewHost(std::move(host)) {
    initGlfw();
    chooseWindowSize();
    openWindow();
    setupGlState(glfwWindow);
}

Application::~Application() {
    if (glfwWindow && commandLine.runMode == RunMode::Preview) {
        previewHost.reset(); // the window inside goes first, then the host
    } else if (glfwWindow) {
        glfwDestroyWindow(glfwWindow);
    }
    glfwWindow = nullptr;
    glfwTerminate();
}

void Application::initGlfw() {
    installDisplayErrorHandlers();
    // Installed first so that a failing initialisation is reported too.
    glfwSetErrorCallback(onGlfwError);
    setWindowLibraryShutdown(glfwTerminate);
    // Nothing after this can work without the library: going on would only
    // add one "not initialized" report per call to the one that matters.
    if (!glfwInit())
        exitOnStartupFailure("Failed to initialize GLFW", StartupCleanup::None);
}

void Application::chooseWindowSize() {
    int width = kLegacyWidth;
    int height = kLegacyHeight;
    if (commandLine.runMode == RunMode::Preview) {
        // A host that is not a window leaves 0 x 0; the window inside it
        // then fails to open.
        width = height = 0;
        previewHost->clientSize(width, height);
    } else if (osVersionNumber() >= kModernOsVersion) {
        int modeWidth = primaryModeSize(0);
        int modeHeight = primaryModeSize(1);
        if (modeWidth > 0 && modeHeight > 0) {
            width = modeWidth;
            height = modeHeight;
        }
    }
    setWindowSize(width, height);
}

int Application::osVersionNumber() {
    return ::osVersionNumber();
}

// 0 when the library, the monitor or its mode cannot be read.
int Application::primaryModeSize(int selector) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode)
        return 0;
    return selector == 0 ? mode->width : mode->height;
}

void Application::openWindow() {
    applyContextHints();

    if (commandLine.runMode == RunMode::Preview) {
        glfwWindow = previewHost->openWindowInside(nullptr);
    } else {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        keepMonitorMode(monitor);
        // Losing the activation ends the run (onWindowFocus), so GLFW's own
        // answer to it, minimising, is not wanted: without a window manager
        // that cannot be done, and the attempt is reported as an error.
        glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);
        glfwWindow = glfwCreateWindow(windowWidth, windowHeight, kWindowTitle, monitor, nullptr);
    }
    if (!glfwWindow)
        exitOnStartupFailure("Failed to open window", StartupCleanup::WindowLibrary);
    if (commandLine.runMode != RunMode::Preview)
        takeKeyboardFocus(glfwWindow);

    glfwSetWindowSizeCallback(glfwWindow, onWindowSize);
    // A preview is the host's: only the host ends it (by destroying, hiding
    // or closing its window), never a key or a click that happens to land
    // on the picture.
    if (commandLine.runMode != RunMode::Preview) {
        glfwSetKeyCallback(glfwWindow, onKey);
        glfwSetMouseButtonCallback(glfwWindow, onMouseButton);
        watchForPushAside(glfwWindow);
    }
    glfwSetCursorPosCallback(glfwWindow, onCursorPos);
    glfwSetScrollCallback(glfwWindow, onScroll);
    glfwMakeContextCurrent(glfwWindow);
    setWindowIcon(glfwWindow);
    loadGlFunctions();
}

void Application::setWindowIcon(GLFWwindow* window) {
    static auto pixels = buildWindowIcon();
    GLFWimage image{kIconSize, kIconSize, pixels.data()};
    glfwSetWindowIcon(window, 1, &image);
}

void Application::loadGlFunctions() {
    loadGlEntryPoints();
}
