/*
 * Builds and runs the window-modal property sheet of a monitor, whose object lives exactly as long
 * as its window. open creates the window, WM_CREATE constructs the object with its tabs, buttons
 * and pages, and WM_NCDESTROY deletes it. In between, sheetProc passes messages to handle, which
 * turns button clicks into SheetPresenter calls; the presenter answers through the SheetView
 * methods. closeSheet only sets a flag, which handle acts on once the message is dealt with. The
 * owner window stays disabled until giveOwnerBack, which every way of closing reaches.
 */
#include "PropertySheet.h"

#include "ColorPage.h"
#include "DisplayPage.h"
#include "MonitorWindow.h"

#include "forms/Form.h"
#include "lang/RunTimeTexts.h"
#include "progressbar/win32/PaintedWindow.h"
#include "runtime/DesktopColors.h"
#include "runtime/win32/Dpi.h"
#include "runtime/win32/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <new>
#include <string>

namespace monitor::win32 {

namespace {

using runtime::win32::scaled;
using runtime::win32::wide;

constexpr wchar_t kSheetClass[] = L"PelmarPropertySheet";
// The open sheet of the thread whose keys the hook hands to it.
thread_local PropertySheet* tKeySheet = nullptr;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
// Logical pixels: every page's area, the margins and the buttons.
constexpr int kPageWidth = 600;
constexpr int kPageHeight = 244;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;

// The name the title gives the monitor: its name in its window's description.
std::string controlName(HWND monitor)
{
    // The window property is absent or the name may be null or empty; the title then uses the
    // fixed name.
    const auto* description = static_cast<const forms::Control*>(GetPropW(monitor, L"Pelmar.Control"));
    return description && description->name && *description->name ? description->name : "aiMemCpu";
}

} // namespace

PropertySheet* PropertySheet::open(MonitorWindow& monitor)
{
    const HINSTANCE instance = HINSTANCE(GetWindowLongPtrW(monitor.hwnd(), GWLP_HINSTANCE));
    // A class brush may be a system colour index plus one, which is what the cast passes.
    progressbar::win32::registerWindowClass(instance, kSheetClass, sheetProc, HBRUSH(COLOR_BTNFACE + 1));
    // The tab class must be registered before CreateWindowExW below, because the constructor
    // creates the tab control during that call.
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
    HWND owner = GetAncestor(monitor.hwnd(), GA_ROOT);
    // Created with no size: layout, run by the constructor inside this call, gives the window its
    // real one, which the centring below then reads.
    HWND hwnd = CreateWindowExW(kExStyle, kSheetClass, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner, nullptr,
                                instance, &monitor);
    if (!hwnd)
        return nullptr;
    auto* sheet = reinterpret_cast<PropertySheet*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Centred on its owner, inside the work area of the owner's monitor.
    RECT ownerRect{}, sheetRect{};
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(hwnd, &sheetRect);
    const int width = sheetRect.right - sheetRect.left;
    const int height = sheetRect.bottom - sheetRect.top;
    MONITORINFO screen{};
    screen.cbSize = sizeof(screen);
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &screen);
    const RECT& work = screen.rcWork;
    // With an owner from 100 to 900 and a sheet 616 wide, left is 100 + (800 - 616) / 2 = 192. The
    // inner max matters when the sheet is wider than the work area: the upper bound would fall
    // below the lower one, which std::clamp does not allow, so the sheet starts at the work area's
    // left edge.
    const int left = std::clamp(int(ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2), int(work.left),
                                std::max(int(work.left), int(work.right - width)));
    const int top = std::clamp(int(ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2), int(work.top),
                               std::max(int(work.top), int(work.bottom - height)));
    SetWindowPos(hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EnableWindow(owner, FALSE);
    sheet->m_ownerDisabled = true;
    ShowWindow(hwnd, SW_SHOW);
    SetFocus(GetDlgItem(hwnd, kTabs)); // the keys work at once: the arrows change the page
    return sheet;
}

// Runs inside WM_CREATE, before CreateWindowExW returns to open.
PropertySheet::PropertySheet(HWND hwnd, MonitorWindow& monitor)
    : m_hwnd(hwnd), m_owner(GetWindow(hwnd, GW_OWNER)), m_monitor(&monitor), m_control(std::in_place, monitor.presenter())
{
    // Stored first: open fetches the sheet from here, and messages sent while the children are
    // made already reach handle, with m_presenter still null.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(this));
    const HINSTANCE instance = HINSTANCE(GetWindowLongPtrW(hwnd, GWLP_HINSTANCE));
    CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0, 0, 0, hwnd,
                    HMENU(INT_PTR(kTabs)), instance, nullptr);
    // OK and Cancel carry IDOK and IDCANCEL, the ids IsDialogMessageW sends as WM_COMMAND for
    // Enter and Esc.
    for (const auto& [id, style] : {std::pair{int(kOk), DWORD(BS_DEFPUSHBUTTON)}, std::pair{int(kCancel), DWORD(BS_PUSHBUTTON)},
                                    std::pair{int(kApply), DWORD(BS_PUSHBUTTON)}})
        CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 0, 0, hwnd,
                        HMENU(INT_PTR(id)), instance, nullptr);

    m_pages.push_back(std::make_unique<DisplayPage>(hwnd));
    m_pages.push_back(std::make_unique<ColorPage>(hwnd, runtime::desktopColors()));
    std::vector<PagePresenter*> presenters;
    // Tab i belongs to page i; selectPage and translate rely on the same index. Captions stay
    // blank until translate sets them.
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<wchar_t*>(L"");
        SendMessageW(item(kTabs), TCM_INSERTITEMW, i, LPARAM(&tab));
        PagePresenter& presenter = m_pages[i]->presenter();
        presenter.selectionChanged(&*m_control);
        // m_presenter is made only after this loop, so a notice from a page before then is
        // dropped.
        presenter.onChangedChanged([this](bool) {
            if (m_presenter)
                m_presenter->pageChanged();
        });
        presenters.push_back(&presenter);
    }
    // SheetView is a private base, so the conversion has to be made here, inside the class;
    // make_unique could not do it.
    m_presenter = std::make_unique<SheetPresenter>(static_cast<SheetView&>(*this), presenters);
    layout(runtime::win32::windowDpi(hwnd));
    selectPage(0);
    // Loaded last, when the controls, pages and font that the SheetView methods work on all exist.
    m_presenter->load();
    // The hook procedure gets no pointer of its own and finds the sheet through tKeySheet, so one
    // sheet per thread at most holds the hook. tKeySheet is set only with a hook in place, which
    // is what the destructor goes by.
    if (!tKeySheet) {
        m_keyHook = SetWindowsHookExW(WH_GETMESSAGE, keyHook, nullptr, GetCurrentThreadId());
        if (m_keyHook)
            tKeySheet = this;
    }
}

