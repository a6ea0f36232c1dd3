/*
 * Turns the program's icon record into the NOTIFYICONDATAW that Shell_NotifyIconW takes. Both the
 * full record and the balloon start from the bare key, then set a flag for each field they fill.
 * Texts go through copyToField, which cuts them to the field's size.
 */
#include "NotifyIconW.h"

#include "text/Utf16.h"

#include <algorithm>
#include <string>

namespace tray::win32 {

static_assert(NotifyIconData::kFlagMessage == NIF_MESSAGE && NotifyIconData::kFlagIcon == NIF_ICON
              && NotifyIconData::kFlagTip == NIF_TIP);

namespace {

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

} // namespace

void copyToField(std::string_view text, wchar_t* field, std::size_t capacity)
{
    if (capacity == 0)
        return;
    const std::u16string wide = text::utf8ToUtf16(text);
    std::size_t length = std::min(wide.size(), capacity - 1);
    // A cut between the two units of a pair would leave half a character. With capacity 4, "ab"
    // plus an emoji is 4 units: length starts at 3, unit 2 is a high surrogate, so 2 units are
    // kept.
    if (length < wide.size() && length > 0 && isHighSurrogate(wide[length - 1]))
        --length;
    std::copy_n(wide.begin(), length, field);
    field[length] = L'\0';
}

NOTIFYICONDATAW wideKey(const NotifyIconData& key)
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = reinterpret_cast<HWND>(key.hWnd);
    data.uID = key.uID;
    return data;
}

NOTIFYICONDATAW wideRecord(const NotifyIconData& record)
{
    NOTIFYICONDATAW data = wideKey(record);
    data.uFlags = record.uFlags & (NIF_MESSAGE | NIF_ICON | NIF_TIP);
    if (data.uFlags & NIF_MESSAGE)
        data.uCallbackMessage = record.uCallbackMessage;
    if (data.uFlags & NIF_ICON)
        data.hIcon = reinterpret_cast<HICON>(record.hIcon);
    if (data.uFlags & NIF_TIP)
        copyToField(record.tip(), data.szTip);
    return data;
}

void setBalloon(NOTIFYICONDATAW& data, std::string_view title, std::string_view text)
{
    data.uFlags |= NIF_INFO;
    data.dwInfoFlags = NIIF_INFO;
    copyToField(title, data.szInfoTitle);
    copyToField(text, data.szInfo);
}

} // namespace tray::win32
