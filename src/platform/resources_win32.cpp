// Resources come from the executable's own .rc. A BITMAP resource holds the
// bitmap without its file header: the bitmap decoder reads it through GDI
// instead (bitmap_win32.cpp).
#include "platform/resources.h"

#include <windows.h>

ResourceBytes findResource(ResourceType type, int id) {
    LPCSTR typeName = type == ResourceType::TextFile ? "TEXTFILE" : RT_BITMAP;
    HRSRC info = FindResourceA(nullptr, MAKEINTRESOURCEA(id), typeName);
    if (!info)
        return {};
    HGLOBAL handle = LoadResource(nullptr, info);
    if (!handle)
        return {};
    ResourceBytes bytes;
    bytes.data = static_cast<const unsigned char*>(LockResource(handle));
    bytes.size = bytes.data ? SizeofResource(nullptr, info) : 0;
    return bytes;
}
