#pragma once

#include "tray/NotifyIconData.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

class QIcon;

namespace tray {

// The notification area as the shell offers it: icons keyed by window and id, added and
// deleted with the record, each reporting its mouse messages. One QSystemTrayIcon stands
// for each icon.
class NotificationArea : public QObject {
    Q_OBJECT

public:
    using Availability = std::function<bool()>;

    // `available` tells whether the desktop has a notification area at all; by default
    // QSystemTrayIcon::isSystemTrayAvailable().
    explicit NotificationArea(QObject* parent = nullptr, Availability available = {});
    ~NotificationArea() override;

    bool isAvailable() const;

    // Add: false, and nothing changes, when the window's icon of that id is already there.
    // Takes the flags into account: the tip only with the tip flag, the icon only with the
    // icon flag, mouse messages only with the message flag.
    bool add(const NotifyIconData& data, const QIcon& icon);
    // Delete: false when there is no such icon.
    bool remove(const NotifyIconData& data);
    bool contains(const NotifyIconData& data) const;
    // A message from the icon: false when there is no such icon.
    bool showMessage(const NotifyIconData& data, const QString& title, const QString& text);

    // A message's body as the desktop will show it as written: a notification server reads
    // the body as markup (escaped here), Qt's own balloon as plain text.
    static QString bodyShownAsWritten(const QString& text, bool markup);

    // What the shell would report for each kind of activation.
    static std::int32_t mouseMessage(QSystemTrayIcon::ActivationReason reason);

signals:
    // Delivered through the event loop, after the icon's own event has been handled.
    void mouseMessageReceived(std::uintptr_t hWnd, std::uint32_t uID, std::int32_t message);

private:
    using Key = std::pair<std::uintptr_t, std::uint32_t>;

    Availability m_available;
    std::map<Key, QSystemTrayIcon*> m_icons;
};

} // namespace tray
