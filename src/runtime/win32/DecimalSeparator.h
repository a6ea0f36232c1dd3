#pragma once

#include <string>

namespace runtime::win32 {

// The user's locale's decimal separator (LOCALE_SDECIMAL), "." where it cannot be read.
std::string decimalSeparator();

} // namespace runtime::win32
