/*
 * Supplies the plain Win32 calls behind the painted windows: registering their class, finding the
 * object kept in a window's user data, and copying a pixel buffer to a device context.
 */
#include "PaintedWindow.h"

#include <cwchar>

namespace progressbar::win32 {

void registerWindowClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure, HBRUSH background)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // An existing class is left as it is, so a second call cannot change its procedure or
    // background.
    if (GetClassInfoExW(instance, className, &windowClass))
        return;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
}

void* objectOf(HWND hwnd, const wchar_t* className)
{
    wchar_t name[64] = {};
    // The class is compared before the user data is read, because other classes may keep anything
    // there. The name must be under 64 characters to match.
    if (!hwnd || !GetClassNameW(hwnd, name, 64) || wcscmp(name, className) != 0)
        return nullptr;
    return reinterpret_cast<void*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void showPixels(HDC dc, const runtime::PixelBuffer& pixels)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = pixels.width();
    info.bmiHeader.biHeight = -pixels.height(); // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, DWORD(pixels.width()), DWORD(pixels.height()), 0, 0, 0, UINT(pixels.height()),
                      pixels.data(), &info, DIB_RGB_COLORS);
}

} // namespace progressbar::win32
