/*
 * Offers the shell's icon calls on top of QSystemTrayIcon, with one object per window-and-id pair
 * in a map that add, remove and the lookups share. An activation is translated into a mouse
 * message number and sent out as a signal through the event queue. By default the session bus
 * decides how activations are translated, and it also settles whether a message body has to be
 * escaped. The icons are QObject children of this object; the map's pointers do not own them.
 */
#include "NotificationArea.h"

#include "tray/MouseMessages.h"
#include "runtime/qt/ControlAccess.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QGuiApplication>
#include <QIcon>
#include <QString>

namespace tray {

namespace {

// The desktop's StatusNotifier watcher, with a host registered to it.
bool statusNotifierHostRegistered()
{
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a connection the bus has no interface object, so the order of these tests keeps a
    // null pointer from being used.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(watcher))
        return false;
    QDBusInterface properties(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher, bus);
    return properties.property("IsStatusNotifierHostRegistered").toBool();
}

// Whether Qt gives the icons' messages to the desktop's notification server: it does when a
// StatusNotifier host is there (the icons are then its items), and shows its own balloon
// otherwise.
bool messagesGoToNotificationServer()
{
    // Worked out at the first message and kept for the rest of the run, whereas
    // statusNotifierHostRegistered asks the bus at each call.
    static const bool server = [] {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        return bus.isConnected() && bus.interface()
            && bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value();
    }();
    return server;
}

} // namespace

// An empty function would throw when called, so one left out is replaced by its default here and
// the queries can call it without a test.
NotificationArea::NotificationArea(QObject* parent, Availability available, Availability statusNotifier)
    : QObject(parent),
      m_available(available ? std::move(available) : Availability(&QSystemTrayIcon::isSystemTrayAvailable)),
      m_statusNotifier(statusNotifier ? std::move(statusNotifier) : Availability(&statusNotifierHostRegistered))
{
}

NotificationArea::~NotificationArea() = default;

bool NotificationArea::isAvailable() const
{
    return m_available();
}

bool NotificationArea::isStatusNotifierHost() const
{
    return m_statusNotifier();
}

bool NotificationArea::add(const NotifyIconData& data, const QIcon& icon)
{
    const Key key{data.hWnd, data.uID};
    if (m_icons.contains(key))
        return false;
    auto* trayIcon = new QSystemTrayIcon(this);
    if (data.uFlags & NotifyIconData::kFlagIcon)
        trayIcon->setIcon(icon);
    if (data.uFlags & NotifyIconData::kFlagTip)
        trayIcon->setToolTip(runtime::plainToolTip(QString::fromStdString(data.tip())));
    if (data.uFlags & NotifyIconData::kFlagMessage) {
        // Posted, as the shell posts its callback messages: the handler may run a modal menu
        // or delete the icon, which it must not do inside the icon's own mouse event.
        const bool statusNotifier = isStatusNotifierHost();
        // The lambda copies the key because data is a reference that need not outlive this call;
        // the host answer, too, is the one found at the add. A posted call is dropped if this
        // object is destroyed first.
        connect(trayIcon, &QSystemTrayIcon::activated, this,
                [this, key, statusNotifier](QSystemTrayIcon::ActivationReason reason) {
            const std::int32_t message = mouseMessage(reason, statusNotifier);
            QMetaObject::invokeMethod(
                this, [this, key, message] { emit mouseMessageReceived(key.first, key.second, message); },
                Qt::QueuedConnection);
        });
    }
    m_icons.emplace(key, trayIcon);
    trayIcon->show();
    return true;
}

bool NotificationArea::showMessage(const NotifyIconData& data, const QString& title, const QString& text)
{
    const auto it = m_icons.find(Key{data.hWnd, data.uID});
    if (it == m_icons.end())
        return false;
    it->second->showMessage(title, bodyShownAsWritten(text, messagesGoToNotificationServer()),
                            QSystemTrayIcon::Information);
    return true;
}

bool NotificationArea::setHostMenu(const NotifyIconData& data, QMenu* menu)
{
    const auto it = m_icons.find(Key{data.hWnd, data.uID});
    if (it == m_icons.end())
        return false;
    // QSystemTrayIcon does not take ownership of the menu, so the caller must keep it alive while
    // the icon uses it.
    it->second->setContextMenu(menu);
    return true;
}

QString NotificationArea::bodyShownAsWritten(const QString& text, bool markup)
{
    // With markup on, a less-than sign becomes its HTML entity and shows as a sign instead of
    // starting a tag.
    return markup ? text.toHtmlEscaped() : text;
}

bool NotificationArea::remove(const NotifyIconData& data)
{
    const auto it = m_icons.find(Key{data.hWnd, data.uID});
    if (it == m_icons.end())
        return false;
    // The pointer is saved because erase invalidates the iterator. With the entry gone at once,
    // the same key can be added again before the old icon is really deleted.
    QSystemTrayIcon* trayIcon = it->second;
    m_icons.erase(it);
    trayIcon->hide();
    // The icon may be the sender of the message being handled: delete it once that is over.
    trayIcon->deleteLater();
    return true;
}

bool NotificationArea::contains(const NotifyIconData& data) const
{
    return m_icons.contains(Key{data.hWnd, data.uID});
}

// A Trigger, for example, becomes 515 on a StatusNotifier host and 514 elsewhere. Mouse move
// stands for activations that are to have no effect, since the callback ignores it.
std::int32_t NotificationArea::mouseMessage(QSystemTrayIcon::ActivationReason reason, bool statusNotifier)
{
    switch (reason) {
    case QSystemTrayIcon::DoubleClick: return kLeftDoubleClick;
    case QSystemTrayIcon::Context:
        return statusNotifier && QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? kMouseMove
                                                                                                       : kRightButtonUp;
    case QSystemTrayIcon::Trigger: return statusNotifier ? kLeftDoubleClick : kLeftButtonUp;
    case QSystemTrayIcon::MiddleClick: return kMiddleButtonUp;
    case QSystemTrayIcon::Unknown: break;
    }
    return kMouseMove;
}

} // namespace tray
