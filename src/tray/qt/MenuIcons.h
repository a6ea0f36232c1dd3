#pragma once

#include <QIcon>

// The small pictures beside the tray menu's items, drawn by code in the main window's blue
// palette at 16, 24 and 32 pixels, so they stay sharp at every screen scale.
namespace tray {

enum class MenuIcon {
    Retour,     // a window coming back
    Statistics, // three bars
    Update,     // a download arrow
    Contact,    // an envelope
    WebSite,    // a globe
    Quit,       // the power sign
};

QIcon menuIcon(MenuIcon which);

} // namespace tray
