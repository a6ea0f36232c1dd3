#pragma once

#include "tray/NotifyIconData.h"

#include <string>

namespace tray {

// The main window and its icon in the notification area, as the tray's behaviour sees
// them. The icon is named by its record's window and id.
class TrayIconView {
public:
    virtual ~TrayIconView() = default;

    virtual bool hasNotificationArea() const = 0;
    // The shell's add; false when refused (the icon is already there, or no area).
    virtual bool addIcon(const NotifyIconData& record) = 0;
    // The shell's delete; false when there was no icon.
    virtual bool removeIcon(const NotifyIconData& record) = 0;
    virtual bool hasIcon(const NotifyIconData& key) const = 0;
    // A balloon (or desktop notification) from the icon; false when nothing was shown.
    virtual bool showBalloon(const NotifyIconData& key, const std::string& title, const std::string& text) = 0;

    virtual void hideMainWindow() = 0;
    virtual void minimiseMainWindow() = 0;
    // Shown, not modal, out of the minimised state, in front.
    virtual void showMainWindow() = 0;
    // The program is to end at once.
    virtual void quit() = 0;
    // A diagnostic the user never sees.
    virtual void log(const std::string& line) = 0;
};

} // namespace tray
