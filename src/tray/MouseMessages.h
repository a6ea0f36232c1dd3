#pragma once

#include <cstdint>

// The mouse messages the shell reports for the tray icon: the window messages of the mouse,
// which the callback decodes.
namespace tray {

inline constexpr std::int32_t kMouseMove = 512;       // 0x200, also the icon's callback message
inline constexpr std::int32_t kLeftButtonUp = 514;    // 0x202, a single left click
inline constexpr std::int32_t kLeftDoubleClick = 515; // 0x203
inline constexpr std::int32_t kRightButtonUp = 517;   // 0x205
inline constexpr std::int32_t kMiddleButtonUp = 520;  // 0x208

} // namespace tray