PropertySheet::~PropertySheet()
{
    if (m_keyHook) {
        UnhookWindowsHookEx(m_keyHook);
        tKeySheet = nullptr;
    }
    giveOwnerBack();
    // Null after controlGone, so a monitor that is itself going is not called back.
    if (m_monitor)
        m_monitor->sheetClosed(this);
    // The pages go before the font that layout handed them.
    m_pages.clear();
    if (m_font)
        DeleteObject(m_font);
}

// TCM_SETCURSEL sends no TCN_SELCHANGE, so the pages are switched here, and the call from the
// TCN_SELCHANGE handler does not come round again. An index that matches no page hides them all.
void PropertySheet::selectPage(std::size_t i)
{
    SendMessageW(item(kTabs), TCM_SETCURSEL, i, 0);
    for (std::size_t p = 0; p < m_pages.size(); ++p)
        ShowWindow(m_pages[p]->hwnd(), p == i ? SW_SHOW : SW_HIDE);
}

void PropertySheet::controlGone()
{
    // Cleared before the window goes, so that the destructor skips sheetClosed and control()
    // already gives null when the presenter is told. No member may be touched after DestroyWindow.
    m_monitor = nullptr;
    m_control.reset();
    m_presenter->controlGone();
    DestroyWindow(m_hwnd); // deletes the sheet
}

