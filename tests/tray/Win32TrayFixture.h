#pragma once

// The Win32 tray icon over a recording shell, beside a real main window, with a program
// folder and a desktop of the test's own.

#include "lang/RunTimeTexts.h"
#include "platform/fake/FakeDesktop.h"
#include "runtime/Utf8Path.h"
#include "support/TempFolder.h"
#include "tray/win32/TrayIcon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

namespace tray::win32 {

// An item as a failure shows it: name, caption, the states that are set, its submenu.
inline void PrintTo(const MenuItemState& item, std::ostream* out)
{
    *out << item.name << " \"" << item.caption << "\"" << (item.enabled ? "" : " disabled")
         << (item.checked ? " checked" : "") << (item.isDefault ? " default" : "") << (item.separator ? " separator" : "");
    if (!item.items.empty())
        *out << " " << testing::PrintToString(item.items);
}

} // namespace tray::win32

struct ShellCall {
    DWORD operation;
    NOTIFYICONDATAW data;
};

class Win32TrayTest : public testing::Test {
protected:
    TempFolder folder;
    platform::FakeDesktop desktop;
    platform::ScopedDesktop scopedDesktop{desktop};
    HWND mainWindow = nullptr;
    HICON iconHandle = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));

    std::vector<ShellCall> shellCalls;
    bool area = true;
    bool shellAccepts = true;
    std::vector<std::string> opened;
    int quits = 0;
    int yields = 0;
    // The pop-up: what it does while open, and the command it gives (0: dismissed).
    std::function<UINT(HMENU menu)> whileOpen;
    int popUps = 0;

    std::unique_ptr<tray::win32::TrayIcon> icon;

    void SetUp() override
    {
        std::filesystem::create_directory(folder / "Lang");
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TrayTestMain";
        RegisterClassExW(&windowClass);
        mainWindow = CreateWindowExW(0, L"TrayTestMain", L"Pelmar Free", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                                     nullptr, nullptr, windowClass.hInstance, nullptr);
        ASSERT_NE(mainWindow, nullptr) << "no window can be made: Wine needs an X display";
        ShowWindow(mainWindow, SW_SHOWNORMAL);
        icon = std::make_unique<tray::win32::TrayIcon>(GetModuleHandleW(nullptr), iconHandle, owner(), shell());
    }

    void TearDown() override
    {
        icon.reset();
        DestroyWindow(mainWindow);
        lang::resetTexts();
    }

    std::string programFolder() const { return runtime::utf8Of(folder.path()); }

    tray::win32::TrayIcon::Owner owner()
    {
        return {mainWindow, programFolder(), [this](const std::string& target) { opened.push_back(target); },
                [this] {
                    ++yields;
                    return true;
                },
                [this] { ++quits; }};
    }

    tray::win32::TrayIcon::Shell shell()
    {
        tray::win32::TrayIcon::Shell shell;
        shell.notify = [this](DWORD operation, NOTIFYICONDATAW& data) {
            shellCalls.push_back({operation, data});
            return shellAccepts;
        };
        shell.hasNotificationArea = [this] { return area; };
        shell.track = [this](HMENU menu, HWND) {
            ++popUps;
            return whileOpen ? whileOpen(menu) : 0u;
        };
        return shell;
    }

    // The shell's callback message, as the taskbar sends it for our icon.
    void mouse(UINT message, UINT id = 1)
    {
        SendMessageW(icon->window(), WM_MOUSEMOVE, id, message);
    }

    // Runs what was posted to the thread's windows.
    static void pump()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    std::vector<DWORD> operations() const
    {
        std::vector<DWORD> result;
        for (const ShellCall& call : shellCalls)
            result.push_back(call.operation);
        return result;
    }
};

// The command of the item with that caption, in the menu or its submenus; 0 when none has it.
inline UINT commandWithCaption(HMENU menu, const std::wstring& caption)
{
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        wchar_t text[128] = {};
        GetMenuStringW(menu, UINT(position), text, 128, MF_BYPOSITION);
        if (HMENU submenu = GetSubMenu(menu, position)) {
            if (const UINT inside = commandWithCaption(submenu, caption))
                return inside;
        } else if (caption == text) {
            return GetMenuItemID(menu, position);
        }
    }
    return 0;
}
