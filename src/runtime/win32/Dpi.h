#pragma once

// Logical pixels (96 to the inch) and points to a window's device pixels.

#include "runtime/win32/Windows.h"

namespace runtime::win32 {

inline constexpr unsigned kLogicalDpi = 96;

inline int scaled(int logical, unsigned dpi)
{
    return ::MulDiv(logical, static_cast<int>(dpi), static_cast<int>(kLogicalDpi));
}

// The LOGFONT height of a font of `points` at `dpi`: negative, the character height.
inline int fontHeight(int points, unsigned dpi)
{
    return -::MulDiv(points, static_cast<int>(dpi), 72);
}

// The DPI of the monitor a window is on (of its top-level window for a child); 96 where
// the system cannot say.
inline unsigned windowDpi(HWND hwnd)
{
    const UINT dpi = hwnd ? ::GetDpiForWindow(hwnd) : 0;
    return dpi ? dpi : kLogicalDpi;
}

} // namespace runtime::win32
