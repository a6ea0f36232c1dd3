/*
 * Gives a page its child window and ties the two together. The window holds a pointer to its page
 * from WM_NCCREATE until the destructor, and pageProc uses it to pass messages to the virtual
 * handle.
 */
#include "SheetPage.h"

#include "progressbar/win32/PaintedWindow.h"

namespace monitor::win32 {

namespace {

constexpr wchar_t kPageClass[] = L"PelmarSheetPage";

} // namespace

SheetPage::SheetPage(HWND sheet)
{
    const HINSTANCE instance = HINSTANCE(GetWindowLongPtrW(sheet, GWLP_HINSTANCE));
    progressbar::win32::registerWindowClass(instance, kPageClass, pageProc, HBRUSH(COLOR_BTNFACE + 1));
    // Messages sent during this call reach SheetPage::handle, not an override, since the derived
    // part is not yet constructed.
    m_hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0, sheet,
                             nullptr, instance, this);
}

SheetPage::~SheetPage()
{
    if (m_hwnd) {
        // Detached first, so messages sent by DestroyWindow do not reach a half-destroyed page.
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
}

LRESULT SheetPage::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

LRESULT CALLBACK SheetPage::pageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* page = static_cast<SheetPage*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Set here because handle needs it before CreateWindowExW returns.
        page->m_hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(page));
    }
    auto* page = reinterpret_cast<SheetPage*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return page ? page->handle(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace monitor::win32
