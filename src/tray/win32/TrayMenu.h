#pragma once

#include "forms/Form.h"
#include "forms/FormControlList.h"
#include "tray/TrayMenuView.h"
#include "tray/win32/MenuItemState.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tray::win32 {

// The tray menu window frmMenu on Win32: never a window, only its pop-up menu `menu`, made
// once from the window's description (items, separators, the submenu `mmm`) and kept, so
// that captions change in place, even while the menu is open. Shown for TrayMenuPresenter.
class TrayMenu final : public TrayMenuView {
public:
    struct Hooks {
        HWND owner = nullptr;                                   // the window the pop-up belongs to
        std::function<UINT(HMENU menu, HWND owner)> track;      // the pop-up: the chosen command, 0 for none
        std::function<void(TrayItem item)> clicked;             // an item that does something was chosen
        std::function<void(const std::string& target)> open;    // opens a link, telling the user when nothing can
        std::function<bool()> yield;                            // one turn of the message loop
    };

    explicit TrayMenu(Hooks hooks);
    ~TrayMenu() override;
    TrayMenu(const TrayMenu&) = delete;
    TrayMenu& operator=(const TrayMenu&) = delete;

    void translateAtLoad(const std::string& programFolder) override;
    void translate() override;
    void setStatistics(const std::string& freeText, const std::string& usedText) override;
    void popUp(TrayItem defaultItem) override;
    void open(const std::string& target) override;

    // The pop-up's items as the menu holds them.
    std::vector<MenuItemState> items() const;
    HMENU handle() const { return m_menu; }

private:
    struct Place {
        HMENU menu = nullptr; // the menu that holds the control's item; null for `menu` itself
        UINT position = 0;
    };

    void build(HMENU menu, const char* parent);
    void showCaption(std::size_t control);
    void showCaptions();
    std::vector<MenuItemState> itemsOf(HMENU menu) const;

    Hooks m_hooks;
    const forms::Form& m_form;
    forms::FormControlList m_list;
    HMENU m_menu;
    std::vector<Place> m_places; // by control
};

} // namespace tray::win32
