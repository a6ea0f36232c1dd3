#pragma once

#include "monitor/PagePresenter.h"

#include <windows.h>

#include <string>

namespace monitor::win32 {

// A page of the monitor's property sheet: a child window of the sheet laid over its tab
// control's display area, with the page's own controls in it. The page answers the
// messages of its window and of its controls' notices.
class SheetPage {
public:
    virtual ~SheetPage();
    SheetPage(const SheetPage&) = delete;
    SheetPage& operator=(const SheetPage&) = delete;

    HWND hwnd() const { return m_hwnd; }
    virtual std::string tabCaption() const = 0;
    virtual PagePresenter& presenter() = 0;
    // Places the page's controls at the DPI, in the font.
    virtual void layout(unsigned dpi, HFONT font) = 0;

protected:
    // Makes the page's window, hidden, in the sheet.
    explicit SheetPage(HWND sheet);
    // The page window's messages; DefWindowProcW answers the others.
    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK pageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hwnd = nullptr;
};

} // namespace monitor::win32
