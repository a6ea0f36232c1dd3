#pragma once

#include "tray/NotifyIconData.h"
#include "tray/TrayCallback.h"
#include "runtime/ProgramFolder.h"

#include <QIcon>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class QWidget;
class frmMenu;

namespace widgets {
class Opener;
}

namespace tray {

class NotificationArea;

// The main window's life in the notification area: the icon with its record, the decoding
// of the icon's mouse messages, and the tray menu window frmMenu, loaded hidden on first use
// and kept until the end. Owned by the main window (its QObject child).
class TrayIcon : public QObject {
    Q_OBJECT

public:
    // `area` is for tests; by default the icon goes to the system's notification area. The
    // menu's links open through `opener`.
    explicit TrayIcon(QWidget* mainWindow, widgets::Opener& opener,
                      QString programFolder = QString::fromStdString(runtime::programFolder().path),
                      NotificationArea* area = nullptr);
    ~TrayIcon() override;

    // Adds the icon (the shell keeps at most one) and hides the main window. Where there is
    // no notification area, or the icon could not be placed, the window is minimised
    // instead, so that it can always be brought back.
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
    bool isMenuLoaded() const { return m_menu != nullptr; }

    bool hasIcon() const;
    const NotifyIconData& record() const { return m_record; }
    const TrayCallback& callback() const { return m_callback; }
    NotificationArea* area() const { return m_area; }

signals:
    // The menu's "Quiter": the icon is already deleted; the program is to end at once.
    void quitRequested();

private:
    std::uintptr_t windowHandle() const;
    void onMouseMessage(std::uintptr_t hWnd, std::uint32_t uID, std::int32_t message);
    void showMainWindow();
    void popUpMenu();
    void quit_Click();

    QWidget* m_window;
    widgets::Opener& m_opener;
    QString m_programFolder;
    NotificationArea* m_area;
    QIcon m_icon;
    NotifyIconData m_record;
    TrayCallback m_callback;
    std::unique_ptr<frmMenu> m_menu;
};

} // namespace tray
