#pragma once

#include "tray/NotifyIconData.h"
#include "tray/TrayCallback.h"
#include "tray/TrayIconView.h"
#include "tray/TrayMenuView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tray {

// The main window's life in the notification area: hiding to the tray (with the
// minimised window where no icon can be had), the close step, the icon's messages and the
// decoding of its mouse messages, and the tray menu frmMenu, made and loaded on first use
// and kept until the end: its statistics entries, its pop-up and what each item does.
class TrayMenuPresenter {
public:
    using MenuFactory = std::function<std::unique_ptr<TrayMenuView>()>;

    // `window` and `icon` are the handles the record carries.
    TrayMenuPresenter(TrayIconView& view, MenuFactory makeMenu, std::string programFolder, std::uintptr_t window,
                      std::uintptr_t icon);
    TrayMenuPresenter(const TrayMenuPresenter&) = delete;
    TrayMenuPresenter& operator=(const TrayMenuPresenter&) = delete;

    void hideToTray();
    // The icon the next hide to the tray adds (one made for a new DPI).
    void setIcon(std::uintptr_t icon) { m_icon = icon; }
    // The close step: the icon is deleted; without an icon nothing happens.
    void removeIcon();
    bool hasIcon() const;
    // A message from the icon, titled with the application's title; false, and nothing
    // shown, when there is no icon.
    bool showMessage(const std::string& text);
    // The statistics entries RL and RO; the first call loads frmMenu.
    void setStatistics(const std::string& freeText, const std::string& usedText);
    // A change of language: frmMenu, if loaded, translated from the file in use.
    void retranslate();

    // A mouse message of an icon: only ours is decoded.
    void mouseMessage(std::uintptr_t hWnd, std::uint32_t uID, std::int32_t message);
    void itemClicked(TrayItem item);

    // frmMenu, made and loaded at the first call.
    TrayMenuView& menu();
    bool isMenuLoaded() const { return m_menu != nullptr; }

    const NotifyIconData& record() const { return m_record; }
    const TrayCallback& callback() const { return m_callback; }

private:
    NotifyIconData key() const;

    TrayIconView& m_view;
    MenuFactory m_makeMenu;
    std::string m_programFolder;
    std::uintptr_t m_window;
    std::uintptr_t m_icon;
    NotifyIconData m_record;
    TrayCallback m_callback;
    std::unique_ptr<TrayMenuView> m_menu;
};

} // namespace tray
