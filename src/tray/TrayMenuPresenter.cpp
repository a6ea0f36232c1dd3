/*
 * Keeps the main window reachable while it lives in the tray: it is hidden only once the view
 * confirms an icon, and minimised otherwise. Mouse messages pass a window-and-id check, go through
 * the callback's decoder and end in showing the window or popping up the menu. The pop-up, the
 * statistics entries and the link items all reach the menu through menu(), which makes it at its
 * first call.
 */
#include "TrayMenuPresenter.h"

#include "lang/RunTimeTexts.h"
#include "links/Links.h"
#include "settings/Application.h"

#include <utility>

namespace tray {

// The callback's actions capture this, so they are valid only while the presenter stays at one
// address.
TrayMenuPresenter::TrayMenuPresenter(TrayIconView& view, MenuFactory makeMenu, std::string programFolder,
                                     std::uintptr_t window, std::uintptr_t icon)
    : m_view(view),
      m_makeMenu(std::move(makeMenu)),
      m_programFolder(std::move(programFolder)),
      m_window(window),
      m_icon(icon),
      m_callback({[this] { m_view.showMainWindow(); }, [this] { menu().popUp(TrayItem::retour); }})
{
}

// Lookups use a fresh record with size, window and id, so m_record stays as the last add or delete
// filled it.
NotifyIconData TrayMenuPresenter::key() const
{
    NotifyIconData key;
    key.fillForDelete(m_window);
    return key;
}

void TrayMenuPresenter::hideToTray()
{
    if (!m_view.hasNotificationArea()) {
        m_view.log("no notification area: the window is minimised instead");
        m_view.minimiseMainWindow();
        return;
    }
    m_record.fillForAdd(m_window, m_icon, settings::kApplicationTitle);
    if (!m_view.addIcon(m_record))
        m_view.log("icon already in the notification area");
    // Asked of the view because a refused add has two meanings: with the icon already there hiding
    // goes ahead, with no icon the window must not vanish.
    if (!hasIcon()) {
        m_view.minimiseMainWindow();
        return;
    }
    // Hidden, the window also leaves the task bar while it lives in the tray.
    m_view.hideMainWindow();
}

void TrayMenuPresenter::removeIcon()
{
    m_record.fillForDelete(m_window);
    if (!m_view.removeIcon(m_record))
        m_view.log("no icon to delete");
}

bool TrayMenuPresenter::hasIcon() const
{
    return m_view.hasIcon(key());
}

bool TrayMenuPresenter::showMessage(const std::string& text)
{
    return m_view.showBalloon(key(), settings::kApplicationTitle, text);
}

void TrayMenuPresenter::setStatistics(const std::string& freeText, const std::string& usedText)
{
    menu().setStatistics(freeText, usedText);
}

void TrayMenuPresenter::retranslate()
{
    if (m_menu)
        m_menu->translate();
}

TrayMenuView& TrayMenuPresenter::menu()
{
    if (!m_menu) {
        // Kept before its load: a memory tick inside the load's yields finds it loaded.
        m_menu = m_makeMenu();
        m_menu->translateAtLoad(m_programFolder);
    }
    return *m_menu;
}

void TrayMenuPresenter::mouseMessage(std::uintptr_t hWnd, std::uint32_t uID, std::int32_t message)
{
    if (hWnd != m_window || uID != NotifyIconData::kIconId)
        return;
    m_callback.decode(message);
}

void TrayMenuPresenter::itemClicked(TrayItem item)
{
    switch (item) {
    case TrayItem::retour:
        m_view.showMainWindow();
        return;
    case TrayItem::update:
        menu().open(links::kDownloadPage);
        return;
    case TrayItem::contact:
        menu().open(links::mailLink(lang::text(lang::Text::TrayMailSubject)));
        return;
    case TrayItem::pelmar:
        menu().open(links::kHomePage);
        return;
    case TrayItem::quit:
        // The icon goes first, since quit is to end the program at once.
        removeIcon();
        m_view.quit();
        return;
    }
}

} // namespace tray
