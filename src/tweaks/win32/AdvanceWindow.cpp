/*
 * Shows the advanced options window with plain Win32 calls and leaves the meaning of its clicks to
 * AdvancePresenter. AdvanceWindow::open makes the window hidden, lets the presenter load its texts
 * while messages keep running, then shows it; s_open marks it as the open one until it closes.
 * Messages reach Window::handle through windowProc, clicks go on to the presenter, and the
 * presenter answers through the AdvanceView methods. Results from other threads come in through
 * the host's message-only window, so open must run on the thread that pumps messages. A Window
 * object lives as long as its HWND, except that a load in progress delays its deletion.
 */
#include "AdvanceWindow.h"

#include "forms/Forms.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/WindowControlList.h"
#include "lang/LanguageChange.h"
#include "lang/ModTrans.h"
#include "platform/Desktop.h"
#include "platform/System.h"
#include "runtime/ProgramFolder.h"
#include "runtime/win32/Dpi.h"
#include "runtime/win32/WideText.h"
#include "tweaks/AdvancePresenter.h"

#include <array>
#include <cstring>
#include <memory>
#include <thread>

namespace tweaks::win32 {

namespace {

using runtime::win32::scaled;
using runtime::win32::wide;

constexpr wchar_t kWindowClass[] = L"PelmarAdvance";
constexpr wchar_t kPostClass[] = L"PelmarAdvancePost";
// On the post window: lParam is a std::function<void()>* to run, then delete.
constexpr UINT kRunPosted = WM_APP + 1;
// On the advanced window: it unloads now, out of the handler that asked.
constexpr UINT kUnload = WM_APP + 2;

// Both styles serve twice, in CreateWindowExW and in AdjustWindowRectExForDpi, and must match
// there or the client area gets the wrong size.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;
// The artwork's night blue, the window's background as in the Qt window.
constexpr COLORREF kNight = RGB(0x0B, 0x23, 0x40);
constexpr COLORREF kLight = RGB(0xFF, 0xFF, 0xFF);
// The boxes as the window is designed: only the swap box ticked.
constexpr std::array<bool, AdvancePresenter::kOptionCount> kTickedAtLoad = {false, true, false, false, false, false};

HINSTANCE instance()
{
    return ::GetModuleHandleW(nullptr);
}

void log(const std::string& line)
{
    ::OutputDebugStringW(wide("pelmar.tweaks: " + line + "\n").c_str());
}

// The message beside the windows, not modal: a message box of its own thread, so that the
// program goes on meanwhile. It shows its text as plain text.
void showMessageBox(const std::string& title, const std::string& text)
{
    // The thread owns its converted copies of both texts, since the caller's strings may be gone
    // before the box opens. Without an owner window the box disables nothing, and MB_SETFOREGROUND
    // keeps it from opening behind the others.
    std::thread([title = wide(title), text = wide(text)] {
        ::MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
    }).detach();
}

LRESULT CALLBACK postProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunPosted) {
        // Takes back the ownership that post gave up, so the routine is freed even if it throws.
        const std::unique_ptr<std::function<void()>> routine(reinterpret_cast<std::function<void()>*>(lParam));
        (*routine)();
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// The worker's way back to the interface thread: a message-only window of that thread.
class Win32AdvanceHost final : public AdvanceHost {
public:
    // Made on the interface thread, before any run.
    void makeWindow()
    {
        // Called at each opening. If creation failed earlier, m_window is still null and this
        // tries again; registering the class a second time then merely fails, which is why that
        // result is ignored.
        if (m_window)
            return;
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = postProc;
        windowClass.hInstance = instance();
        windowClass.lpszClassName = kPostClass;
        ::RegisterClassExW(&windowClass);
        m_window = ::CreateWindowExW(0, kPostClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance(), nullptr);
    }

    void post(std::function<void()> routine) override
    {
        // The task stays owned here until the message is queued. Once PostMessageW succeeds,
        // postProc is the owner and release prevents a double delete; if it fails, the task is
        // freed on return.
        auto task = std::make_unique<std::function<void()>>(std::move(routine));
        if (::PostMessageW(m_window, kRunPosted, 0, reinterpret_cast<LPARAM>(task.get())))
            task.release();
        else
            log("the end of a run could not reach the interface thread: its message is lost");
    }
    void showMessageAlone(const std::string& title, const std::string& text) override { showMessageBox(title, text); }
    // Qualified because the plain name would call this method again without end.
    void log(const std::string& line) override { tweaks::win32::log(line); }

private:
    HWND m_window = nullptr;
};

// One host for the whole process, not tied to a window, so that a run can still post its end after
// its window has closed.
Win32AdvanceHost& host()
{
    static Win32AdvanceHost instance;
    return instance;
}

// Runs the messages waiting on this thread once, as the window runtime's yield did.
void pumpMessages()
{
    MSG message;
    // With no window filter this also delivers routines posted to the host and messages of the
    // thread's other windows, so a handler run from here may destroy the advanced window.
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessageW has removed the quit message, so it is posted again for the outer message
        // loop. Returning at once matters, as this loop would otherwise pick it up again forever.
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (!AdvanceWindow::dialogMessage(message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

class Window;
Window* s_open = nullptr; // the one advanced window, from its making until it unloads

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void registerWindowClass()
{
    // The static initialiser runs once per process, so later openings neither register the class
    // again nor create another brush.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = instance();
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = ::CreateSolidBrush(kNight); // for the program's life
        windowClass.lpszClassName = kWindowClass;
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    static_cast<void>(registered);
}

class Window final : public AdvanceView {
public:
    explicit Window(std::function<void()> closed)
        : m_presenter(std::make_unique<AdvancePresenter>(*this, host(), platform::System::instance())),
          m_closed(std::move(closed))
    {
    }

    // Makes the window and its controls, hidden; false when the system would not.
    bool make(HWND owner)
    {
        const forms::Form& form = forms::advanceForm();
        // Created without an owner, since Windows hides an owned window when its owner is
        // minimised; the owner serves for placement alone. The size is zero until placeOver sets
        // it, and `this` travels to windowProc as the creation parameter.
        m_hwnd = ::CreateWindowExW(kExStyle, kWindowClass, wide(form.caption).c_str(), kStyle, 0, 0, 0, 0, nullptr,
                                   nullptr, instance(), this);
        if (!m_hwnd)
            return false;
        placeOver(owner);
        m_form = std::make_unique<forms::win32::FormWindow>(form, m_hwnd, instance());
        // Needs m_form, through which box finds the handles. Every opening makes a new Window, so
        // ticks from an earlier one are not kept.
        for (int index = 0; index < AdvancePresenter::kOptionCount; ++index)
            ::SendMessageW(box(index), BM_SETCHECK, kTickedAtLoad[static_cast<std::size_t>(index)] ? BST_CHECKED : BST_UNCHECKED, 0);
        // While open it follows every change of language.
        m_language = lang::LanguageChange::instance().subscribe({[this](const std::string& file) {
            // Uses m_form and `this`, which is why WM_DESTROY unsubscribes before it frees the
            // form.
            forms::win32::WindowControlList controls(*m_form);
            ModTrans::TranslateForm(&controls, file);
        }, {}});
        return true;
    }

    // The load; false when the window went away meanwhile (it is then to be deleted).
    bool load(const std::string& programFolder)
    {
        // The presenter pumps messages while it loads, so the window can be destroyed inside this
        // call. The flag makes WM_NCDESTROY leave the object alive until the call has returned.
        m_loading = true;
        m_presenter->load(programFolder);
        m_loading = false;
        return !m_destroyed;
    }

    HWND hwnd() const { return m_hwnd; }
    bool closing() const { return m_closing; }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED)
                clicked(LOWORD(wParam));
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            // A standard control straight on the window: its description's colours, or the
            // window's own.
            return colours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_SETCURSOR:
            // Controls offer this message to their parent first, so the busy cursor covers them
            // too. Returning TRUE ends the handling; the default would put the class's arrow back
            // at each mouse move.
            if (m_busy) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_APPSTARTING));
                return TRUE;
            }
            break;
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(m_hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                           suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            // The form is still null while make places the new window, and that move can itself
            // bring this message.
            if (m_form)
                m_form->layout(HIWORD(wParam));
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
            return 0;
        }
        case kUnload:
            ::DestroyWindow(m_hwnd);
            return 0;
        case WM_DESTROY:
            // After closeWindow another window may already have been opened before this one is
            // destroyed; its entry must not be cleared.
            if (s_open == this)
                s_open = nullptr;
            lang::LanguageChange::instance().unsubscribe(m_language);
            m_form.reset(); // the controls' fonts go before the controls
            break;
        case WM_NCDESTROY:
            ::SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
            // The last message of the window. Nothing may touch a member after the deletion below,
            // hence the direct return instead of the common default call.
            m_hwnd = nullptr;
            if (m_loading)
                m_destroyed = true; // the load on the stack deletes it
            else
                delete this;
            return 0;
        default:
            break;
        }
        return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
    }

    forms::win32::FormWindow* form() const { return m_form.get(); }

