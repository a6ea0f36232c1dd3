#pragma once

// UTF-8 texts of the program to and from the UTF-16 of the Win32 wide calls.

#include "runtime/win32/Windows.h"

#include <string>
#include <string_view>

namespace runtime::win32 {

std::wstring wide(std::string_view utf8);
std::string narrow(std::wstring_view units);

// A window's text (GetWindowTextW), in UTF-8.
std::string windowText(HWND hwnd);

} // namespace runtime::win32
