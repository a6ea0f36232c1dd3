#pragma once

#include <string>

namespace tray {

// The items of the tray menu that do something when chosen, in the menu's order.
enum class TrayItem { retour, update, contact, pelmar, quit };

// The tray menu window frmMenu as its behaviour sees it: never shown, it holds the pop-up
// menu `menu` (with the submenu `mmm` and its entries RL and RO). Texts are UTF-8.
class TrayMenuView {
public:
    virtual ~TrayMenuView() = default;

    // The load-time translation: the window's texts exported into the master language file
    // of `programFolder`, then translated from the chosen one.
    virtual void translateAtLoad(const std::string& programFolder) = 0;
    // Translated again, from the language file in use.
    virtual void translate() = 0;
    // The captions of the statistics entries RL (free memory) and RO (used memory).
    virtual void setStatistics(const std::string& freeText, const std::string& usedText) = 0;
    // Pops up `menu` at the mouse with `defaultItem` drawn bold. Modal: returns once the
    // menu has closed and the chosen item's click has run.
    virtual void popUp(TrayItem defaultItem) = 0;
    // The shell's "open" of an address (the maker's pages, a new mail to the maker); the
    // view tells the user when nothing could open it.
    virtual void open(const std::string& target) = 0;
};

} // namespace tray
