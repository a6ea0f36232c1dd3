/*
 * Drives a notification area from both ends: records go in through add, remove and setHostMenu,
 * and the QSystemTrayIcon objects it shows have their activated signal emitted by hand in place of
 * a user's click. An activation comes back as mouseMessageReceived, carrying window, icon id and
 * message number. Delivery is queued, so a test has to call sendPostedEvents between the
 * activation and the count of messages.
 */
#include "tray/MouseMessages.h"
#include "tray/qt/NotificationArea.h"

#include "TrayFixture.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QTextDocument>

using tray::NotificationArea;
using tray::NotifyIconData;

namespace {

class TrayArea : public TrayFixture {
protected:
    // The function answers for the desktop, so these tests can add icons whether or not the
    // machine has a tray.
    NotificationArea area{nullptr, [] { return true; }};
    QIcon icon{QPixmap(16, 16)};

    // The id is 1 in each record, so two of them name different icons only when their windows
    // differ.
    static NotifyIconData record(std::uintptr_t window)
    {
        NotifyIconData data;
        data.fillForAdd(window, 1, "Pelmar Free");
        return data;
    }
};

} // namespace

TEST_F(TrayArea, AddShowsOneIconWithTheTip)
{
    ASSERT_TRUE(area.add(record(7), icon));

    const QList<QSystemTrayIcon*> icons = shownIcons(&area);
    // ASSERT rather than EXPECT, because the lines below index the list and an empty one has no
    // element 0.
    ASSERT_EQ(icons.size(), 1);
    EXPECT_EQ(icons[0]->toolTip(), QStringLiteral("Pelmar Free"));
    EXPECT_FALSE(icons[0]->icon().isNull());
    EXPECT_TRUE(area.contains(record(7)));
}

TEST_F(TrayArea, TipAndMessageBodyShowMarkupAsWritten)
{
    NotifyIconData data;
    data.fillForAdd(7, 1, "<img src=x>&<b>tip</b>");
    ASSERT_TRUE(area.add(data, icon));
    // The tooltip is read back through a rich text document, so the comparison is with what the
    // user would see, not with the escaped form the icon may hold.
    QTextDocument shown;
    shown.setHtml(shownIcons(&area)[0]->toolTip()); // Qt shows a tip that looks like markup as rich text
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("<img src=x>&<b>tip</b>"));

    const QString body = QStringLiteral("<b>3 Mo</b> & <img src=\"/tmp/fifo\">");
    EXPECT_EQ(NotificationArea::bodyShownAsWritten(body, true),
              QStringLiteral("&lt;b&gt;3 Mo&lt;/b&gt; &amp; &lt;img src=&quot;/tmp/fifo&quot;&gt;"));
    // The second argument decides on escaping: with true "<b>" becomes "&lt;b&gt;", with false the
    // body passes unchanged.
    EXPECT_EQ(NotificationArea::bodyShownAsWritten(body, false), body);
}

TEST_F(TrayArea, SecondAddOfTheSameIconIsRefusedAndTheOneIconStays)
{
    ASSERT_TRUE(area.add(record(7), icon));
    EXPECT_FALSE(area.add(record(7), icon));
    EXPECT_EQ(shownIcons(&area).size(), 1);

    // Icons are told apart by window and id, as the shell does.
    EXPECT_TRUE(area.add(record(8), icon));
    EXPECT_EQ(shownIcons(&area).size(), 2);
}

TEST_F(TrayArea, DeleteRemovesTheIconAndRefusesWhenThereIsNone)
{
    NotifyIconData data = record(7);
    EXPECT_FALSE(area.remove(data));
    ASSERT_TRUE(area.add(data, icon));

    // Only the window is given here, yet the record must still find the icon added with id 1.
    data.fillForDelete(7);
    EXPECT_TRUE(area.remove(data));
    EXPECT_TRUE(shownIcons(&area).isEmpty());
    EXPECT_FALSE(area.contains(data));
    EXPECT_FALSE(area.remove(data));

    // Deleted, it can be added again.
    EXPECT_TRUE(area.add(record(7), icon));
    EXPECT_EQ(shownIcons(&area).size(), 1);
}

