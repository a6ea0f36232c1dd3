#pragma once

#include "tray/TrayIconView.h"
#include "tray/TrayMenuPresenter.h"
#include "runtime/ProgramFolder.h"

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>

class QWidget;
class frmMenu;

namespace links {
class Opener;
}

namespace tray {

class NotificationArea;

// The main window's life in the notification area, shown for tray::TrayMenuPresenter: the
// icon in a NotificationArea, the main window's hide and show, and the tray menu window
// frmMenu, made on first use. Owned by the main window (its QObject child).
class TrayIcon : public QObject, private TrayIconView {
    Q_OBJECT

public:
    // `area` is for tests; by default the icon goes to the system's notification area. The
    // menu's links open through `opener`.
    explicit TrayIcon(QWidget* mainWindow, links::Opener& opener,
                      QString programFolder = QString::fromStdString(runtime::programFolder().path),
                      NotificationArea* area = nullptr);
    ~TrayIcon() override;

    // Adds the icon (the shell keeps at most one) and hides the main window. Where there is
    // no notification area, or the icon could not be placed, the window stays in view and
    // says why, once: a minimised borderless window has no way back on many desktops. On a
    // StatusNotifier host the icon's menu is handed to the host, which draws it at the icon.
    // Shown again, the window comes back where it was, where the desktop lets it be placed.
    void hideToTray();
    // The close step: the icon is deleted; without an icon nothing happens.
    void removeIcon();
    // A message from the icon (a balloon or a desktop notification, titled with the
    // application's title); false, and nothing shown, when there is no icon.
    bool showMessage(const QString& text);
    // The statistics entries RL and RO; the first call loads frmMenu.
    void setStatistics(const QString& freeText, const QString& usedText);
    // A change of language: frmMenu, if loaded, translated from the file in use. The main
    // window then writes the statistics entries anew.
    void retranslate();

    // frmMenu, loaded (and translated) at the first call.
    frmMenu* menuWindow();
    bool isMenuLoaded() const { return m_presenter->isMenuLoaded(); }

    bool hasIcon() const;
    const NotifyIconData& record() const { return m_presenter->record(); }
    const TrayCallback& callback() const { return m_presenter->callback(); }
    NotificationArea* area() const { return m_area; }

signals:
    // The menu's "Quiter": the icon is already deleted; the program is to end at once.
    void quitRequested();

private:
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

    std::unique_ptr<TrayMenuView> makeMenu();

    QWidget* m_window;
    links::Opener& m_opener;
    NotificationArea* m_area;
    QIcon m_icon;
    frmMenu* m_menu = nullptr; // owned by the presenter
    QPoint m_hiddenAt;
    bool m_hidden = false;
    bool m_toldNoArea = false;
    std::unique_ptr<TrayMenuPresenter> m_presenter;
};

} // namespace tray
