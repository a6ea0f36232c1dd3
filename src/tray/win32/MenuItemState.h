#pragma once

#include <string>
#include <vector>

namespace tray::win32 {

// One item of the tray menu as the menu holds it: the name of its control in frmMenu, its
// caption (UTF-8, with its "&"), its states, and the items of its submenu.
struct MenuItemState {
    std::string name;
    std::string caption;
    bool enabled = true;
    bool checked = false;
    bool isDefault = false; // drawn bold; Enter or a double click chooses it
    bool separator = false;
    std::vector<MenuItemState> items;

    friend bool operator==(const MenuItemState&, const MenuItemState&) = default;
};

} // namespace tray::win32
