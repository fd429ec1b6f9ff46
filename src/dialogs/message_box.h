// Messages to the user. Each goes to standard error and, unless the process
// is told not to or is on its way out, to the system's own modal message
// box as well (message_box.cpp decides, for both homes).
#pragma once

enum class MessageIcon { Information, Exclamation };

// Shows a modal message box with no owner window and returns when the user
// has dismissed it. The text also goes to standard error, which is all that
// appears when no display can be opened.
void showMessageBox(const char* text, const char* caption, MessageIcon icon);

// From now on messages go to standard error only, never to a dialog: for a
// host that shows a program's errors itself (XScreenSaver).
void sendMessagesToStandardErrorOnly();

// The system's own message box, one per home (message_box_x11.cpp,
// message_box_win32.cpp), behind showMessageBox: shows the dialog and
// returns once it is dismissed; does nothing when no display can be opened.
void showSystemMessageBox(const char* text, const char* caption, MessageIcon icon);
