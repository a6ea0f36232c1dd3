#pragma once

namespace settings {

// The program's name: the main window's caption, the tray tip and the application under
// which the per-user settings are kept.
inline constexpr const char* kApplicationTitle = "Pelmar Free";

} // namespace settings
