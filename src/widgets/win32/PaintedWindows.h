#pragma once

// The window procedures of the painted controls (PaintedControls.h registers them).

#include <windows.h>

namespace widgets::win32 {

LRESULT CALLBACK buttonPlusProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK framePlusProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK shapeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK pictureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace widgets::win32
