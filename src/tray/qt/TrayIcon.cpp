#include "TrayIcon.h"

#include "NotificationArea.h"
#include "frmMenu.h"
#include "lang/qt/QtModTrans.h"
#include "settings/Application.h"
#include "widgets/Artwork.h"
#include "ui_frmMenu.h"

#include <QCursor>
#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <utility>

Q_LOGGING_CATEGORY(lcTray, "pelmar.tray", QtWarningMsg)

namespace tray {

TrayIcon::TrayIcon(QWidget* mainWindow, widgets::Opener& opener, QString programFolder, NotificationArea* area)
    : QObject(mainWindow),
      m_window(mainWindow),
      m_opener(opener),
      m_programFolder(std::move(programFolder)),
      m_area(area ? area : new NotificationArea(this)),
      m_icon(artwork::applicationIcon()),
      m_callback({[this] { showMainWindow(); }, [this] { popUpMenu(); }})
{
    connect(m_area, &NotificationArea::mouseMessageReceived, this, &TrayIcon::onMouseMessage);
}

TrayIcon::~TrayIcon() = default;

// The window's handle in the record is its address: stable for the window's whole life,
// where a native id changes whenever Qt recreates the native window.
std::uintptr_t TrayIcon::windowHandle() const
{
    return reinterpret_cast<std::uintptr_t>(m_window);
}

void TrayIcon::hideToTray()
{
    if (!m_area->isAvailable()) {
        qCDebug(lcTray) << "no notification area: the window is minimised instead";
        m_window->showMinimized();
        return;
    }
    m_record.fillForAdd(windowHandle(), static_cast<std::uintptr_t>(m_icon.cacheKey()), settings::kApplicationTitle);
    if (!m_area->add(m_record, m_icon))
        qCDebug(lcTray) << "icon already in the notification area";
    if (!hasIcon()) {
        m_window->showMinimized();
        return;
    }
    // Hidden, the window also leaves the task bar while it lives in the tray.
    m_window->hide();
}

void TrayIcon::removeIcon()
{
    m_record.fillForDelete(windowHandle());
    if (!m_area->remove(m_record))
        qCDebug(lcTray) << "no icon to delete";
}

bool TrayIcon::hasIcon() const
{
    NotifyIconData key;
    key.fillForDelete(windowHandle());
    return m_area->contains(key);
}

bool TrayIcon::showMessage(const QString& text)
{
    NotifyIconData key;
    key.fillForDelete(windowHandle());
    return m_area->showMessage(key, QString::fromUtf8(settings::kApplicationTitle), text);
}

void TrayIcon::setStatistics(const QString& freeText, const QString& usedText)
{
    Ui::frmMenu& ui = menuWindow()->ui();
    ui.RL->setText(freeText);
    ui.RO->setText(usedText);
}

void TrayIcon::retranslate()
{
    if (m_menu)
        ModTrans::TranslateForm(m_menu.get(), QString::fromStdString(ModTrans::LangFile()));
}

frmMenu* TrayIcon::menuWindow()
{
    if (!m_menu) {
        // Kept before its load: a memory tick inside the load's yields finds it loaded.
        m_menu = std::make_unique<frmMenu>(m_opener);
        connect(m_menu.get(), &frmMenu::retourClicked, this, &TrayIcon::showMainWindow);
        connect(m_menu.get(), &frmMenu::quitClicked, this, &TrayIcon::quit_Click);
        m_menu->load(m_programFolder);
    }
    return m_menu.get();
}

void TrayIcon::onMouseMessage(std::uintptr_t hWnd, std::uint32_t uID, std::int32_t message)
{
    if (hWnd != windowHandle() || uID != NotifyIconData::kIconId)
        return;
    m_callback.decode(message);
}

void TrayIcon::showMainWindow()
{
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

// Modal: returns once the menu has closed and the chosen item's click has run.
void TrayIcon::popUpMenu()
{
    Ui::frmMenu& ui = menuWindow()->ui();
    ui.menu->setDefaultAction(ui.retour);
    ui.menu->exec(QCursor::pos());
}

void TrayIcon::quit_Click()
{
    removeIcon();
    emit quitRequested();
}

} // namespace tray