MonitorControl* PropertySheet::control()
{
    return m_control ? &*m_control : nullptr;
}

void PropertySheet::translate()
{
    using lang::Text;
    const std::string name = m_monitor ? controlName(m_monitor->hwnd()) : "aiMemCpu";
    SetWindowTextW(m_hwnd, wide(lang::text(Text::PropertySheetTitle, {name})).c_str());
    SetWindowTextW(item(kOk), wide(lang::text(Text::PropertySheetOk)).c_str());
    SetWindowTextW(item(kCancel), wide(lang::text(Text::PropertySheetCancel)).c_str());
    SetWindowTextW(item(kApply), wide(lang::text(Text::PropertySheetApply)).c_str());
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        // A local, writable copy, because pszText is not const; it lives until SendMessageW has
        // returned.
        std::wstring caption = wide(m_pages[i]->tabCaption());
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = caption.data();
        SendMessageW(item(kTabs), TCM_SETITEMW, i, LPARAM(&tab));
    }
}

void PropertySheet::setApplyEnabled(bool enabled)
{
    EnableWindow(item(kApply), enabled);
}

// A close asked while the sheet answers one of its own messages waits until the answer is
// given: the window, and the sheet with it, go at its end.
void PropertySheet::closeSheet(bool)
{
    giveOwnerBack();
    m_closeRequested = true;
}

// Before the sheet's window goes, so that the owner is activated again in its place.
void PropertySheet::giveOwnerBack()
{
    // closeSheet, WM_DESTROY and the destructor all come through here; the flag makes every call
    // after the first do nothing. The owner may already be destroyed, hence IsWindow.
    if (m_ownerDisabled && IsWindow(m_owner))
        EnableWindow(m_owner, TRUE);
    m_ownerDisabled = false;
}

