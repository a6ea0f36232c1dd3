#pragma once

// The main window frmEssaiMemCpu on Win32: it makes the window and its controls from the
// form description, forwards their notifications, its timers and its close to
// MainPresenter, and keeps what only the window does: the drag with any button, the
// rounded region, the background and the colours of its children, the new layout on a
// change of DPI, the messages that do not stop it.

#include "forms/win32/FormWindow.h"
#include "shell/MainPresenter.h"
#include "shell/MainView.h"

#include "runtime/win32/Windows.h"
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tray::win32 {
class TrayIcon;
}

namespace shell::win32 {

// Runs the program: the main window, its tray icon and message loop; the exit status.
// `started` (the test build's hook) is called once with the main window's handle once it exists.
int run(HINSTANCE instance, const std::function<void(HWND mainWindow)>& started = {});

class MainWindow;
MainWindow* mainWindow(HWND hwnd); // nullptr for any other window

class MainWindow final : private MainView {
public:
    explicit MainWindow(HINSTANCE instance);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND hwnd() const { return m_hwnd; }
    tray::win32::TrayIcon& tray() { return *m_tray; }
    // The start-up sequence; false when another instance runs (the window is gone then).
    bool load();
    void showAtStart();
    // The window's keys that move the focus (in walk order) and its other dialog keys; true
    // when the message was taken.
    bool dialogMessage(MSG& message);

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void command(HWND control, int notification);
    void sliderMoved();
    void text3Typed(HWND edit);
    void timerFired(Timer timer);
    void dragWindow();
    LRESULT childColours(HDC dc, HWND child, UINT message);
    void paintBackground(HDC dc);
    void makeBackground();
    void makeIcons(unsigned dpi);
    void changeDpi(unsigned dpi, const RECT& suggested);
    void tell(const std::string& text, UINT icon);
    void loadUserControls();
    bool yield();
    void followLanguage();

    std::optional<std::size_t> indexOf(Control control) const;
    HWND control(Control control) const;
    HWND languageList() const;

    // MainView
    void setCaption(Control control, const std::string& text) override;
    std::string caption(Control control) override;
    void setControlToolTip(Control control, const std::string& text) override;
    void setControlVisible(Control control, bool visible) override;
    void setTag(Control control, const std::string& text) override;
    std::string tag(Control control) override;
    bool isChecked(Control control) override;
    void setChecked(Control control, bool checked) override;
    void setValue(Control control, int value) override;
    int value(Control control) override;

    void setInterval(Timer timer, int milliseconds) override;
    void start(Timer timer) override;
    void stop(Timer timer) override;
    bool isActive(Timer timer) override;

    void showWindow() override;
    void closeWindow() override;
    bool windowHidden() override;
    void showMainWindow() override;
    void setWindowEnabled(bool enabled) override;
    bool windowEnabled() override;
    void setAlwaysOnTop(bool above) override;
    void applyWindowShape() override;
    void centreOnScreen() override;
    void repaintWindow() override;

    void clearMonitorHistory() override;
    void setMonitorEnabled(bool enabled) override;
    bool monitorEnabled() override;

    void translateAtLoad() override;
    void nameForAssistiveTechnology() override;
    void showLanguageNames(const std::vector<std::string>& names) override;
    std::string selectedLanguageName() override;
    void setLanguageListEnabled(bool enabled) override;

    void hideToTray() override;
    bool showTrayMessage(const std::string& text) override;
    void setTrayStatistics(const std::string& freeText, const std::string& usedText) override;
    void retranslateTray() override;
    void removeTrayIcon() override;

    void openAdvanceWindow() override;
    bool advanceWindowOpen() override;

    void tellCannotOpen(const std::string& target) override;
    void showConfigurationProblems(const std::string& text) override;
    void selectText3() override;

    std::string decimalSeparator() override;
    void log(const std::string& line) override;

    HINSTANCE m_instance;
    HWND m_hwnd = nullptr;
    std::unique_ptr<forms::win32::FormWindow> m_form;
    std::array<std::optional<std::size_t>, kControlNames.size()> m_controls{};
    std::array<int, 6> m_intervals{};
    std::array<bool, 6> m_active{};
    std::map<Control, std::string> m_tags;
    int m_sliderPosition = 0;
    bool m_settingText = false; // Text3 changed by the program, not by the user
    std::string m_text3;        // Text3's last text that can make a number of minutes
    bool m_closed = false;
    HBRUSH m_background = nullptr;
    std::map<std::string, HWND> m_accessibleNames; // the hidden static text naming each control
    HICON m_smallIcon = nullptr;
    HICON m_bigIcon = nullptr;
    std::map<COLORREF, HBRUSH> m_ownBackgrounds;
    MainPresenter m_presenter;
    std::unique_ptr<tray::win32::TrayIcon> m_tray;
    std::uint64_t m_languageSubscription = 0;
};

} // namespace shell::win32
