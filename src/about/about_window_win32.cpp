// The About window on Windows: system static controls and a push button
// carry the texts, and the picture is painted by hand beneath them.
#include "about/about_window.h"
#include "dialogs/message_box.h"
#include "platform/platform.h"
#include "product_strings.h"
#include "resource_ids.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <string>

namespace {

constexpr int kNoticeId = 10;
constexpr int kTitleId = 30;
constexpr int kButtonId = 10; // BN_CLICKED is 0, so a click arrives as wParam 10
constexpr int kUser32IconId = 104;
constexpr int kClassIconSize = 16;
constexpr DWORD kStaticStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE;

// Shared with the window procedure, which has no other way to reach them.
HWND aboutWindow = nullptr;
HWND titleStatic = nullptr;
HWND noticeStatic = nullptr;
HWND visitButton = nullptr;
HBITMAP picture = nullptr;
HBRUSH backgroundBrush = nullptr;

struct FontShape {
    int height;
    int width;
    int weight;
    bool underline;
};

constexpr FontShape kRegularFont{16, 6, FW_NORMAL, false};
constexpr FontShape kTitleFont{18, 8, FW_BOLD, true};

COLORREF toColorRef(LayoutColour c) {
    return RGB(c.red, c.green, c.blue);
}

// Never deleted: the controls use them until the process ends.
HFONT createArialFont(const FontShape& shape) {
    return CreateFontA(shape.height, shape.width, 0, 0, shape.weight, FALSE,
                       shape.underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_OUTLINE_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, VARIABLE_PITCH, "Arial");
}

void paintPicture(HDC hdc) {
    if (!picture)
        return;
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ previous = SelectObject(memory, picture);
    BITMAP size{};
    GetObjectA(picture, sizeof(size), &size);
    BitBlt(hdc, kAboutPictureX, kAboutPictureY, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

void paintAbout(HWND window) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    // An opaque empty text run is GDI's cheapest solid fill.
    SetBkColor(hdc, toColorRef(kAboutBackground));
    ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
    paintPicture(hdc);
    EndPaint(window, &ps);
}

LRESULT colourStatic(HDC hdc, HWND control) {
    LayoutColour text = control == titleStatic ? kAboutTitleColour : kAboutNoticeColour;
    SetTextColor(hdc, toColorRef(text));
    SetBkColor(hdc, toColorRef(kAboutBackground));
    return reinterpret_cast<LRESULT>(backgroundBrush);
}

LRESULT CALLBACK aboutWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!backgroundBrush)
        backgroundBrush = CreateSolidBrush(toColorRef(kAboutBackground));
    switch (message) {
    case WM_PAINT:
        paintAbout(window);
        return 0;
    case WM_CTLCOLORSTATIC:
        return colourStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_COMMAND:
        // A failure to open the page (no browser) is left unreported.
        if (wParam == kButtonId) {
            ShellExecuteA(aboutWindow, "open", aboutPageUrl().c_str(), nullptr, nullptr,
                          SW_SHOWNORMAL);
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        DeleteObject(picture);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool registerAboutClass(HINSTANCE instance, const std::string& className) {
    // Any small icon serves for the title bar; user32 always has this one.
    HANDLE icon = LoadImageA(GetModuleHandleA("user32.dll"), MAKEINTRESOURCEA(kUser32IconId),
                             IMAGE_ICON, kClassIconSize, kClassIconSize, LR_SHARED);
    WNDCLASSA windowClass{};
    windowClass.style = 0;
    windowClass.lpfnWndProc = aboutWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(icon);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = className.c_str();
    return RegisterClassA(&windowClass) != 0;
}

WindowPosition centreOnScreen() {
    HDC screen = GetDC(nullptr);
    int width = GetDeviceCaps(screen, HORZRES);
    int height = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    return centredWindowPosition(width, height, kAboutWidth, kAboutHeight);
}

HWND createAboutWindow(HINSTANCE instance, const AboutWindow& texts) {
    WindowPosition at = centreOnScreen();
    return CreateWindowExA(0, texts.className.c_str(), texts.caption.c_str(),
                           WS_OVERLAPPED | WS_SYSMENU, at.x, at.y, kAboutWidth, kAboutHeight,
                           nullptr, nullptr, instance, nullptr);
}

HWND createChild(HINSTANCE instance, const char* windowClass, const char* text, int id,
                 LayoutRect at, DWORD style) {
    return CreateWindowExA(0, windowClass, text, style, at.x, at.y, at.width, at.height,
                           aboutWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                           nullptr);
}

void setControlFont(HWND control, HFONT font) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(TRUE, 0));
}

HWND createStatic(HINSTANCE instance, int id, LayoutRect at, const std::string& text, HFONT font) {
    HWND control = createChild(instance, "static", nullptr, id, at, kStaticStyle);
    SetWindowTextA(control, text.c_str());
    setControlFont(control, font);
    return control;
}

void createControls(HINSTANCE instance, const AboutWindow& texts) {
    HFONT regularFont = createArialFont(kRegularFont);
    HFONT titleFont = createArialFont(kTitleFont);
    noticeStatic =
        createStatic(instance, kNoticeId, kAboutNoticeRect, texts.noticeText, regularFont);
    titleStatic = createStatic(instance, kTitleId, kAboutTitleRect, texts.titleText, titleFont);
    visitButton = createChild(instance, "BUTTON", texts.buttonText.c_str(), kButtonId,
                              kAboutButtonRect, kButtonStyle);
    setControlFont(visitButton, regularFont);
}

void runMessageLoop() {
    // GetMessageA gives -1 on failure; that ends the loop as a quit does.
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Runs the window until it is closed.
void showAbout(AboutWindow& about, const ProgramInstance& program) {
    HINSTANCE instance = static_cast<HINSTANCE>(program.instance);
    // Go on regardless: the creation below then fails and says so too.
    if (!registerAboutClass(instance, about.className))
        showMessageBox("Window Registration Failed!", kAboutErrorCaption, MessageIcon::Exclamation);
    // Every size here is in physical pixels, so no scaling by the system.
    SetProcessDPIAware();
    aboutWindow = createAboutWindow(instance, about);
    if (!aboutWindow) {
        // With no window nothing could ever post the quit message.
        showMessageBox("Window Creation Failed!", kAboutErrorCaption, MessageIcon::Exclamation);
        return;
    }
    picture = static_cast<HBITMAP>(
        LoadImageA(instance, MAKEINTRESOURCEA(RES_ABOUT_PICTURE), IMAGE_BITMAP, 0, 0, LR_SHARED));
    createControls(instance, about);
    ShowWindow(aboutWindow, program.showCommand);
    UpdateWindow(aboutWindow);
    runMessageLoop();
}

} // namespace

AboutWindow::AboutWindow(const ProgramInstance& program) {
    setTexts();
    // The button's ShellExecuteA may hand the address to a shell extension,
    // which needs COM on this thread, in a single-threaded apartment. If
    // COM cannot start, the shell does what it can without it.
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    showAbout(*this, program);
    if (SUCCEEDED(com))
        CoUninitialize();
}
