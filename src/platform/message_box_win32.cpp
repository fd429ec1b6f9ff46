#include "platform/platform.h"

#include <windows.h>

#include <cstdio>

namespace {
bool standardErrorOnly = false;
}

void sendMessagesToStandardErrorOnly() {
    standardErrorOnly = true;
}

void showMessageBox(const char* text, const char* caption, MessageIcon icon) {
    // Seen only when the program is started from a console (or under Wine
    // with no display), as on X11.
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    if (standardErrorOnly)
        return;
    UINT style = icon == MessageIcon::Exclamation ? MB_ICONEXCLAMATION : MB_ICONINFORMATION;
    MessageBoxA(nullptr, text, caption, MB_OK | style);
}
