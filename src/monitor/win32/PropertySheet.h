#pragma once

#include "PresenterControl.h"
#include "SheetPage.h"
#include "monitor/SheetPresenter.h"
#include "monitor/SheetView.h"

#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace monitor::win32 {

class MonitorWindow;

// The property sheet of a monitor control, shown for SheetPresenter: its pages in a tab
// control, with OK, Annuler and &Appliquer. It is owned by the monitor's top-level window
// and keeps that window disabled while it is open (window-modal, as the Qt sheet); it
// closes when its monitor goes, and deletes itself with its window. The dialog keys (Tab,
// the arrows, Enter for OK, Esc for Annuler, Alt with a mnemonic) work in it whatever
// message loop runs: a message hook of its thread hands the sheet's keys to
// IsDialogMessageW while it is open.
class PropertySheet final : private SheetView {
public:
    // The buttons' ids.
    enum Id : int { kOk = IDOK, kCancel = IDCANCEL, kApply = 3, kTabs = 4 };

    // Opens the sheet of the monitor, shown.
    static PropertySheet* open(MonitorWindow& monitor);
    ~PropertySheet() override;
    PropertySheet(const PropertySheet&) = delete;
    PropertySheet& operator=(const PropertySheet&) = delete;

    HWND hwnd() const { return m_hwnd; }
    std::size_t pageCount() const { return m_pages.size(); }
    SheetPage& page(std::size_t i) { return *m_pages[i]; }
    // Shows page i, as a click on its tab does.
    void selectPage(std::size_t i);

    // Applies every page that holds changes.
    void apply() { m_presenter->apply(); }
    // The texts in the language in force.
    void retranslate() { m_presenter->retranslate(); }
    // Its monitor is going: the sheet closes at once.
    void controlGone();

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    PropertySheet(HWND hwnd, MonitorWindow& monitor);
    static LRESULT CALLBACK sheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK keyHook(int code, WPARAM wParam, LPARAM lParam);

    MonitorControl* control() override;
    void translate() override;
    void setApplyEnabled(bool enabled) override;
    void closeSheet(bool accepted) override;

    HWND item(int id) const { return GetDlgItem(m_hwnd, id); }
    // Places everything at the DPI and sizes the window to it.
    void layout(unsigned dpi);
    void command(int id);
    void giveOwnerBack();

    HWND m_hwnd;
    HWND m_owner;
    MonitorWindow* m_monitor;
    std::optional<PresenterControl> m_control;
    HFONT m_font = nullptr;
    std::vector<std::unique_ptr<SheetPage>> m_pages;
    std::unique_ptr<SheetPresenter> m_presenter;
    HHOOK m_keyHook = nullptr;
    bool m_ownerDisabled = false;
    bool m_closeRequested = false;
};

} // namespace monitor::win32
