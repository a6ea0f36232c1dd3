#include "PaintedControls.h"

#include "PaintedWindows.h"
#include "widgets/pictures/Pictures.h"

#include <algorithm>
#include <vector>

namespace widgets::win32 {

void registerPaintedControls(HINSTANCE instance)
{
    const struct {
        const wchar_t* name;
        WNDPROC proc;
    } classes[] = {
        {L"ButtonPlus", buttonPlusProc},
        {L"FramePlus", framePlusProc},
        {L"Shape", shapeProc},
        {L"PelmarPicture", pictureProc},
    };
    for (const auto& c : classes) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = c.proc;
        wc.cbWndExtra = sizeof(LONG_PTR);
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = c.name;
        RegisterClassExW(&wc); // a class registered already stays as it is
    }
}

runtime::PixelBuffer picture(std::string_view form, std::string_view name, unsigned dpi)
{
    return pictures::picture(form, name, pictures::Look::Normal, dpi);
}

HICON applicationIcon(int side)
{
    const runtime::PixelBuffer pixels = pictures::icon(side);
    if (pixels.isNull())
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!colour)
        return nullptr;
    // An icon's 32-bit image takes its colours as they are, not multiplied by alpha.
    auto* out = static_cast<std::uint32_t*>(bits);
    for (std::size_t i = 0; i < std::size_t(side) * std::size_t(side); ++i) {
        const std::uint32_t p = pixels.data()[i];
        const std::uint32_t a = p >> 24;
        std::uint32_t straight = 0;
        if (a != 0)
            for (int shift = 0; shift < 24; shift += 8)
                straight |= std::min<std::uint32_t>(255, ((p >> shift & 0xFF) * 255 + a / 2) / a) << shift;
        out[i] = a << 24 | straight;
    }
    const std::vector<std::uint8_t> clear(std::size_t((side + 15) / 16 * 2) * std::size_t(side), 0);
    HBITMAP mask = CreateBitmap(side, side, 1, 1, clear.data());
    ICONINFO icon{TRUE, 0, 0, mask, colour};
    HICON made = mask ? CreateIconIndirect(&icon) : nullptr;
    if (mask)
        DeleteObject(mask);
    DeleteObject(colour);
    return made;
}

} // namespace widgets::win32
