/*
 * Connects the toolkit-free presenter to Qt: public calls go to the presenter, with strings
 * converted on the way, and it calls back through the private TrayIconView overrides to act on the
 * area and the window. Icon messages and menu clicks reach it by signal. It takes the icon's cache
 * key at construction, so m_icon has to be declared before m_presenter.
 */
#include "TrayIcon.h"

#include "NotificationArea.h"
#include "frmMenu.h"
#include "lang/RunTimeTexts.h"
#include "lang/qt/FollowLanguage.h"
#include "widgets/Artwork.h"
#include "ui_frmMenu.h"

#include <QLoggingCategory>
#include <QMessageBox>
#include <QWidget>

#include <utility>

// With the threshold at warnings, the debug lines of log() stay silent unless a logging rule turns
// them on.
Q_LOGGING_CATEGORY(lcTray, "pelmar.tray", QtWarningMsg)

namespace tray {

// The window's handle in the record is its address: stable for the window's whole life,
// where a native id changes whenever Qt recreates the native window. The icon's handle is
// the icon's cache key.
TrayIcon::TrayIcon(QWidget* mainWindow, links::Opener& opener, QString programFolder, NotificationArea* area)
    : QObject(mainWindow),
      m_window(mainWindow),
      m_opener(opener),
      m_area(area ? area : new NotificationArea(this)),
      m_icon(artwork::applicationIcon()),
      m_presenter(std::make_unique<TrayMenuPresenter>(
          static_cast<TrayIconView&>(*this), [this] { return makeMenu(); }, programFolder.toStdString(),
          reinterpret_cast<std::uintptr_t>(mainWindow), static_cast<std::uintptr_t>(m_icon.cacheKey())))
{
    connect(m_area, &NotificationArea::mouseMessageReceived, this,
            [this](std::uintptr_t hWnd, std::uint32_t uID, std::int32_t message) {
                m_presenter->mouseMessage(hWnd, uID, message);
            });
}

TrayIcon::~TrayIcon() = default;

// Runs inside the presenter's menu(), at its first call; m_menu is noted before ownership passes
// to the presenter.
std::unique_ptr<TrayMenuView> TrayIcon::makeMenu()
{
    auto menu = std::make_unique<frmMenu>(m_opener);
    m_menu = menu.get();
    connect(m_menu, &frmMenu::itemClicked, this, [this](TrayItem item) { m_presenter->itemClicked(item); });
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

bool TrayIcon::hasIcon() const
{
    return m_presenter->hasIcon();
}

bool TrayIcon::showMessage(const QString& text)
{
    return m_presenter->showMessage(text.toStdString());
}

void TrayIcon::setStatistics(const QString& freeText, const QString& usedText)
{
    m_presenter->setStatistics(freeText.toStdString(), usedText.toStdString());
}

void TrayIcon::retranslate()
{
    m_presenter->retranslate();
}

frmMenu* TrayIcon::menuWindow()
{
    // Called for its effect: the first call runs makeMenu, which sets m_menu.
    m_presenter->menu();
    return m_menu;
}

bool TrayIcon::hasNotificationArea() const
{
    return m_area->isAvailable();
}

bool TrayIcon::addIcon(const NotifyIconData& record)
{
    if (!m_area->add(record, m_icon))
        return false;
    // A host that draws the menu itself does so without popUp, which otherwise sets the default
    // item, so it is set here. This loads the menu already at the add.
    if (m_area->isStatusNotifierHost()) {
        frmMenu* window = menuWindow();
        window->ui().menu->setDefaultAction(window->ui().retour);
        m_area->setHostMenu(record, window->ui().menu);
    }
    return true;
}

bool TrayIcon::removeIcon(const NotifyIconData& record)
{
    return m_area->remove(record);
}

bool TrayIcon::hasIcon(const NotifyIconData& key) const
{
    return m_area->contains(key);
}

bool TrayIcon::showBalloon(const NotifyIconData& key, const std::string& title, const std::string& text)
{
    return m_area->showMessage(key, QString::fromStdString(title), QString::fromStdString(text));
}

void TrayIcon::hideMainWindow()
{
    // A repeated hide keeps the position noted by the first, and a window not yet shown has none
    // worth restoring.
    if (!m_window->isHidden()) {
        m_hiddenAt = m_window->pos();
        m_hidden = true;
    }
    m_window->hide();
}

// Where no icon can be had the window stays in view (shown, if it was not yet) and says
// why the first time.
void TrayIcon::minimiseMainWindow()
{
    m_window->show();
    if (m_toldNoArea)
        return;
    m_toldNoArea = true;
    const auto reason = [] { return QString::fromStdString(lang::text(lang::Text::TrayNoArea)); };
    // On the heap, because open() returns at once and the box outlives this call; it deletes
    // itself when closed. The text comes from a function so that it can be fetched again after a
    // change of language.
    auto* box = new QMessageBox(QMessageBox::Information, m_window->windowTitle(), reason(), QMessageBox::Ok, m_window);
    box->setObjectName(QStringLiteral("NoNotificationArea"));
    lang::followTextChanges(box, [box, reason] { box->setText(reason()); });
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TrayIcon::showMainWindow()
{
    // Clears just the minimised bit, so a maximised window comes back maximised.
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    // Moved while still hidden, so the window appears in its old place. Clearing the flag
    // afterwards keeps later calls from moving it back there.
    if (m_hidden && m_window->isHidden())
        m_window->move(m_hiddenAt);
    m_hidden = false;
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void TrayIcon::quit()
{
    emit quitRequested();
}

void TrayIcon::log(const std::string& line)
{
    qCDebug(lcTray).noquote() << QString::fromStdString(line);
}

} // namespace tray
