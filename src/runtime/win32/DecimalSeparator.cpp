#include "DecimalSeparator.h"

#include "runtime/win32/WideText.h"

#include "runtime/win32/Windows.h"

namespace runtime::win32 {

std::string decimalSeparator()
{
    wchar_t separator[8] = {};
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    if (length <= 1)
        return ".";
    return narrow(std::wstring_view(separator, static_cast<std::size_t>(length - 1)));
}

} // namespace runtime::win32
