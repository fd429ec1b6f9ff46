// Windows entry point: the screensaver host passes its switch in the
// command-line text, after the program's name.
#include "app/entry_point.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    return runScreensaver(commandLine, ProgramInstance{instance, showCommand});
}
