#pragma once

#include <string_view>

namespace shell::win32 {

// The saved design-time properties of the main window's bars and monitor: the Qt window's
// frmEssaiMemCpu.bags, built into the program.
std::string_view frmEssaiMemCpuBags();

} // namespace shell::win32
