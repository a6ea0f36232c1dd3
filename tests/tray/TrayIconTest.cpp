/*
 * Drives the Qt tray icon with real widgets: a test hides the window to the tray, emits the icon's
 * activated signal as the desktop would, lets posted events run and then looks at the window, the
 * shown icons and the menu. Hiding comes first, because without a shown icon there is nothing to
 * activate. Pop-ups block the code that opens them, so checks on an open menu run from a timer
 * inside its event loop. Link requests end in the fake desktop.
 */
#include "tray/qt/TrayIcon.h"

#include "lang/RunTimeTexts.h"
#include "tray/qt/NotificationArea.h"
#include "tray/qt/frmMenu.h"
#include "links/Links.h"
#include "ui_frmMenu.h"

#include "TrayFixture.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

using tray::NotificationArea;
using tray::TrayIcon;

namespace {

class TrayIconTest : public TrayFixture {
protected:
    QWidget window;
    // The lambda reads trayAvailable when it is called, so a test can take the area away after
    // construction.
    NotificationArea* area = new NotificationArea(&window, [this] { return trayAvailable; });
    TrayIcon* trayIcon = new TrayIcon(&window, opener, programFolder.path(), area);
    bool trayAvailable = true;

    void SetUp() override
    {
        TrayFixture::SetUp();
        window.show();
    }

    // Null when no icon is shown, since value(0) on an empty list gives a default pointer.
    QSystemTrayIcon* theIcon() const { return shownIcons(area).value(0); }

    // Usable before any right click: asking for the menu window is enough to have one.
    Ui::frmMenu& menuUi() { return trayIcon->menuWindow()->ui(); }

    // The posted events are sent before returning, so callers can check the effects at once. For a
    // right click that includes the whole life of the pop-up.
    void activate(QSystemTrayIcon::ActivationReason reason)
    {
        QSystemTrayIcon* icon = theIcon();
        ASSERT_NE(icon, nullptr);
        emit icon->activated(reason);
        QCoreApplication::sendPostedEvents();
    }

    // Right-clicks the icon; `whileOpen` runs inside the open pop-up, which it must close.
    // The first right click loads frmMenu, whose load yields before the menu opens: the
    // pop-up is looked for until it is there.
    void rightClick(std::function<void(QMenu*)> whileOpen)
    {
        bool ran = false;
        QTimer poll;
        // A zero interval fires on each pass of an event loop, including the one the open pop-up
        // runs.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* popUp = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!popUp)
                return;
            // Stopped before the callback, which may run events itself and would otherwise be
            // entered again.
            poll.stop();
            ran = true;
            whileOpen(popUp);
        });
        poll.start();
        activate(QSystemTrayIcon::Context);
        // Still running only if no menu came up; ran is then false and the next check reports it.
        poll.stop();
        EXPECT_TRUE(ran) << "no menu opened";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    // Picks the item by keyboard: it is made the active one, then Return triggers it and closes
    // the pop-up, so no screen position is needed.
    static void choose(QMenu* popUp, QAction* item)
    {
        popUp->setActiveAction(item);
        QTest::keyClick(popUp, Qt::Key_Return);
    }
};

} // namespace

// The second hide finds the icon already there and must not add another. The flags value 7 is
// message, icon and tip together (1 + 2 + 4).
TEST_F(TrayIconTest, HidingToTheTrayTwiceLeavesExactlyOneIcon)
{
    trayIcon->hideToTray();
    trayIcon->hideToTray();

    ASSERT_EQ(shownIcons(area).size(), 1);
    EXPECT_EQ(theIcon()->toolTip(), QStringLiteral("Pelmar Free"));
    EXPECT_FALSE(theIcon()->icon().isNull());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(trayIcon->hasIcon());
    EXPECT_EQ(trayIcon->record().cbSize, 88u);
    EXPECT_EQ(trayIcon->record().uFlags, 7u);
    EXPECT_EQ(trayIcon->record().uCallbackMessage, 512u);
    EXPECT_EQ(trayIcon->record().tip(), "Pelmar Free");
}

