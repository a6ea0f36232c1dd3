/*
 * Checks the fields of the tray icon record after each of its two fill steps. fillForAdd writes
 * the whole record, while fillForDelete touches only what names the icon, so what a record held
 * before still matters.
 */
#include "tray/NotifyIconData.h"

#include <gtest/gtest.h>

#include <string>

using tray::NotifyIconData;

namespace {

std::string tipBytes(const NotifyIconData& data)
{
    // Takes the whole buffer, with the zero byte and the padding after it, where tip() ends before
    // the zero.
    return std::string(data.szTip.begin(), data.szTip.end());
}

constexpr std::uintptr_t kWindow = 0x1234;
constexpr std::uintptr_t kIcon = 0x5678;

} // namespace

TEST(TrayIconRecord, HideToTrayFillsEveryField)
{
    NotifyIconData data;
    data.fillForAdd(kWindow, kIcon, "Pelmar Free");

    EXPECT_EQ(data.cbSize, 88u);
    EXPECT_EQ(data.hWnd, kWindow);
    EXPECT_EQ(data.uID, 1u);
    EXPECT_EQ(data.uFlags, 7u);
    EXPECT_EQ(data.uCallbackMessage, 512u);
    EXPECT_EQ(data.hIcon, kIcon);
    // The buffer is 64 bytes: 11 of text, the zero, then 52 spaces.
    EXPECT_EQ(tipBytes(data), std::string("Pelmar Free") + '\0' + std::string(52, ' '));
    EXPECT_EQ(data.tip(), "Pelmar Free");
}

TEST(TrayIconRecord, TipIsCutSoThatItsZeroByteStays)
{
    struct Case {
        std::string tip;
        std::string shown;
    };
    const std::string long63(63, 'a');
    // 63 characters just fit; from 64 on the tip is cut to 63, which leaves the last byte for the
    // zero.
    for (const Case& c : {Case{"", ""}, Case{long63, long63}, Case{std::string(64, 'b'), std::string(63, 'b')},
                          Case{std::string(200, 'c'), std::string(63, 'c')}}) {
        NotifyIconData data;
        data.fillForAdd(kWindow, kIcon, c.tip);
        EXPECT_EQ(data.tip(), c.shown) << c.tip.size();
        EXPECT_EQ(data.szTip[c.shown.size()], '\0');
    }
}

TEST(TrayIconRecord, CloseStepFillsSizeWindowAndIdOnly)
{
    NotifyIconData added;
    added.fillForAdd(kWindow, kIcon, "Pelmar Free");
    // Another window than before, so the change shows while flags, icon and tip stay from the add.
    added.fillForDelete(0x9999);
    EXPECT_EQ(added.cbSize, 88u);
    EXPECT_EQ(added.hWnd, 0x9999u);
    EXPECT_EQ(added.uID, 1u);
    EXPECT_EQ(added.uFlags, 7u);
    EXPECT_EQ(added.hIcon, kIcon);
    EXPECT_EQ(added.tip(), "Pelmar Free");

    // On a new record the untouched fields show their starting values, zero and an empty tip.
    NotifyIconData fresh;
    fresh.fillForDelete(kWindow);
    EXPECT_EQ(fresh.cbSize, 88u);
    EXPECT_EQ(fresh.hWnd, kWindow);
    EXPECT_EQ(fresh.uID, 1u);
    EXPECT_EQ(fresh.uFlags, 0u);
    EXPECT_EQ(fresh.uCallbackMessage, 0u);
    EXPECT_EQ(fresh.hIcon, 0u);
    EXPECT_EQ(fresh.tip(), "");
}
