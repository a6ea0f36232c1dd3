#include "TrayIcon.h"

#include "NotifyIconW.h"
#include "TrayMenu.h"
#include "platform/DebugLog.h"

#include <cstdint>
#include <utility>

namespace tray::win32 {

namespace {

// "Quiter" is carried out from the message loop, once the menu and the presenter's call
// are over: the owner may destroy the tray icon then.
constexpr UINT kQuitMessage = WM_APP + 1;

bool sameIcon(const NotifyIconData& a, const NotifyIconData& b)
{
    return a.hWnd == b.hWnd && a.uID == b.uID;
}

} // namespace

TrayIcon::Shell TrayIcon::Shell::system()
{
    Shell shell;
    shell.notify = [](DWORD operation, NOTIFYICONDATAW& data) { return Shell_NotifyIconW(operation, &data) != FALSE; };
    shell.hasNotificationArea = [] { return FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr; };
    shell.track = [](HMENU menu, HWND owner) {
        POINT at{};
        GetCursorPos(&at);
        // In front first, or a click elsewhere would not close the menu; the message posted
        // after it lets the next pop-up open at the first click.
        SetForegroundWindow(owner);
        const UINT align = GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
        const UINT chosen =
            UINT(TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY | align, at.x, at.y, 0, owner, nullptr));
        PostMessageW(owner, WM_NULL, 0, 0);
        return chosen;
    };
    return shell;
}

// A top-level window that is never shown (a tool window, off the task bar): it receives the
// taskbar's broadcasts, which a message-only window does not.
HWND TrayIcon::createWindow(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &TrayIcon::windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass); // fails harmlessly when the class is registered already
    return CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                           nullptr);
}

TrayIcon::TrayIcon(HINSTANCE instance, HICON icon, Owner owner, Shell shell)
    : m_owner(std::move(owner)),
      m_shell(std::move(shell)),
      m_window(createWindow(instance)),
      m_taskbarCreated(RegisterWindowMessageW(L"TaskbarCreated"))
{
    // A program run with other rights than the taskbar's still hears it start again.
    ChangeWindowMessageFilterEx(m_window, m_taskbarCreated, MSGFLT_ALLOW, nullptr);
    m_presenter = std::make_unique<TrayMenuPresenter>(
        static_cast<TrayIconView&>(*this), [this] { return makeMenu(); }, m_owner.programFolder,
        reinterpret_cast<std::uintptr_t>(m_window), reinterpret_cast<std::uintptr_t>(icon));
    // Only now do its messages reach the tray icon: everything is in place for them.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TrayIcon::~TrayIcon()
{
    if (m_added) {
        NOTIFYICONDATAW key = wideKey(*m_added);
        m_shell.notify(NIM_DELETE, key);
    }
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
}

LRESULT CALLBACK TrayIcon::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* icon = reinterpret_cast<TrayIcon*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!icon)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return icon->handle(message, wParam, lParam);
}

LRESULT TrayIcon::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The icon's callback: the icon's id, and the mouse message in the low word. The record's
    // message is the mouse-move one, which no real mouse sends to a window never shown.
    const UINT callback = m_presenter->record().uCallbackMessage;
    if (callback != 0 && message == callback) {
        m_presenter->mouseMessage(reinterpret_cast<std::uintptr_t>(m_window), UINT(wParam),
                                  std::int32_t(LOWORD(lParam)));
        return 0;
    }
    if (message == m_taskbarCreated) {
        // The taskbar started again with no icon: ours goes back in.
        if (m_added) {
            NOTIFYICONDATAW data = wideRecord(*m_added);
            if (!m_shell.notify(NIM_ADD, data))
                log("the icon could not be added again to the new taskbar");
        }
        return 0;
    }
    if (message == kQuitMessage) {
        m_owner.quit(); // may destroy this object: nothing of it is touched after
        return 0;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

std::unique_ptr<TrayMenuView> TrayIcon::makeMenu()
{
    auto menu = std::make_unique<TrayMenu>(TrayMenu::Hooks{
        m_window, m_shell.track, [this](TrayItem item) { m_presenter->itemClicked(item); }, m_owner.open,
        m_owner.yield});
    m_menu = menu.get();
    return menu;
}

void TrayIcon::hideToTray()
{
    m_presenter->hideToTray();
}

void TrayIcon::removeIcon()
{
    m_presenter->removeIcon();
}

void TrayIcon::setIcon(HICON icon)
{
    m_presenter->setIcon(reinterpret_cast<std::uintptr_t>(icon));
    if (!m_added)
        return;
    m_added->hIcon = reinterpret_cast<std::uintptr_t>(icon);
    NOTIFYICONDATAW data = wideKey(*m_added);
    data.uFlags = NIF_ICON;
    data.hIcon = icon;
    if (!m_shell.notify(NIM_MODIFY, data))
        log("the icon could not be replaced by the one for the new DPI");
}

bool TrayIcon::showMessage(const std::string& text)
{
    return m_presenter->showMessage(text);
}

void TrayIcon::setStatistics(const std::string& freeText, const std::string& usedText)
{
    m_presenter->setStatistics(freeText, usedText);
}

void TrayIcon::retranslate()
{
    m_presenter->retranslate();
}

bool TrayIcon::hasIcon() const
{
    return m_presenter->hasIcon();
}

std::vector<MenuItemState> TrayIcon::menuItems() const
{
    if (!m_presenter->isMenuLoaded())
        return {};
    return m_menu->items();
}

// Without its window the icon could never bring the main window back: the window is then
// minimised instead of hidden.
bool TrayIcon::hasNotificationArea() const
{
    return m_window && m_shell.hasNotificationArea();
}

// The shell refuses a second icon of the same window and id: so does this.
bool TrayIcon::addIcon(const NotifyIconData& record)
{
    if (m_added && sameIcon(*m_added, record))
        return false;
    NOTIFYICONDATAW data = wideRecord(record);
    if (!m_shell.notify(NIM_ADD, data))
        return false;
    m_added = record;
    return true;
}

bool TrayIcon::removeIcon(const NotifyIconData& record)
{
    if (!m_added || !sameIcon(*m_added, record))
        return false;
    m_added.reset();
    NOTIFYICONDATAW key = wideKey(record);
    return m_shell.notify(NIM_DELETE, key);
}

bool TrayIcon::hasIcon(const NotifyIconData& key) const
{
    return m_added && sameIcon(*m_added, key);
}

bool TrayIcon::showBalloon(const NotifyIconData& key, const std::string& title, const std::string& text)
{
    if (!hasIcon(key))
        return false;
    NOTIFYICONDATAW data = wideKey(key);
    setBalloon(data, title, text);
    return m_shell.notify(NIM_MODIFY, data);
}

void TrayIcon::hideMainWindow()
{
    ShowWindow(m_owner.mainWindow, SW_HIDE);
}

void TrayIcon::minimiseMainWindow()
{
    ShowWindow(m_owner.mainWindow, SW_MINIMIZE);
}

void TrayIcon::showMainWindow()
{
    ShowWindow(m_owner.mainWindow, IsIconic(m_owner.mainWindow) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(m_owner.mainWindow);
}

void TrayIcon::quit()
{
    PostMessageW(m_window, kQuitMessage, 0, 0);
}

void TrayIcon::log(const std::string& line)
{
    platform::debugLog(platform::LogChannel::Desktop, "tray: " + line);
}

} // namespace tray::win32
