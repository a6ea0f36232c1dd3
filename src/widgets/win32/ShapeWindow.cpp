// L"Shape": the frame shape, drawn only. Its window is the outline's pixels alone (its
// region), so what lies inside stays seen and clickable, and it lets the mouse through.

#include "Canvas.h"
#include "PaintedWindows.h"

#include <vector>

namespace widgets::win32 {

namespace {

struct Shape {
    const forms::Control* control = nullptr;
    Fonts fonts;
    static void paint(HWND hwnd, HDC target) { paintPicture(hwnd, target, stateOf<Shape>(hwnd)->control); }
};

// The region of the picture's pixels that are not fully transparent, row by row.
HRGN regionOf(const runtime::PixelBuffer& picture)
{
    std::vector<RECT> runs;
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint32_t* row = picture.row(y);
        for (int x = 0; x < picture.width();) {
            if (row[x] >> 24 == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < picture.width() && row[x] >> 24 != 0)
                ++x;
            runs.push_back({start, y, x, y + 1});
        }
    }
    std::vector<std::uint8_t> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = DWORD(runs.size());
    header->nRgnSize = DWORD(runs.size() * sizeof(RECT));
    header->rcBound = {0, 0, picture.width(), picture.height()};
    std::copy(reinterpret_cast<const std::uint8_t*>(runs.data()),
              reinterpret_cast<const std::uint8_t*>(runs.data() + runs.size()), data.begin() + sizeof(RGNDATAHEADER));
    return ExtCreateRegion(nullptr, DWORD(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
}

void shapeWindow(HWND hwnd, const Shape& s)
{
    const runtime::PixelBuffer& outline = pictureFor(hwnd, s.control, pictures::Look::Normal);
    if (!outline.isNull())
        SetWindowRgn(hwnd, regionOf(outline), TRUE);
}

LRESULT own(HWND hwnd, Shape& s, UINT message, WPARAM, LPARAM, bool& handled)
{
    switch (message) {
    case WM_NCHITTEST:
        handled = true;
        return HTTRANSPARENT;
    case WM_CREATE:
        shapeWindow(hwnd, s);
        handled = true;
        return 0;
    case WM_SIZE:
    case WM_DPICHANGED_AFTERPARENT:
        shapeWindow(hwnd, s);
        return 0;
    default: return 0;
    }
}

} // namespace

LRESULT CALLBACK shapeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return paintedProc<Shape, own>(hwnd, message, wParam, lParam);
}

} // namespace widgets::win32