// Without a notification area the window stays in view and says why, the first time only.
TEST_F(TrayIconTest, WithoutNotificationAreaTheWindowStaysInViewAndSaysWhyOnce)
{
    // Changed before the first hide, so no icon ever exists here. The two passes of the loop must
    // leave one message box, not two.
    trayAvailable = false;

    for (int i = 0; i < 2; ++i)
        trayIcon->hideToTray();

    EXPECT_TRUE(shownIcons(area).isEmpty());
    EXPECT_FALSE(trayIcon->hasIcon());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
    const auto boxes = window.findChildren<QMessageBox*>(QStringLiteral("NoNotificationArea"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->text().toStdString(), lang::text(lang::Text::TrayNoArea));
    EXPECT_EQ(boxes[0]->textFormat(), Qt::PlainText);
}

// Shown again, the window comes back where it was when it went to the tray.
TEST_F(TrayIconTest, TheWindowComesBackWhereItWas)
{
    window.move(123, 45);
    trayIcon->hideToTray();
    // Moved while hidden, so only a position kept at the time of hiding can bring back (123, 45).
    window.move(0, 0);
    activate(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.pos(), QPoint(123, 45));
}

// On a StatusNotifier host one activation brings the window back, and the host holds the
// tray menu, its default item first.
TEST_F(TrayIconTest, OnAStatusNotifierHostOneActivationRestoresAndTheHostHasTheMenu)
{
    // The third argument answers whether the host is a StatusNotifier one. With it true, a plain
    // Trigger restores the window, while on the fixture's own area the same reason does nothing.
    auto* host = new NotificationArea(&window, [] { return true; }, [] { return true; });
    auto* hosted = new TrayIcon(&window, opener, programFolder.path(), host);
    hosted->hideToTray();
    EXPECT_FALSE(window.isVisible());
    QSystemTrayIcon* icon = shownIcons(host).value(0);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->contextMenu(), hosted->menuWindow()->ui().menu);
    EXPECT_EQ(hosted->menuWindow()->ui().menu->defaultAction(), hosted->menuWindow()->ui().retour);
    emit icon->activated(QSystemTrayIcon::Trigger);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(window.isVisible());
}

// The double click is decoded as 515, the left button's double-click message. Restoring the window
// does not remove the icon, so the count stays at one.
TEST_F(TrayIconTest, DoubleClickBringsTheWindowBackAndTheIconStays)
{
    trayIcon->hideToTray();

    activate(QSystemTrayIcon::DoubleClick);

    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
    EXPECT_EQ(shownIcons(area).size(), 1);
    EXPECT_EQ(trayIcon->callback().lastMessage(), 515);
}

// Each reason is decoded and recorded, yet none shows the window or loads the menu. Unknown comes
// last in the list, which is why 512, the mouse-move message, is what remains.
TEST_F(TrayIconTest, SingleClicksAndMovesDoNothing)
{
    trayIcon->hideToTray();

    for (const auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::MiddleClick, QSystemTrayIcon::Unknown})
        activate(reason);

    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(trayIcon->isMenuLoaded());
    EXPECT_EQ(trayIcon->callback().lastMessage(), 512);
}

TEST_F(TrayIconTest, RightClickOpensTheMenuAtTheCursorWithTheBoldDefaultItem)
{
    trayIcon->hideToTray();
    const QPoint cursor(120, 90);
    QCursor::setPos(cursor);

    rightClick([&](QMenu* popUp) {
        EXPECT_EQ(popUp, menuUi().menu);
        EXPECT_EQ(popUp->defaultAction(), menuUi().retour);
        EXPECT_TRUE(menuUi().retour->font().bold());
        // Compared with the cursor's actual position, not with the requested point, because a
        // platform may ignore setPos.
        EXPECT_EQ(popUp->pos(), QCursor::pos());
        // Busy lasts as long as the pop-up is open and is cleared once it has closed, as checked
        // below.
        EXPECT_TRUE(trayIcon->callback().busy());
        choose(popUp, menuUi().retour);
    });

    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(trayIcon->callback().busy());
    EXPECT_EQ(shownIcons(area).size(), 1);
}

TEST_F(TrayIconTest, SecondRightClickWhileTheMenuIsOpenOpensNoSecondMenu)
{
    trayIcon->hideToTray();
    int opened = 0;
    // Asking for the menu here loads it early, so the counter is connected before the first
    // opening.
    QObject::connect(menuUi().menu, &QMenu::aboutToShow, [&] { ++opened; });

    rightClick([&](QMenu* popUp) {
        // Both arrive while the first right click is still being handled. The menu stays the
        // active pop-up and the window stays hidden; the double click came last, so 515 is the
        // message left on record.
        activate(QSystemTrayIcon::Context);
        activate(QSystemTrayIcon::DoubleClick);
        EXPECT_EQ(QApplication::activePopupWidget(), popUp);
        EXPECT_FALSE(window.isVisible());
        popUp->close();
    });
    EXPECT_EQ(opened, 1);
    // Dropped, the messages are still recorded as the last one decoded.
    EXPECT_EQ(trayIcon->callback().lastMessage(), 515);

    // Dropping ends with the pop-up: the next right click opens the menu again, which takes the
    // count from 1 to 2.
    rightClick([](QMenu* popUp) { popUp->close(); });
    EXPECT_EQ(opened, 2);
}

