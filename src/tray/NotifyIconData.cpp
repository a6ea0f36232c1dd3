/*
 * Fills the record for adding or deleting an icon and reads its tip back; both fills set the same
 * id, so for one window they name the same icon.
 */
#include "NotifyIconData.h"

#include "MouseMessages.h"

#include <algorithm>

namespace tray {

void NotifyIconData::fillForAdd(std::uintptr_t window, std::uintptr_t icon, std::string_view text)
{
    cbSize = kSize;
    hWnd = window;
    uID = kIconId;
    uFlags = kFlagMessage | kFlagIcon | kFlagTip;
    uCallbackMessage = static_cast<std::uint32_t>(kMouseMove);
    hIcon = icon;
    szTip.fill(' ');
    // A 70-byte text gives length 63 and the zero byte at index 63, the last one.
    const std::size_t length = std::min(text.size(), kTipBytes - 1);
    std::copy_n(text.begin(), length, szTip.begin());
    szTip[length] = '\0';
}

void NotifyIconData::fillForDelete(std::uintptr_t window)
{
    cbSize = kSize;
    hWnd = window;
    uID = kIconId;
}

std::string NotifyIconData::tip() const
{
    const auto end = std::find(szTip.begin(), szTip.end(), '\0');
    return std::string(szTip.begin(), end);
}

} // namespace tray
