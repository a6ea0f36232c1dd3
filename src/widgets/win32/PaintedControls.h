#pragma once

// The painted controls of the Windows front-end and the program's pictures, drawn from the
// artwork's pictures (src/widgets/pictures/): the picture button, the framed panel, the frame
// shape and the picture label, as window classes of their kind's name.

#include "runtime/PixelBuffer.h"

#include <windows.h>

#include <string_view>

namespace widgets::win32 {

// Registers L"ButtonPlus", L"FramePlus", L"Shape" and L"PelmarPicture"; again is harmless.
// Each control reads its description (const forms::Control*) from CREATESTRUCTW's
// lpCreateParams and finds its pictures by its window and name.
void registerPaintedControls(HINSTANCE instance);

// The artwork's picture of control `name` of window `form`, drawn for `dpi`, in device pixels
// of the control's size at that DPI (MulDiv(size, dpi, 96)); a null buffer when the artwork
// has none for it. Each pixel holds its alpha in the top byte, red, green and blue multiplied
// by it: what GdiAlphaBlend takes; an opaque picture (the main window's background) is the
// plain 0xFFRRGGBB of a 32-bit bitmap. A picture button's picture is its normal look.
runtime::PixelBuffer picture(std::string_view form, std::string_view name, unsigned dpi);

// The program's icon, `side` pixels square (16, 20, 24, 32, 48, 256 ...), made from the
// artwork; the caller destroys it (DestroyIcon). Null when it cannot be made.
HICON applicationIcon(int side);

} // namespace widgets::win32