TEST_F(TrayArea, FlagsSayWhichFieldsCount)
{
    NotifyIconData data = record(7);
    // The tip from fillForAdd is still in the record but no longer flagged, so the icon must show
    // none and its activation must send no message.
    data.uFlags = NotifyIconData::kFlagIcon;
    ASSERT_TRUE(area.add(data, icon));
    QSignalSpy messages(&area, &NotificationArea::mouseMessageReceived);

    QSystemTrayIcon* shown = shownIcons(&area).value(0);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->toolTip().isEmpty());
    emit shown->activated(QSystemTrayIcon::DoubleClick);
    // Without this the count would be zero even if a message had been queued.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(TrayArea, ActivationsArriveAsTheShellsMouseMessages)
{
    struct Case {
        QSystemTrayIcon::ActivationReason reason;
        std::int32_t message;
    };
    ASSERT_TRUE(area.add(record(7), icon));
    QSystemTrayIcon* shown = shownIcons(&area).value(0);
    ASSERT_NE(shown, nullptr);
    QSignalSpy messages(&area, &NotificationArea::mouseMessageReceived);

    // Unknown is in the table because it too must yield a message, 512, rather than none.
    for (const Case& c : {Case{QSystemTrayIcon::DoubleClick, 515}, Case{QSystemTrayIcon::Context, 517},
                          Case{QSystemTrayIcon::Trigger, 514}, Case{QSystemTrayIcon::MiddleClick, 520},
                          Case{QSystemTrayIcon::Unknown, 512}}) {
        EXPECT_EQ(NotificationArea::mouseMessage(c.reason), c.message);
        messages.clear();
        emit shown->activated(c.reason);
        EXPECT_EQ(messages.count(), 0) << "delivered inside the icon's own event";
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages[0][0].value<std::uintptr_t>(), 7u);
        EXPECT_EQ(messages[0][1].value<std::uint32_t>(), 1u);
        EXPECT_EQ(messages[0][2].value<std::int32_t>(), c.message);
    }
}

// A StatusNotifier host's one activation brings the window back; its menu is the host's to draw.
TEST_F(TrayArea, OnAStatusNotifierHostOneActivationIsTheDoubleClickAndTheHostHoldsTheMenu)
{
    // The third argument says whether the desktop is a StatusNotifier host. With true, Trigger
    // maps to 515, where the plain area gives 514; Context stays 517.
    NotificationArea host(nullptr, [] { return true; }, [] { return true; });
    EXPECT_TRUE(host.isStatusNotifierHost());
    ASSERT_TRUE(host.add(record(7), icon));
    QSystemTrayIcon* shown = shownIcons(&host).value(0);
    ASSERT_NE(shown, nullptr);
    QSignalSpy messages(&host, &NotificationArea::mouseMessageReceived);
    for (const auto& [reason, message] : {std::pair{QSystemTrayIcon::Trigger, 515}, std::pair{QSystemTrayIcon::DoubleClick, 515},
                                          std::pair{QSystemTrayIcon::Context, 517}}) {
        EXPECT_EQ(NotificationArea::mouseMessage(reason, true), message);
        messages.clear();
        emit shown->activated(reason);
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages[0][2].value<std::int32_t>(), message);
    }

    QMenu menu;
    // The record picks the icon that gets the menu, so window 8, for which nothing was added, is
    // refused.
    EXPECT_TRUE(host.setHostMenu(record(7), &menu));
    EXPECT_EQ(shown->contextMenu(), &menu);
    EXPECT_FALSE(host.setHostMenu(record(8), &menu));
}

TEST_F(TrayArea, MessagesPostedByADeletedAreaAreDropped)
{
    // On the heap, so that the area can be deleted after the activation and before delivery, while
    // its message is still pending.
    auto* doomed = new NotificationArea(nullptr, [] { return true; });
    ASSERT_TRUE(doomed->add(record(7), icon));
    QSignalSpy messages(doomed, &NotificationArea::mouseMessageReceived);
    emit shownIcons(doomed).value(0)->activated(QSystemTrayIcon::Context);
    delete doomed;

    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(TrayArea, AvailabilityFollowsTheDesktopUnlessGiven)
{
    // With no function given, the answer must equal Qt's own, whichever that is, so the check
    // holds on desktops with and without a tray.
    EXPECT_EQ(NotificationArea().isAvailable(), QSystemTrayIcon::isSystemTrayAvailable());
    EXPECT_FALSE(NotificationArea(nullptr, [] { return false; }).isAvailable());
    EXPECT_TRUE(area.isAvailable());
}
