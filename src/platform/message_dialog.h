// The system's own modal message box, behind showMessageBox (platform.h),
// which decides whether one is shown at all.
#pragma once

#include "platform/platform.h"

// Shows the dialog and returns once it is dismissed; does nothing when no
// display can be opened.
void showMessageDialog(const char* text, const char* caption, MessageIcon icon);
