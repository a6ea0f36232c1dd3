#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tray {

// The notification-icon record of the shell in its 8-bit form, field by field. The main
// window keeps one, shared by the hide-to-tray step and the close step.
struct NotifyIconData {
    static constexpr std::uint32_t kSize = 88;
    static constexpr std::uint32_t kIconId = 1;
    static constexpr std::uint32_t kFlagMessage = 1;
    static constexpr std::uint32_t kFlagIcon = 2;
    static constexpr std::uint32_t kFlagTip = 4;
    static constexpr std::size_t kTipBytes = 64;

    std::uint32_t cbSize = 0;
    std::uintptr_t hWnd = 0;
    std::uint32_t uID = 0;
    std::uint32_t uFlags = 0;
    std::uint32_t uCallbackMessage = 0;
    std::uintptr_t hIcon = 0;
    std::array<char, kTipBytes> szTip{};

    // The hide-to-tray fill: every field, the tip followed by a zero byte and blanks up to
    // 64 bytes. A longer tip is cut to 63 bytes so that the zero byte always stays.
    void fillForAdd(std::uintptr_t window, std::uintptr_t icon, std::string_view tip);
    // The close step's fill: size, window and id only; the other fields keep their values.
    void fillForDelete(std::uintptr_t window);

    // The tip as the shell shows it: the bytes before the first zero byte.
    std::string tip() const;
};

} // namespace tray
