#pragma once

namespace settings {

// The program's name: the main window's caption, the tray tip and the application under
// which the per-user settings are kept.
inline constexpr const char* kApplicationTitle = "Pelmar Free";

// The desktop's name for the program, the name of its desktop entry (less ".desktop") and of
// its icons: the desktop ties the program's windows to its menu entry and icon by it.
inline constexpr const char* kDesktopId = PELMAR_APP_ID;

} // namespace settings
