// Linux entry point: the arguments after the program name, joined by single
// spaces, are the command-line text the Windows host would pass.
#include "app/entry_point.h"

#include <string>

int main(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return runScreensaver(text.c_str());
}