TEST_F(TrayIconTest, QuiterRemovesTheIconAndEndsTheProgram)
{
    trayIcon->hideToTray();
    QSignalSpy quit(trayIcon, &TrayIcon::quitRequested);
    bool iconGoneFirst = false;
    // Samples hasIcon at the moment of the signal. Looking only after the menu has closed could
    // not tell which of the two happened first.
    QObject::connect(trayIcon, &TrayIcon::quitRequested, [&] { iconGoneFirst = !trayIcon->hasIcon(); });

    rightClick([&](QMenu* popUp) { choose(popUp, menuUi().quit); });

    EXPECT_EQ(quit.count(), 1);
    EXPECT_TRUE(iconGoneFirst);
    EXPECT_TRUE(shownIcons(area).isEmpty());
}

// Setting figures is enough to load the menu window, which stays hidden and is reused by later
// calls. The language file must hold the caption from before the first figures, so the load has to
// export before it accepts them.
TEST_F(TrayIconTest, StatisticsFollowTheLatestFiguresInOneMenuWindow)
{
    EXPECT_FALSE(trayIcon->isMenuLoaded());

    trayIcon->setStatistics(QStringLiteral("Mémoire libre : 200. Mo"), QStringLiteral("Mémoire utilisée : 336.33 Mo"));
    frmMenu* loaded = trayIcon->menuWindow();
    trayIcon->setStatistics(QStringLiteral("Mémoire libre : 0 Mo"), QStringLiteral("Mémoire utilisée : 512.1 Mo"));

    EXPECT_EQ(trayIcon->menuWindow(), loaded);
    EXPECT_EQ(menuUi().RL->text(), QStringLiteral("Mémoire libre : 0 Mo"));
    EXPECT_EQ(menuUi().RO->text(), QStringLiteral("Mémoire utilisée : 512.1 Mo"));
    EXPECT_FALSE(loaded->isVisible());
    // The load exported the built-in texts, before the figures replaced them.
    EXPECT_TRUE(sectionLines(langPath(QStringLiteral("Francais.lng")), QStringLiteral("frmMenu"))
                    .contains(QStringLiteral("RL.Caption=Ram Libre")));
}

// The labels are checked from inside the pop-up's own loop, so new figures must reach an open menu
// and not wait for the next opening.
TEST_F(TrayIconTest, StatisticsChangeWhileTheMenuIsOpen)
{
    trayIcon->hideToTray();
    trayIcon->setStatistics(QStringLiteral("a"), QStringLiteral("b"));

    rightClick([&](QMenu* popUp) {
        trayIcon->setStatistics(QStringLiteral("Mémoire libre : 199.5 Mo"), QStringLiteral("b"));
        EXPECT_EQ(menuUi().RL->text(), QStringLiteral("Mémoire libre : 199.5 Mo"));
        popUp->close();
    });
}

// Hiding to the tray leaves the menu unloaded; the right click loads it, and that load writes the
// frmMenu section into the language file.
TEST_F(TrayIconTest, FirstRightClickLoadsTheMenuWindow)
{
    trayIcon->hideToTray();
    EXPECT_FALSE(trayIcon->isMenuLoaded());

    rightClick([](QMenu* popUp) { popUp->close(); });

    EXPECT_TRUE(trayIcon->isMenuLoaded());
    EXPECT_FALSE(sectionLines(langPath(QStringLiteral("Francais.lng")), QStringLiteral("frmMenu")).isEmpty());
}

TEST_F(TrayIconTest, MessagesOfAnotherIconAreNotDecoded)
{
    trayIcon->hideToTray();
    tray::NotifyIconData other;
    // Window handle 1 makes this a different icon within the same area. Its double click must
    // leave our record at 0, the value before anything is decoded.
    other.fillForAdd(1, 0, "Other");
    ASSERT_TRUE(area->add(other, QIcon(QPixmap(16, 16))));
    QSystemTrayIcon* otherIcon = nullptr;
    for (QSystemTrayIcon* icon : shownIcons(area))
        if (icon->toolTip() == QStringLiteral("Other"))
            otherIcon = icon;
    ASSERT_NE(otherIcon, nullptr);

    emit otherIcon->activated(QSystemTrayIcon::DoubleClick);
    QCoreApplication::sendPostedEvents();

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(trayIcon->callback().lastMessage(), 0);
}

// Triggers the actions directly, so neither a tray icon nor a pop-up is needed. The spaces of the
// mail subject are expected as %20.
TEST_F(TrayIconTest, LinkItemsOpenTheMakersPagesAndMail)
{
    struct Case {
        QAction* item;
        std::string target;
    };
    const std::string mail = std::string("mailto:") + links::kMailAddress +
                             "?subject=Contact%20depuis%20Pelmar%20Free%202007";
    for (const Case& c : {Case{menuUi().update, links::kDownloadPage}, Case{menuUi().contact, mail},
                          Case{menuUi().pelmar, links::kHomePage}}) {
        // Emptied on each pass, so the comparison also fails if an item opens more than one
        // target.
        fake.opened.clear();
        c.item->trigger();
        EXPECT_EQ(fake.opened, std::vector<std::string>{c.target}) << c.item->objectName().toStdString();
    }
}
