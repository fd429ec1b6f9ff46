// Bitmap resources read through GDI, a pixel at a time: the resource holds
// no file header for a byte decoder, and start-up reads only 21,845 texels
// plus the About picture this way.
#include "platform/bitmap.h"

#include <windows.h>

namespace {

void readPixels(HDC memory, BitmapPixels& out) {
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    unsigned char* at = out.rgb.data();
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            COLORREF c = GetPixel(memory, x, y); // rows counted from the top
            *at++ = GetRValue(c);
            *at++ = GetGValue(c);
            *at++ = GetBValue(c);
        }
    }
}

} // namespace

bool decodeBitmap(int id, BitmapPixels& out) {
    out = {};
    HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    if (!bitmap)
        return false;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    out.width = info.bmWidth;
    out.height = info.bmHeight;

    HWND desktop = GetDesktopWindow();
    HDC screen = GetDC(desktop);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    readPixels(memory, out);
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(desktop, screen);
    DeleteObject(bitmap);
    return true;
}
