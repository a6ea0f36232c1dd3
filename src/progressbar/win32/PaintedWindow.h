#pragma once

// What the painted windows share: a window class whose every window owns an object of a
// type, and the copy of a pixel buffer to the screen.

#include "runtime/PixelBuffer.h"

#include <windows.h>

#include <new>

namespace progressbar::win32 {

// The window procedure of a class whose windows each own a T: made from the window's
// handle in WM_NCCREATE (no memory for it fails the creation), deleted in WM_NCDESTROY;
// T::handle(message, wParam, lParam) answers every message in between.
template <class T>
LRESULT CALLBACK objectWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* object = new (std::nothrow) T(hwnd);
        if (!object)
            return FALSE;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(object));
    }
    auto* object = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!object)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        delete object;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return object->handle(message, wParam, lParam);
}

// Registers the class of the instance with that procedure, the arrow cursor and the
// background brush (none by default); registering twice is harmless.
void registerWindowClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure,
                         HBRUSH background = nullptr);


// The object a window of the class owns; nullptr for a window of any other class.
void* objectOf(HWND hwnd, const wchar_t* className);

// Copies the pixels to the device context at (0, 0), one to one.
void showPixels(HDC dc, const runtime::PixelBuffer& pixels);

} // namespace progressbar::win32
