// The one application object: it owns the GLFW window and runs start-up,
// the main loop and the release of the window.
#pragma once

#include "app/command_line.h"

struct GLFWwindow;

class Application {
public:
    // Runs the start-up steps in order and returns with a current context
    // and the GL state set; ends the process when no window can be opened.
    explicit Application(CommandLineArgs* commandLine);
    ~Application();

    void initGlfw();
    void chooseWindowSize();
    void openWindow();
    void setSwapInterval(bool enabled);
    int osVersionNumber();
    int primaryModeSize(int selector);
    void setWindowIcon(GLFWwindow* window);
    void loadGlFunctions();
    void runMainLoop();

    CommandLineArgs* commandLine = nullptr;
    GLFWwindow* glfwWindow = nullptr;
};

// Set by the entry point once the constructor has returned.
extern Application* application;
