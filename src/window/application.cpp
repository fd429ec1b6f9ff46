/*
 * Builds and tears down the one application window. The constructor runs four steps in a fixed
 * order: GLFW starts with its error callback in place, the size is chosen and stored for the draw,
 * the window is opened with its callbacks, current context and GL functions, and the GL state is
 * set on the result. In preview the window is attached to the host; otherwise it is full screen on
 * the primary monitor. The destructor releases the window by the same route it was made and then
 * ends GLFW.
 */
#include "window/application.h"

#include "platform/platform.h"
#include "render/gl_functions.h"
#include "render/gl_state.h"
#include "window/attach.h"
#include "window/callbacks.h"
#include "window/window_icon.h"
#include "window/window_size.h"
#include "window/window_title.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

Application* application = nullptr;

namespace {
constexpr int kLegacyWidth = 800;
constexpr int kLegacyHeight = 600;
constexpr int kModernOsVersion = 60;
} // namespace

// Each step relies on the one before: openWindow reads the size that chooseWindowSize stored.
Application::Application(CommandLineArgs* args) : commandLine(args) {
    initGlfw();
    chooseWindowSize();
    openWindow();
    setupGlState(*this);
}

Application::~Application() {
    // A preview window goes through the attach module, so the window inside the host is destroyed
    // and the watch on the host is released with it.
    if (glfwWindow && commandLine->runMode == RunMode::Preview) {
        detachNativeWindow(glfwWindow);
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
    if (!glfwInit()) {
        // Start-up carries on: every later call reports through the error
        // callback and the window step ends the process.
        showMessageBox("Failed to initialize GLFW", "Debug", MessageIcon::Information);
    }
}

void Application::chooseWindowSize() {
    int width = kLegacyWidth;
    int height = kLegacyHeight;
    if (commandLine->runMode == RunMode::Preview) {
        // A host that is not a window leaves 0 x 0; the attach then fails.
        width = height = 0;
        nativeWindowClientSize(commandLine->parentWindow, width, height);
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
    // Any selector other than 0 gives the height.
    return selector == 0 ? mode->width : mode->height;
}

void Application::openWindow() {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 1);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_ROBUSTNESS, GLFW_LOSE_CONTEXT_ON_RESET);
    glfwWindowHint(GLFW_SAMPLES, 4);
    glfwWindowHint(GLFW_STEREO, GLFW_FALSE);

    if (commandLine->runMode == RunMode::Preview) {
        glfwWindow = attachNativeWindow(commandLine->parentWindow, nullptr);
    } else {
        glfwWindow = glfwCreateWindow(windowWidth, windowHeight, kWindowTitle,
                                      glfwGetPrimaryMonitor(), nullptr);
    }
    if (!glfwWindow) {
        showMessageBox("Failed to open window", "Debug", MessageIcon::Information);
        glfwTerminate();
        std::exit(0);
    }

    glfwSetWindowSizeCallback(glfwWindow, onWindowSize);
    glfwSetKeyCallback(glfwWindow, onKey);
    glfwSetMouseButtonCallback(glfwWindow, onMouseButton);
    glfwSetCursorPosCallback(glfwWindow, onCursorPos);
    glfwSetScrollCallback(glfwWindow, onScroll);
    // The context must be current before loadGlFunctions runs, because the entry-point lookup asks
    // the current context.
    glfwMakeContextCurrent(glfwWindow);
    setWindowIcon(glfwWindow);
    loadGlFunctions();
}

void Application::setSwapInterval(bool enabled) {
    glfwSwapInterval(enabled ? 1 : 0);
}

void Application::setWindowIcon(GLFWwindow* window) {
    // Built on the first call and kept, so later calls reuse the same pixels.
    static auto pixels = buildWindowIcon();
    GLFWimage image{kIconSize, kIconSize, pixels.data()};
    glfwSetWindowIcon(window, 1, &image);
}

void Application::loadGlFunctions() {
    resolveGlFunctions(
        [](const char* name) { return reinterpret_cast<void*>(glfwGetProcAddress(name)); });
}
