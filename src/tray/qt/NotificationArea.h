#pragma once

#include "tray/NotifyIconData.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

class QIcon;
class QMenu;

namespace tray {

// The notification area as the shell offers it: icons keyed by window and id, added and
// deleted with the record, each reporting its mouse messages. One QSystemTrayIcon stands
// for each icon.
class NotificationArea : public QObject {
    Q_OBJECT

public:
    using Availability = std::function<bool()>;

    // `available` tells whether the desktop has a notification area at all; by default
    // QSystemTrayIcon::isSystemTrayAvailable(). `statusNotifier` whether that area is a
    // StatusNotifier host on the session bus (KDE, sway's bar, GNOME with its extension)
    // rather than an XEmbed tray; by default the bus is asked, as Qt does to choose.
    explicit NotificationArea(QObject* parent = nullptr, Availability available = {}, Availability statusNotifier = {});
    ~NotificationArea() override;

    bool isAvailable() const;
    bool isStatusNotifierHost() const;

    // Add: false, and nothing changes, when the window's icon of that id is already there.
    // Takes the flags into account: the tip only with the tip flag, the icon only with the
    // icon flag, mouse messages only with the message flag.
    bool add(const NotifyIconData& data, const QIcon& icon);
    // Delete: false when there is no such icon.
    bool remove(const NotifyIconData& data);
    bool contains(const NotifyIconData& data) const;
    // A message from the icon: false when there is no such icon.
    bool showMessage(const NotifyIconData& data, const QString& title, const QString& text);
    // The menu a StatusNotifier host draws itself, at the icon; false when there is no such icon.
    bool setHostMenu(const NotifyIconData& data, QMenu* menu);

    // A message's body as the desktop will show it as written: a notification server reads
    // the body as markup (escaped here), Qt's own balloon as plain text.
    static QString bodyShownAsWritten(const QString& text, bool markup);

    // What the shell would report for each kind of activation. A StatusNotifier host sends
    // one activation where an XEmbed tray reports clicks: it counts as the double click that
    // brings the window back. Its request for a menu (hosts that draw none) is the right
    // button's release, except on Wayland, where no program can place a menu at the icon.
    static std::int32_t mouseMessage(QSystemTrayIcon::ActivationReason reason, bool statusNotifier = false);

signals:
    // Delivered through the event loop, after the icon's own event has been handled.
    void mouseMessageReceived(std::uintptr_t hWnd, std::uint32_t uID, std::int32_t message);

private:
    using Key = std::pair<std::uintptr_t, std::uint32_t>;

    Availability m_available;
    Availability m_statusNotifier;
    std::map<Key, QSystemTrayIcon*> m_icons;
};

} // namespace tray
