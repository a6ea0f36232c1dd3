#include "WideText.h"

#include "text/Utf16.h"

namespace runtime::win32 {

// wchar_t is 16 bits on Windows: the same code units as char16_t.
std::wstring wide(std::string_view utf8)
{
    const std::u16string units = text::utf8ToUtf16(utf8);
    return std::wstring(units.begin(), units.end());
}

std::string narrow(std::wstring_view units)
{
    return text::utf16ToUtf8(std::u16string(units.begin(), units.end()));
}

std::string windowText(HWND hwnd)
{
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return narrow(text);
}

} // namespace runtime::win32
