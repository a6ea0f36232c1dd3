// L"PelmarPicture": a picture label, the artwork's picture blended over the parent's
// background. Like a static control without SS_NOTIFY it lets the mouse through to the
// window under it (the main window's background is one: the window drags from it).

#include "Canvas.h"
#include "PaintedWindows.h"

namespace widgets::win32 {

namespace {

struct Picture {
    const forms::Control* control = nullptr;
    Fonts fonts;
    static void paint(HWND hwnd, HDC target) { paintPicture(hwnd, target, stateOf<Picture>(hwnd)->control); }
};

LRESULT own(HWND hwnd, Picture&, UINT message, WPARAM, LPARAM, bool& handled)
{
    if (message == WM_NCHITTEST && !(GetWindowLongPtrW(hwnd, GWL_STYLE) & SS_NOTIFY)) {
        handled = true;
        return HTTRANSPARENT;
    }
    return 0;
}

} // namespace

LRESULT CALLBACK pictureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return paintedProc<Picture, own>(hwnd, message, wParam, lParam);
}

} // namespace widgets::win32
