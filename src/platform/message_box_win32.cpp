/*
 * Shows a modal Windows message box with an OK button and an exclamation or information icon.
 */
#include "platform/message_dialog.h"

#include <windows.h>

void showMessageDialog(const char* text, const char* caption, MessageIcon icon) {
    UINT style = icon == MessageIcon::Exclamation ? MB_ICONEXCLAMATION : MB_ICONINFORMATION;
    MessageBoxA(nullptr, text, caption, MB_OK | style);
}
