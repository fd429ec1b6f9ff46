/*
 * Shows the Windows message box, ownerless and modal, with OK and the chosen icon.
 */
#include "dialogs/message_box.h"

#include <windows.h>

void showSystemMessageBox(const char* text, const char* caption, MessageIcon icon) {
    UINT style = icon == MessageIcon::Exclamation ? MB_ICONEXCLAMATION : MB_ICONINFORMATION;
    MessageBoxA(nullptr, text, caption, MB_OK | style);
}