private:
    HWND control(const char* name, int index = -1) const { return m_form ? m_form->hwnd(name, index) : nullptr; }
    HWND box(int index) const { return control("PelmarCB1", index); }

    void clicked(int id)
    {
        // The form is gone once WM_DESTROY has run, and an id it does not know is ignored. Clicks
        // on the boxes match neither name below: their state is read later through isTicked.
        const auto which = m_form ? m_form->indexOfId(id) : std::nullopt;
        if (!which)
            return;
        const char* name = m_form->control(*which).name;
        if (std::strcmp(name, "PelmarCmd1") == 0)
            m_presenter->PelmarCmd1_Click();
        else if (std::strcmp(name, "ReyCommand1") == 0)
            m_presenter->ReyCommand1_Click();
    }

    LRESULT colours(HDC dc, HWND child)
    {
        const auto which = m_form ? m_form->indexOf(child) : std::nullopt;
        const COLORREF text = which ? m_form->textColor(*which).value_or(kLight) : kLight;
        const COLORREF background = which ? m_form->backgroundColor(*which).value_or(kNight) : kNight;
        ::SetTextColor(dc, text);
        ::SetBkColor(dc, background);
        ::SetDCBrushColor(dc, background);
        // The stock brush paints with the colour just set on this device context, so there is no
        // brush to create or free for each message.
        return reinterpret_cast<LRESULT>(::GetStockObject(DC_BRUSH));
    }

    // Centred over the owner, inside the work area of its monitor, at that monitor's DPI.
    void placeOver(HWND owner)
    {
        const forms::Form& form = forms::advanceForm();
        // The DPI where the window stands now. If the move below brings WM_DPICHANGED, that
        // handler resizes the window and lays out its controls again.
        const unsigned dpi = runtime::win32::windowDpi(m_hwnd);
        RECT frame{0, 0, scaled(form.width, dpi), scaled(form.height, dpi)};
        ::AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        RECT over{};
        if (!owner || !::GetWindowRect(owner, &over))
            ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &over, 0);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ::GetMonitorInfoW(::MonitorFromRect(&over, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        // An owner from 800 to 1200 and a width of 300 give (2000 - 300) / 2 = 850. In a work area
        // from 0 to 1000 the next step lowers this to 700.
        int left = (over.left + over.right - width) / 2;
        int top = (over.top + over.bottom - height) / 2;
        // The left and top limits are applied last, so a window larger than the work area still
        // shows its title bar and its left edge.
        left = std::max<int>(work.left, std::min<int>(left, work.right - width));
        top = std::max<int>(work.top, std::min<int>(top, work.bottom - height));
        ::SetWindowPos(m_hwnd, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // AdvanceView
    void translateAtLoad(const std::string& programFolder) override
    {
        forms::win32::WindowControlList controls(*m_form);
        // The callback runs the waiting messages, then reports whether the window still exists,
        // because `controls` refers to a form that WM_DESTROY frees.
        ModTrans::translateAtLoad(controls, platform::Desktop::instance(), programFolder, [this] {
            pumpMessages();
            return !m_destroyed;
        });
    }

    bool isTicked(int index) const override
    {
        return ::SendMessageW(box(index), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    void setApplyBusy(bool busy) override
    {
        m_busy = busy;
        ::EnableWindow(control("PelmarCmd1"), !busy);
        POINT cursor{};
        ::GetCursorPos(&cursor);
        // Windows asks for the cursor again only when the mouse moves, so it is changed here at
        // once, and only when the pointer is over this window or one of its controls.
        const HWND under = ::WindowFromPoint(cursor);
        if (under == m_hwnd || ::IsChild(m_hwnd, under))
            ::SetCursor(::LoadCursorW(nullptr, busy ? IDC_APPSTARTING : IDC_ARROW));
    }

    void showMessage(const std::string& title, const std::string& text) override { showMessageBox(title, text); }

    // Hidden at once and no longer the open window; destroyed once the click's handler ends.
    void closeWindow() override
    {
        // Destroying the window here would delete the presenter while its click handler is still
        // running, so the unloading is posted instead.
        m_closing = true;
        if (s_open == this)
            s_open = nullptr;
        ::ShowWindow(m_hwnd, SW_HIDE);
        ::PostMessageW(m_hwnd, kUnload, 0, 0);
    }

    void showMainWindow() override
    {
        if (m_closed)
            m_closed();
    }

    std::unique_ptr<AdvancePresenter> m_presenter;
    // What "&Fermer" calls to bring the main window back; may be empty. A close from the title bar
    // does not go through it.
    std::function<void()> m_closed;
    HWND m_hwnd = nullptr;
    std::unique_ptr<forms::win32::FormWindow> m_form;
    bool m_busy = false;
    bool m_closing = false;
    bool m_loading = false;
    // Set by WM_NCDESTROY during a load: the object has outlived its window and open must delete
    // it.
    bool m_destroyed = false;
    lang::LanguageChange::Subscription m_language = 0;
};

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* window = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // m_hwnd is null until CreateWindowExW has returned, so messages sent during creation get the
    // default handling. If creation fails, WM_NCDESTROY therefore does not delete the object,
    // which open's unique_ptr still owns.
    if (window && window->hwnd() == hwnd)
        return window->handle(message, wParam, lParam);
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

HWND AdvanceWindow::open(HWND owner, std::function<void()> closed)
{
    return open(owner, std::move(closed), runtime::programFolder().path);
}

HWND AdvanceWindow::open(HWND owner, std::function<void()> closed, const std::string& programFolder)
{
    if (s_open) {
        ::SetForegroundWindow(s_open->hwnd());
        return s_open->hwnd();
    }
    host().makeWindow();
    registerWindowClass();
    auto window = std::make_unique<Window>(std::move(closed));
    if (!window->make(owner)) {
        log("the advanced window could not be made");
        return nullptr;
    }
    Window* made = window.release(); // its window owns it from now on
    // Set before the load, because a click handled while it pumps messages may call open again and
    // must find this window rather than make a second one. It also lets dialogMessage serve the
    // keyboard meanwhile.
    s_open = made;
    if (!made->load(programFolder)) {
        delete made;
        return nullptr;
    }
    ::ShowWindow(made->hwnd(), SW_SHOW);
    return made->hwnd();
}

HWND AdvanceWindow::current()
{
    return s_open && !s_open->closing() ? s_open->hwnd() : nullptr;
}

bool AdvanceWindow::dialogMessage(MSG& message)
{
    // True means the message has been dealt with and the caller must not dispatch it. The form's
    // own key handling comes before the standard dialog keys, which would otherwise take them
    // first.
    const HWND window = current();
    if (!window)
        return false;
    forms::win32::FormWindow* form = s_open->form();
    return (form && form->navigationKey(message)) || ::IsDialogMessageW(window, &message);
}

void finishAdvancedActions()
{
    // The qualifier is needed: the plain name would find this function, which takes no argument,
    // and hide the shared one.
    log(tweaks::finishAdvancedActions(platform::System::instance()));
}

} // namespace tweaks::win32
