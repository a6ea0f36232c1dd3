// The program's icon record as the shell's wide record, and its texts cut to their fields.
#include "tray/win32/NotifyIconW.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tray::win32::copyToField;

} // namespace

// The size is that of the wide structure, not the 88 of the program's own record. The key repeats
// only the window and id that identify the icon, with no flags set, so it declares no other field
// valid.
TEST(Win32NotifyIcon, TheWideRecordCarriesTheRecordsFields)
{
    tray::NotifyIconData record;
    record.fillForAdd(0x1234, 0x77, "Pelmar Free");
    const NOTIFYICONDATAW data = tray::win32::wideRecord(record);
    EXPECT_EQ(data.cbSize, sizeof(NOTIFYICONDATAW));
    EXPECT_EQ(data.hWnd, reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(data.uID, 1u);
    EXPECT_EQ(data.uFlags, UINT(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(data.uCallbackMessage, UINT(WM_MOUSEMOVE));
    EXPECT_EQ(data.hIcon, reinterpret_cast<HICON>(0x77));
    EXPECT_EQ(std::wstring(data.szTip), L"Pelmar Free");

    const NOTIFYICONDATAW key = tray::win32::wideKey(record);
    EXPECT_EQ(key.hWnd, data.hWnd);
    EXPECT_EQ(key.uID, 1u);
    EXPECT_EQ(key.uFlags, 0u);
}

// A field of 8 units holds 7 and the terminator. The emoji takes two UTF-16 units: after abcde it
// makes 7 and fits, after abcdef it would make 8, so the whole pair is dropped and 6 units remain.
TEST(Win32NotifyIcon, ATextIsCutToItsFieldWithoutSplittingACharacter)
{
    constexpr std::size_t kField = 8;
    struct Case {
        const char* what;
        const char* text;
        std::wstring stored;
    };
    const Case cases[] = {
        {"empty", "", L""},
        {"short", "Pelmar", L"Pelmar"},
        {"just fits", "1234567", L"1234567"},
        {"one unit too long", "12345678", L"1234567"},
        {"accents", "Mémoire", L"M\u00e9moire"},
        {"a pair that fits", "abcde\xF0\x9F\x98\x80", L"abcde\xD83D\xDE00"},
        {"a pair across the end", "abcdef\xF0\x9F\x98\x80", L"abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two units longer than the field; the marks beyond it must survive, which shows that
        // nothing is written past the end.
        wchar_t buffer[kField + 2];
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        copyToField(c.text, buffer, kField);
        EXPECT_EQ(std::wstring(buffer), c.stored);
        EXPECT_EQ(buffer[kField], L'#');
        EXPECT_EQ(buffer[kField + 1], L'#');
    }
}

// Both texts are longer than their fields. The expected lengths come from the structure itself,
// less one unit for the terminator: 63 of the 100 and 255 of the 300.
TEST(Win32NotifyIcon, ABalloonIsTitledAndCutToTheShellsFields)
{
    NOTIFYICONDATAW data{};
    tray::win32::setBalloon(data, std::string(100, 't'), std::string(300, 'x'));
    EXPECT_EQ(data.uFlags, UINT(NIF_INFO));
    EXPECT_EQ(data.dwInfoFlags, DWORD(NIIF_INFO));
    EXPECT_EQ(std::wstring(data.szInfoTitle), std::wstring(std::size(data.szInfoTitle) - 1, L't'));
    EXPECT_EQ(std::wstring(data.szInfo), std::wstring(std::size(data.szInfo) - 1, L'x'));
}
