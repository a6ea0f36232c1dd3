#pragma once

// The test build's window onto the running program: installed on the main window, it
// answers a WM_COPYDATA request (dwData kRequest, the asker's window in wParam) with a
// WM_COPYDATA back to that window carrying JSON (UTF-8, same dwData):
//   {"process": PID,
//    "windows": [{"hwnd", "class", "title", "visible", "enabled", "main", "rect"}],
//    "controls": [{"hwnd", "window", "form", "name", "index", "kind", "class", "caption",
//                  "visible", "enabled", "checked", "value", "items", "rect", "client"}],
//    "tray": {"icon", "window", "items": [{"name", "caption", "enabled", "checked",
//             "default", "separator", "items"}]}}
// for every top-level window of the program's thread and every child carrying the
// "Pelmar.Control" property. Rectangles are {"left", "top", "width", "height"} in screen
// pixels; "checked", "value" and "items" are null where the control has none. A bar
// (XP_ProgressBar) has "value" its Value and "bar": {"position", "color", "scrolling",
// "orientation", "showText", "dpi"}. "tray" is the main window's tray icon (whether it is
// in the notification area, the window its messages go to, the tray menu's items; none
// before the menu is first loaded), null when the window is no MainWindow.

#include <windows.h>

#include <cstdint>
#include <string>

namespace e2e {

inline constexpr ULONG_PTR kRequest = 0x504C4D52; // 'PLMR'

void installTestHook(HWND mainWindow);

// The answer the hook sends, for the program whose main window is `mainWindow`; called on
// that window's thread.
std::string describeProgram(HWND mainWindow);

} // namespace e2e
