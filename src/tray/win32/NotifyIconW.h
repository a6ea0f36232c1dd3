#pragma once

#include "tray/NotifyIconData.h"

#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <string_view>

// The program's icon record as the shell's wide record: the fields the record carries, its
// texts in UTF-16, each cut to fit its field.
namespace tray::win32 {

// Size, window, id, and the flagged fields: callback message, icon, tip.
NOTIFYICONDATAW wideRecord(const NotifyIconData& record);
// Size, window and id only: what names the icon for a delete or a change.
NOTIFYICONDATAW wideKey(const NotifyIconData& key);
// The balloon's title and text, with the information sign, on a key.
void setBalloon(NOTIFYICONDATAW& data, std::string_view title, std::string_view text);

// UTF-8 text into a field of `capacity` UTF-16 units, always zero-ended: a longer text is cut
// to capacity - 1 units, and a character whose two units would not both fit is left out.
void copyToField(std::string_view text, wchar_t* field, std::size_t capacity);

template <std::size_t N>
void copyToField(std::string_view text, wchar_t (&field)[N])
{
    copyToField(text, field, N);
}

} // namespace tray::win32
