#pragma once

#include "shell/MainPresenter.h"
#include "shell/MainView.h"
#include "shell/qt/WindowSystem.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <map>
#include <memory>

class QLabel;
class QTimer;
class advance;
namespace tray {
class TrayIcon;
}
namespace Ui {
class frmEssaiMemCpu;
}

// The main window in Qt: it creates the controls, forwards their events and its timers to
// MainPresenter and shows what it is told. The drag, the window's shape, the elided system
// lines and the painting stay here.
class frmEssaiMemCpu : public QWidget, private MainView {
    Q_OBJECT

public:
    // `windowSystem`: what the window system lets the window do; asked of it by default.
    explicit frmEssaiMemCpu(QWidget* parent = nullptr, WindowSystem windowSystem = WindowSystem::detect());
    ~frmEssaiMemCpu() override;

    // The start-up sequence. false when another instance already runs: the window has
    // closed itself and the program is to end at once, showing nothing.
    bool load();
    // Shows the window after load(), or, with "Lancer réduit" applied, puts it in the
    // notification area (minimised where there is none).
    void showAtStart();

    static QString programFolder();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void connectControls();
    void loadUserControls();
    bool dragWindow(QEvent* event);
    QObject* control(Control c) const;
    QTimer* timer(Timer t) const;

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
    void bringForward(const std::string& activation) override;
    void setWindowEnabled(bool enabled) override;
    bool windowEnabled() override;
    void setAlwaysOnTop(bool above) override;
    bool canStayOnTop() override;
    void applyWindowShape() override;
    void centreOnScreen() override;
    void repaintWindow() override;

    void clearMonitorHistory() override;
    void setMonitorEnabled(bool enabled) override;
    bool monitorEnabled() override;

    void translateAtLoad() override;
    void showLanguageNames(const std::vector<std::string>& names) override;
    std::string selectedLanguageName() override;
    void setLanguageListEnabled(bool enabled) override;
    void nameForAssistiveTechnology() override;

    void hideToTray() override;
    bool showTrayMessage(const std::string& text) override;
    void setTrayStatistics(const std::string& freeText, const std::string& usedText) override;
    void retranslateTray() override;
    void removeTrayIcon() override;

    void openAdvanceWindow() override;
    bool advanceWindowOpen() override;

    void tellCannotOpen(const std::string& target) override;
    void showConfigurationProblems(const std::string& text) override;
    void showBoostOutcome(const std::string& text) override;
    void selectText3() override;

    std::string decimalSeparator() override;
    void log(const std::string& line) override;

    WindowSystem m_windowSystem;
    std::unique_ptr<Ui::frmEssaiMemCpu> m_ui;
    std::array<QTimer*, 6> m_timers{};
    std::array<QObject*, kControlNames.size()> m_controls{};
    MainPresenter m_presenter;
    tray::TrayIcon* m_tray;
    QPointer<advance> m_advance;
    // The labels' texts set while the window is hidden in the tray, given to the labels as
    // it shows again: setting a label's text costs a layout and an accessibility update
    // each time, for a window nobody sees.
    bool m_holdingCaptions = false;
    std::map<Control, std::string> m_heldCaptions;
    // What setTag wrote last, by control (only this window writes its tags).
    std::map<Control, std::string> m_tagsWritten;
    // A drag by hand, where the window manager cannot move the window itself.
    bool m_dragging = false;
    QPoint m_dragOffset;
};
