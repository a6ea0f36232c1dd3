#pragma once

#include "tray/NotifyIconData.h"
#include "tray/TrayIconView.h"
#include "tray/TrayMenuPresenter.h"
#include "tray/win32/MenuItemState.h"

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tray::win32 {

class TrayMenu;

// The main window's life in the notification area on Win32, shown for TrayMenuPresenter:
// the icon (Shell_NotifyIconW), whose callback message goes to a hidden top-level window of
// its own (a message-only window would miss the taskbar's "TaskbarCreated" broadcast, upon
// which the icon is added again), the main window hidden, minimised and shown again, and the
// tray menu frmMenu (TrayMenu), made on first use. Owned by the main window, which destroys
// it outside of its calls: never from inside the menu or a yield of the menu's load (the
// quit comes as a message of its own for that reason).
class TrayIcon final : private TrayIconView {
public:
    // What the tray asks of the program around it.
    struct Owner {
        HWND mainWindow = nullptr;    // hidden to the tray, minimised, shown again
        std::string programFolder;    // where the menu's load finds Lang/
        std::function<void(const std::string& target)> open; // a link of the menu; tells the user when nothing opens it
        std::function<bool()> yield;  // one turn of the message loop (the menu's load)
        std::function<void()> quit;   // "Quiter": the icon is already deleted; the program is to end
    };

    // The shell as the tray uses it; tests put their own in.
    struct Shell {
        std::function<bool(DWORD operation, NOTIFYICONDATAW& data)> notify; // Shell_NotifyIconW
        std::function<bool()> hasNotificationArea;                         // a taskbar is there to take icons
        // The pop-up at the cursor, owned by `owner`: the chosen command, 0 for none.
        std::function<UINT(HMENU menu, HWND owner)> track;

        static Shell system();
    };

    static constexpr const wchar_t* kWindowClass = L"PelmarTrayIcon";

    // `icon` stays the caller's: it must outlive the tray icon and is never destroyed here.
    TrayIcon(HINSTANCE instance, HICON icon, Owner owner, Shell shell = Shell::system());
    // Deletes the icon when it is there.
    ~TrayIcon() override;
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // The icon added (one at most) and the main window hidden; minimised instead where there
    // is no notification area or the icon could not be placed.
    void hideToTray();
    // The close step: the icon deleted; without an icon nothing happens.
    void removeIcon();
    // The program's icon made anew (for a new DPI): the one in the notification area is
    // replaced, and later adds show it. `icon` is the caller's as the first one; the caller
    // destroys the one it replaces once this returns.
    void setIcon(HICON icon);
    // A balloon from the icon, titled with the application's title; false, and nothing
    // shown, when there is no icon.
    bool showMessage(const std::string& text);
    // The statistics entries RL and RO; the first call loads frmMenu.
    void setStatistics(const std::string& freeText, const std::string& usedText);
    // A change of language: frmMenu, if loaded, translated from the file in use. The main
    // window then writes the statistics entries anew.
    void retranslate();

    bool hasIcon() const;
    // The tray menu's items, as the menu holds them; none while frmMenu is not loaded.
    std::vector<MenuItemState> menuItems() const;
    // The window the icon's messages go to.
    HWND window() const { return m_window; }
    const NotifyIconData& record() const { return m_presenter->record(); }

private:
    static HWND createWindow(HINSTANCE instance);
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    std::unique_ptr<TrayMenuView> makeMenu();

    bool hasNotificationArea() const override;
    bool addIcon(const NotifyIconData& record) override;
    bool removeIcon(const NotifyIconData& record) override;
    bool hasIcon(const NotifyIconData& key) const override;
    bool showBalloon(const NotifyIconData& key, const std::string& title, const std::string& text) override;
    void hideMainWindow() override;
    void minimiseMainWindow() override;
    void showMainWindow() override;
    void quit() override;
    void log(const std::string& line) override;

    Owner m_owner;
    Shell m_shell;
    HWND m_window;
    UINT m_taskbarCreated;
    std::optional<NotifyIconData> m_added; // the record of the icon in the notification area
    TrayMenu* m_menu = nullptr;            // owned by the presenter
    std::unique_ptr<TrayMenuPresenter> m_presenter;
};

} // namespace tray::win32