// Runs once from the constructor and again at each DPI change, so it replaces the font and places
// everything anew.
void PropertySheet::layout(unsigned dpi)
{
    if (m_font)
        DeleteObject(m_font);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
    m_font = CreateFontIndirectW(&metrics.lfMessageFont);

    HWND tabs = item(kTabs);
    SendMessageW(tabs, WM_SETFONT, WPARAM(m_font), FALSE);
    // The tab control round the pages' area, placed from the area itself.
    RECT area{scaled(kMargin, dpi), scaled(kMargin, dpi), 0, 0};
    area.right = area.left + scaled(kPageWidth, dpi);
    area.bottom = area.top + scaled(kPageHeight, dpi);
    RECT frame = area;
    // With TRUE the message works outwards, from the pages' area to the tab control's window. At
    // 96 DPI the area starts as 8, 8, 608, 252. Should the frame come back as 4, -16, 612, 256,
    // the shift is 8 + 16 = 24: the frame becomes 28, 8, 636, 280 and the area 32, 32, 632, 276.
    // One shift for both keeps the area inside its frame.
    SendMessageW(tabs, TCM_ADJUSTRECT, TRUE, LPARAM(&frame));
    const int shift = scaled(kMargin, dpi) - std::min(frame.left, frame.top);
    OffsetRect(&frame, shift, shift);
    OffsetRect(&area, shift, shift);
    // The tab control goes to the bottom and the pages to the top, so that the pages lie over it.
    // The Tab key follows this order too.
    SetWindowPos(tabs, HWND_BOTTOM, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOACTIVATE);
    for (const auto& page : m_pages) {
        SetWindowPos(page->hwnd(), HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOACTIVATE);
        page->layout(dpi, m_font);
    }

    const int width = frame.right + scaled(kMargin, dpi);
    const int top = frame.bottom + scaled(kMargin, dpi);
    int left = width - scaled(kMargin, dpi);
    // Placed from right to left, so they read OK, Cancel, Apply. In the example above width is
    // 644, and the left edges are 561, 480 and 399.
    for (const int id : {int(kApply), int(kCancel), int(kOk)}) {
        left -= scaled(kButtonWidth, dpi);
        SetWindowPos(item(id), nullptr, left, top, scaled(kButtonWidth, dpi), scaled(kButtonHeight, dpi),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(item(id), WM_SETFONT, WPARAM(m_font), TRUE);
        left -= scaled(kButtonGap, dpi);
    }
    RECT client{0, 0, width, top + scaled(kButtonHeight + kMargin, dpi)};
    // Needs the styles the window was created with, as the caption and border sizes depend on
    // them.
    AdjustWindowRectExForDpi(&client, kStyle, FALSE, kExStyle, dpi);
    SetWindowPos(m_hwnd, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PropertySheet::command(int id)
{
    switch (id) {
    case kOk:
        m_presenter->ok();
        return;
    case kCancel:
        m_presenter->cancel();
        return;
    case kApply:
        m_presenter->apply();
        return;
    default:
        return;
    }
}

LRESULT PropertySheet::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    switch (message) {
    case WM_COMMAND:
        command(LOWORD(wParam));
        break;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->idFrom == UINT_PTR(kTabs)
            && reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE)
            selectPage(std::size_t(SendMessageW(item(kTabs), TCM_GETCURSEL, 0, 0)));
        break;
    case WM_CLOSE:
        // Not left to DefWindowProcW, which would destroy the window at once; the title bar's
        // close button thus acts as Cancel.
        m_presenter->cancel();
        break;
    case WM_DESTROY:
        // Covers a window destroyed without closeSheet, as controlGone does.
        giveOwnerBack();
        break;
    case WM_DPICHANGED:
        layout(HIWORD(wParam));
        break;
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
    if (m_closeRequested) {
        // Cleared first, because DestroyWindow sends WM_DESTROY back through this method, which
        // would find the flag still set. Afterwards the object is gone and only the local result
        // is used.
        m_closeRequested = false;
        DestroyWindow(m_hwnd); // deletes the sheet
    }
    return result;
}

// A key or character for the sheet or one of its controls, taken off the queue, is the
// dialog manager's; the loop then gets a message that does nothing.
LRESULT CALLBACK PropertySheet::keyHook(int code, WPARAM wParam, LPARAM lParam)
{
    PropertySheet* sheet = tKeySheet;
    auto* message = reinterpret_cast<MSG*>(lParam);
    // PM_REMOVE keeps a key that is merely peeked at from being handled twice.
    if (code == HC_ACTION && wParam == PM_REMOVE && sheet && message->message >= WM_KEYFIRST
        && message->message <= WM_KEYLAST
        && (message->hwnd == sheet->m_hwnd || IsChild(sheet->m_hwnd, message->hwnd))
        && IsDialogMessageW(sheet->m_hwnd, message)) {
        // IsDialogMessageW has already dispatched the key, so the loop must not do it again. The
        // key may also have closed and deleted the sheet, as Enter can, so sheet is not used from
        // here on.
        message->message = WM_NULL;
        message->wParam = 0;
        message->lParam = 0;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK PropertySheet::sheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        auto* monitor = static_cast<MonitorWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // When the allocation fails, -1 makes Windows drop the window, and open returns null.
        return new (std::nothrow) PropertySheet(hwnd, *monitor) ? 0 : -1;
    }
    auto* sheet = reinterpret_cast<PropertySheet*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Messages that come before WM_CREATE find no sheet yet.
    if (!sheet)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // The last message a window gets, so nothing needs the object after it.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        delete sheet;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return sheet->handle(message, wParam, lParam);
}

} // namespace monitor::win32
