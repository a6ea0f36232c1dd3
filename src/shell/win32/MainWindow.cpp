#include "MainWindow.h"

#include "forms/Forms.h"
#include "forms/win32/WindowControlList.h"
#include "lang/LanguageChange.h"
#include "lang/ModTrans.h"
#include "lang/RunTimeTexts.h"
#include "platform/Desktop.h"
#include "monitor/win32/MonitorWindow.h"
#include "platform/System.h"
#include "platform/win32/Win32Desktop.h"
#include "progressbar/win32/BarWindow.h"
#include "runtime/ProgramFolder.h"
#include "runtime/PropertyBag.h"
#include "runtime/win32/DecimalSeparator.h"
#include "runtime/win32/Dpi.h"
#include "runtime/win32/WideText.h"
#include "settings/Application.h"
#include "settings/Configuration.h"
#include "shell/Navigation.h"
#include "shell/win32/FormBags.h"
#include "tray/win32/TrayIcon.h"
#include "tweaks/win32/AdvanceWindow.h"
#include "widgets/win32/PaintedControls.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace shell::win32 {

using runtime::win32::narrow;
using runtime::win32::scaled;
using runtime::win32::wide;
using runtime::win32::windowText;

namespace {

constexpr const wchar_t* kWindowClass = platform::Win32Desktop::kMainWindowClass; // a second start finds it so
constexpr wchar_t kWindowProperty[] = L"Pelmar.MainWindow";
constexpr int kCornerEllipse = 20;       // width and height of the rounded corners, in logical pixels
constexpr COLORREF kNight = RGB(0x0B, 0x23, 0x40); // the background picture's colour
constexpr int kSliderMaximum = 100;
constexpr int kSliderStart = 10;
constexpr int kSliderTicks = 10;

// Timer ids: the Timer's value plus one (0 is no id).
UINT_PTR timerId(Timer timer)
{
    return static_cast<UINT_PTR>(timer) + 1;
}

bool isOneShot(Timer timer)
{
    return timer == Timer::Settle || timer == Timer::Schedule;
}

std::string programFolderPath()
{
    return runtime::programFolder().path;
}

std::string programPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

void registerWindowClass(HINSTANCE instance, WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    ::RegisterClassExW(&windowClass);
}

// The message box of the messages that do not stop the window, on a worker thread of its
// own and owned by no window: the main window and its timers go on while it is open.
DWORD WINAPI showMessage(void* parameter)
{
    auto* text = static_cast<std::pair<std::wstring, UINT>*>(parameter);
    ::MessageBoxW(nullptr, text->first.c_str(), wide(settings::kApplicationTitle).c_str(),
                  MB_OK | MB_SETFOREGROUND | text->second);
    delete text;
    return 0;
}

} // namespace

MainWindow* mainWindow(HWND hwnd)
{
    return hwnd ? static_cast<MainWindow*>(::GetPropW(hwnd, kWindowProperty)) : nullptr;
}

MainWindow::MainWindow(HINSTANCE instance)
    : m_instance(instance),
      m_presenter(*this, platform::Desktop::instance(), platform::System::instance(), programFolderPath(), programPath())
{
    progressbar::win32::registerBarClass(instance);
    monitor::win32::registerMonitorClass(instance);
    widgets::win32::registerPaintedControls(instance);
    registerWindowClass(instance, windowProc);
    const forms::Form& form = forms::frmEssaiMemCpuForm();
    m_hwnd = ::CreateWindowExW(WS_EX_APPWINDOW | WS_EX_CONTROLPARENT, kWindowClass, wide(form.caption).c_str(),
                               WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT, CW_USEDEFAULT,
                               form.width, form.height, nullptr, nullptr, instance, this);
    const unsigned dpi = runtime::win32::windowDpi(m_hwnd);
    ::SetWindowPos(m_hwnd, nullptr, 0, 0, scaled(form.width, dpi), scaled(form.height, dpi),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A label the artwork has a picture for is a picture label.
    m_form = std::make_unique<forms::win32::FormWindow>(form, m_hwnd, instance, [&form](const forms::Control& control) {
        return std::strcmp(control.kind, "QLabel") == 0
            && !widgets::win32::picture(form.name, control.name, runtime::win32::kLogicalDpi).isNull();
    });
    for (std::size_t i = 0; i < kControlNames.size(); ++i)
        m_controls[i] = m_form->find(kControlNames[i]);
    for (const Timer timer : {Timer::Timer1, Timer::Timer2, Timer::Timer3, Timer::Timer4, Timer::Settle, Timer::Schedule})
        m_intervals[static_cast<std::size_t>(timer)] = designInterval(timer);

    // What the description does not hold: the slider's range and the minutes' design text.
    const HWND slider = control(Control::Slider1);
    ::SendMessageW(slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, kSliderMaximum));
    ::SendMessageW(slider, TBM_SETTICFREQ, kSliderTicks, 0);
    ::SendMessageW(slider, TBM_SETPOS, TRUE, kSliderStart);
    m_sliderPosition = kSliderStart;
    setCaption(Control::Text3, settings::minutesText(settings::kDesignMinutes));
    // The design's alignments of the labels that are not left-aligned, and its ticked box.
    const std::pair<const char*, DWORD> alignments[] = {
        {"Label24", SS_CENTER}, {"Label25", SS_CENTER}, {"Label14", SS_CENTER},
        {"Label17", SS_RIGHT},  {"lblApplyStatus", SS_RIGHT}, {"lblMinutesError", SS_RIGHT},
    };
    for (const auto& [name, alignment] : alignments)
        if (const HWND label = m_form->hwnd(name))
            ::SetWindowLongW(label, GWL_STYLE, (::GetWindowLongW(label, GWL_STYLE) & ~SS_TYPEMASK) | alignment);
    setChecked(Control::PelmarCB7, true);
    makeBackground();
    loadUserControls();

    tray::win32::TrayIcon::Owner owner;
    owner.mainWindow = m_hwnd;
    owner.programFolder = programFolderPath();
    owner.open = [this](const std::string& target) {
        if (!m_presenter.opener().open(target))
            tellCannotOpen(target);
    };
    owner.yield = [this] { return yield(); };
    owner.quit = [this] { closeWindow(); };
    makeIcons(dpi);
    m_tray = std::make_unique<tray::win32::TrayIcon>(instance, m_smallIcon, std::move(owner));
    followLanguage();
}

// The saved design-time properties of the bars and the monitor.
void MainWindow::loadUserControls()
{
    const runtime::FormData data = runtime::parseFormData(frmEssaiMemCpuBags());
    for (const Control bar : {Control::RamLibre, Control::RamOqp, Control::Bar, Control::PelmarPBar1})
        if (const runtime::PropertyBag* bag = runtime::findBag(data, controlName(bar)))
            if (progressbar::win32::BarWindow* window = progressbar::win32::barWindow(control(bar)))
                window->ReadProperties(*bag);
    if (monitor::win32::MonitorWindow* monitor = monitor::win32::monitorWindow(m_form->hwnd("aiMemCpu1"))) {
        if (const runtime::PropertyBag* bag = runtime::findBag(data, "aiMemCpu1"))
            monitor->ReadProperties(*bag);
        monitor->offerPropertySheet(); // its context menu's "Visualisation..."
    }
}

// At a change of language the window takes its captions from the new file, then composes
// its own texts; the monitor's texts follow the run-time texts in force.
void MainWindow::followLanguage()
{
    m_languageSubscription = lang::LanguageChange::instance().subscribe(
        {[this](const std::string& file) {
             forms::win32::WindowControlList controls(*m_form);
             ModTrans::TranslateForm(&controls, file);
             m_presenter.languageChanged();
         },
         [this] {
             if (monitor::win32::MonitorWindow* monitor = monitor::win32::monitorWindow(m_form->hwnd("aiMemCpu1")))
                 monitor->retranslate();
         }});
}

// One turn of the message loop, as the load step's yields and the tray menu's load ask;
// whether the window is still there.
bool MainWindow::yield()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (!dialogMessage(message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    return ::IsWindow(m_hwnd) != FALSE;
}

bool MainWindow::dialogMessage(MSG& message)
{
    return (m_form && m_form->navigationKey(message)) || ::IsDialogMessageW(m_hwnd, &message);
}

MainWindow::~MainWindow()
{
    lang::LanguageChange::instance().unsubscribe(m_languageSubscription);
    m_tray.reset();
    for (HICON icon : {m_smallIcon, m_bigIcon})
        if (icon)
            ::DestroyIcon(icon);
    if (m_hwnd && ::IsWindow(m_hwnd))
        ::DestroyWindow(m_hwnd);
    m_form.reset();
    if (m_background)
        ::DeleteObject(m_background);
    for (const auto& [colour, brush] : m_ownBackgrounds)
        ::DeleteObject(brush);
}

bool MainWindow::load()
{
    return m_presenter.load();
}

void MainWindow::showAtStart()
{
    m_presenter.showAtStart();
}

LRESULT CALLBACK MainWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* window = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        window->m_hwnd = hwnd;
        ::SetPropW(hwnd, kWindowProperty, window);
    }
    if (MainWindow* window = mainWindow(hwnd))
        return window->handle(message, wParam, lParam);
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A second start's request to show the window (a registered message, above 0xC000),
    // answered through the desktop that holds the lock.
    if (message >= 0xC000)
        if (auto* desktop = dynamic_cast<platform::Win32Desktop*>(&platform::Desktop::instance()))
            if (const auto answer = desktop->answerShowRequest(message))
                return *answer;
    switch (message) {
    case WM_COMMAND:
        if (lParam)
            command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(lParam) == control(Control::Slider1))
            sliderMoved();
        return 0;
    case WM_TIMER:
        for (const Timer timer : {Timer::Timer1, Timer::Timer2, Timer::Timer3, Timer::Timer4, Timer::Settle,
                                  Timer::Schedule})
            if (wParam == timerId(timer))
                timerFired(timer);
        return 0;
    // The background and the labels on it that leave it the mouse drag the window, with any button.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
        dragWindow();
        return 0;
    case WM_SETCURSOR: {
        const forms::Control* described = forms::win32::describedControl(reinterpret_cast<HWND>(wParam));
        if (described && std::strcmp(described->cursor, "PointingHandCursor") == 0) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return childColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), message);
    case WM_ERASEBKGND:
        paintBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        ::BeginPaint(m_hwnd, &ps);
        ::EndPaint(m_hwnd, &ps);
        return 0;
    }
    case WM_DPICHANGED:
        changeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        // Whatever closes the main window ends the program; the close is never cancelled.
        if (!m_closed) {
            m_closed = true;
            m_presenter.Form_Unload();
        }
        ::DestroyWindow(m_hwnd);
        return 0;
    // The session ends: the process goes without a close, so the close step runs here.
    case WM_ENDSESSION:
        if (wParam && !m_closed) {
            m_closed = true;
            m_presenter.Form_Unload();
        }
        return 0;
    case WM_DESTROY:
        for (const Timer timer : {Timer::Timer1, Timer::Timer2, Timer::Timer3, Timer::Timer4, Timer::Settle,
                                  Timer::Schedule})
            ::KillTimer(m_hwnd, timerId(timer));
        ::PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        ::RemovePropW(m_hwnd, kWindowProperty);
        break;
    default:
        break;
    }
    return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
}

void MainWindow::command(HWND child, int notification)
{
    const forms::Control* described = forms::win32::describedControl(child);
    if (!described)
        return;
    const std::string_view name = described->name;
    if (notification == EN_CHANGE) {
        if (name == "Text3" && !m_settingText)
            text3Typed(child);
        return;
    }
    if (notification != BN_CLICKED) // STN_CLICKED is BN_CLICKED's value
        return;
    for (const PanelButton& row : kNavigation)
        if (name == controlName(row.button)) {
            m_presenter.navigationClick(row.button);
            return;
        }
    if (name == "ReyCommand1") {
        closeWindow();
        return;
    }
    const struct {
        const char* name;
        void (MainPresenter::*routine)();
    } clicks[] = {
        {"ReyCommand3", &MainPresenter::ReyCommand3_Click}, {"image2", &MainPresenter::image2_Click},
        {"ReyCommand2", &MainPresenter::ReyCommand2_Click}, {"PelmarCmd2", &MainPresenter::PelmarCmd2_Click},
        {"PelmarCmd1", &MainPresenter::PelmarCmd1_Click},   {"xpcmdbutton1", &MainPresenter::xpcmdbutton1_Click},
        {"Check1", &MainPresenter::Check1_Click},           {"Check7", &MainPresenter::Check7_Click},
        {"ButtonPlus1", &MainPresenter::ButtonPlus1_Click},
        {"Label15", &MainPresenter::Label15_Click},         {"Label16", &MainPresenter::Label16_Click},
        {"Label24", &MainPresenter::Label24_Click},         {"Label25", &MainPresenter::Label25_Click},
    };
    for (const auto& [clicked, routine] : clicks)
        if (name == clicked) {
            (m_presenter.*routine)();
            return;
        }
}

// Text3 takes only what can make a number of minutes: a change that never can (a letter, a
// sign, a value too large, typed or pasted) is undone at once, the caret where it was, and
// the presenter never hears of it.
void MainWindow::text3Typed(HWND edit)
{
    const std::string text = windowText(edit);
    if (settings::checkMinutesInput(text) != settings::MinutesInput::Invalid) {
        m_text3 = text;
        m_presenter.Text3_Change();
        return;
    }
    DWORD caret = 0;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
    const int grown = static_cast<int>(wide(text).size()) - static_cast<int>(wide(m_text3).size());
    m_settingText = true;
    ::SetWindowTextW(edit, wide(m_text3).c_str());
    m_settingText = false;
    const int restored = std::max(0, static_cast<int>(caret) - std::max(grown, 0));
    ::SendMessageW(edit, EM_SETSEL, restored, restored);
}

// The slider tells every move, of the mouse and of the keys; the presenter hears of changes.
void MainWindow::sliderMoved()
{
    const int position = static_cast<int>(::SendMessageW(control(Control::Slider1), TBM_GETPOS, 0, 0));
    if (position == m_sliderPosition)
        return;
    m_sliderPosition = position;
    m_presenter.Slider1_Change(position);
}

void MainWindow::timerFired(Timer timer)
{
    if (isOneShot(timer))
        stop(timer);
    switch (timer) {
    case Timer::Timer1: m_presenter.Timer1_Timer(); break;
    case Timer::Timer2: m_presenter.Timer2_Timer(); break;
    case Timer::Timer3: m_presenter.Timer3_Timer(); break;
    case Timer::Timer4: m_presenter.Timer4_Timer(); break;
    case Timer::Settle: m_presenter.SettleTimer_Timer(); break;
    case Timer::Schedule: m_presenter.ScheduleTimer_Timer(); break;
    }
}

// The system moves the window with the mouse as if its title bar had been grabbed, until
// the button is released.
void MainWindow::dragWindow()
{
    ::ReleaseCapture();
    ::SendMessageW(m_hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

// A child's colours: its description's, else the background under it (the main window's
// direct children sit on the background picture).
LRESULT MainWindow::childColours(HDC dc, HWND child, UINT message)
{
    const auto index = m_form->indexOf(child);
    if (!index)
        return ::DefWindowProcW(m_hwnd, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child));
    if (const auto text = m_form->textColor(*index))
        ::SetTextColor(dc, *text);
    if (const auto own = m_form->backgroundColor(*index)) {
        ::SetBkColor(dc, *own);
        auto& brush = m_ownBackgrounds[*own];
        if (!brush)
            brush = ::CreateSolidBrush(*own);
        return reinterpret_cast<LRESULT>(brush);
    }
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) {
        ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
    }
    ::SetBkMode(dc, TRANSPARENT);
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(HWND_DESKTOP, m_hwnd, reinterpret_cast<POINT*>(&r), 2);
    ::SetBrushOrgEx(dc, -r.left, -r.top, nullptr);
    return reinterpret_cast<LRESULT>(m_background);
}

// The background picture over the client area, at the window's DPI, as a pattern brush:
// the window paints it and its direct children take the part under them. Where the
// picture does not reach (its last row) the picture's colour shows.
void MainWindow::makeBackground()
{
    if (m_background)
        ::DeleteObject(m_background);
    m_background = nullptr;
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    const runtime::PixelBuffer picture = widgets::win32::picture("frmEssaiMemCpu", "Image4", m_form->dpi());
    if (picture.isNull() || client.right <= 0 || client.bottom <= 0) {
        m_background = ::CreateSolidBrush(kNight);
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom; // rows from the top, as the picture's
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        m_background = ::CreateSolidBrush(kNight);
        return;
    }
    auto* pixels = static_cast<std::uint32_t*>(bits);
    const std::uint32_t night = runtime::PixelBuffer::pixelOf(runtime::rgb(GetRValue(kNight), GetGValue(kNight), GetBValue(kNight)));
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            pixels[std::size_t(y) * std::size_t(client.right) + std::size_t(x)] =
                x < picture.width() && y < picture.height() ? picture.at(x, y) : night;
    m_background = ::CreatePatternBrush(bitmap);
    ::DeleteObject(bitmap);
}

// The window's icons at its DPI: the task bar's and the title's, the notification area's.
// Made anew at a change of DPI; the old ones go once nothing shows them.
void MainWindow::makeIcons(unsigned dpi)
{
    const HICON oldIcons[] = {m_smallIcon, m_bigIcon};
    m_smallIcon = widgets::win32::applicationIcon(::GetSystemMetricsForDpi(SM_CXSMICON, dpi));
    m_bigIcon = widgets::win32::applicationIcon(::GetSystemMetricsForDpi(SM_CXICON, dpi));
    ::SendMessageW(m_hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon));
    ::SendMessageW(m_hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon));
    if (m_tray)
        m_tray->setIcon(m_smallIcon);
    for (HICON old : oldIcons)
        if (old)
            ::DestroyIcon(old);
}

void MainWindow::paintBackground(HDC dc)
{
    RECT r;
    ::GetClientRect(m_hwnd, &r);
    ::SetBrushOrgEx(dc, 0, 0, nullptr);
    ::FillRect(dc, &r, m_background);
}

// Controls, fonts, region and background at the new DPI, in the place the system proposes.
void MainWindow::changeDpi(unsigned dpi, const RECT& suggested)
{
    ::SetWindowPos(m_hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    m_form->layout(dpi);
    makeIcons(dpi);
    makeBackground();
    applyWindowShape();
    repaintWindow();
}

void MainWindow::tell(const std::string& text, UINT icon)
{
    auto* message = new std::pair<std::wstring, UINT>(wide(text), icon);
    if (!::QueueUserWorkItem(showMessage, message, WT_EXECUTELONGFUNCTION)) {
        log("no thread for the message: " + text);
        delete message;
    }
}

std::optional<std::size_t> MainWindow::indexOf(Control c) const
{
    return m_controls[static_cast<std::size_t>(c)];
}

HWND MainWindow::control(Control c) const
{
    const auto index = indexOf(c);
    return index ? m_form->hwnd(*index) : nullptr;
}

HWND MainWindow::languageList() const
{
    return m_form->hwnd("File1");
}

void MainWindow::setCaption(Control c, const std::string& text)
{
    const HWND hwnd = control(c);
    if (!hwnd || windowText(hwnd) == text)
        return;
    m_settingText = true;
    ::SetWindowTextW(hwnd, wide(text).c_str());
    m_settingText = false;
    if (c == Control::Text3)
        m_text3 = text;
}

std::string MainWindow::caption(Control c)
{
    const HWND hwnd = control(c);
    return hwnd ? windowText(hwnd) : std::string();
}

void MainWindow::setControlToolTip(Control c, const std::string& text)
{
    if (const auto index = indexOf(c))
        m_form->setToolTip(*index, text);
}

void MainWindow::setControlVisible(Control c, bool visible)
{
    if (const HWND hwnd = control(c))
        ::ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

void MainWindow::setTag(Control c, const std::string& text)
{
    m_tags[c] = text;
}

std::string MainWindow::tag(Control c)
{
    const auto found = m_tags.find(c);
    return found == m_tags.end() ? std::string() : found->second;
}

bool MainWindow::isChecked(Control c)
{
    return ::SendMessageW(control(c), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void MainWindow::setChecked(Control c, bool checked)
{
    ::SendMessageW(control(c), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void MainWindow::setValue(Control c, int value)
{
    if (c == Control::Slider1) {
        ::SendMessageW(control(c), TBM_SETPOS, TRUE, value);
        sliderMoved();
        return;
    }
    if (progressbar::win32::BarWindow* bar = progressbar::win32::barWindow(control(c)))
        bar->setValue(value);
}

int MainWindow::value(Control c)
{
    if (c == Control::Slider1)
        return static_cast<int>(::SendMessageW(control(c), TBM_GETPOS, 0, 0));
    const progressbar::win32::BarWindow* bar = progressbar::win32::barWindow(control(c));
    return bar ? bar->Value() : 0;
}

void MainWindow::setInterval(Timer timer, int milliseconds)
{
    m_intervals[static_cast<std::size_t>(timer)] = milliseconds;
    if (isActive(timer))
        start(timer);
}

void MainWindow::start(Timer timer)
{
    const auto i = static_cast<std::size_t>(timer);
    m_active[i] = ::SetTimer(m_hwnd, timerId(timer), static_cast<UINT>(std::max(m_intervals[i], 0)), nullptr) != 0;
}

void MainWindow::stop(Timer timer)
{
    ::KillTimer(m_hwnd, timerId(timer));
    m_active[static_cast<std::size_t>(timer)] = false;
}

bool MainWindow::isActive(Timer timer)
{
    return m_active[static_cast<std::size_t>(timer)];
}

void MainWindow::showWindow()
{
    ::ShowWindow(m_hwnd, SW_SHOW);
    ::UpdateWindow(m_hwnd);
}

// Closed from the next turn of the loop: a control's own click is over by then.
void MainWindow::closeWindow()
{
    ::PostMessageW(m_hwnd, WM_CLOSE, 0, 0);
}

bool MainWindow::windowHidden()
{
    return !::IsWindowVisible(m_hwnd);
}

void MainWindow::showMainWindow()
{
    ::ShowWindow(m_hwnd, ::IsIconic(m_hwnd) ? SW_RESTORE : SW_SHOW);
    ::SetForegroundWindow(m_hwnd);
}

void MainWindow::setWindowEnabled(bool enabled)
{
    ::EnableWindow(m_hwnd, enabled);
}

bool MainWindow::windowEnabled()
{
    return ::IsWindowEnabled(m_hwnd) != FALSE;
}

void MainWindow::setAlwaysOnTop(bool above)
{
    ::SetWindowPos(m_hwnd, above ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The rounded-rectangle region over the client area; the window owns it from then on.
void MainWindow::applyWindowShape()
{
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    const int corner = scaled(kCornerEllipse, m_form->dpi());
    ::SetWindowRgn(m_hwnd, ::CreateRoundRectRgn(0, 0, client.right, client.bottom, corner, corner), TRUE);
}

void MainWindow::centreOnScreen()
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!::GetMonitorInfoW(::MonitorFromWindow(m_hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return;
    RECT r;
    ::GetWindowRect(m_hwnd, &r);
    const RECT& area = monitor.rcWork;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    ::SetWindowPos(m_hwnd, nullptr, area.left + (area.right - area.left - width) / 2,
                   area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::repaintWindow()
{
    ::RedrawWindow(m_hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::clearMonitorHistory()
{
    if (monitor::win32::MonitorWindow* monitor = monitor::win32::monitorWindow(m_form->hwnd("aiMemCpu1")))
        monitor->RABgraph();
}

void MainWindow::setMonitorEnabled(bool enabled)
{
    if (monitor::win32::MonitorWindow* monitor = monitor::win32::monitorWindow(m_form->hwnd("aiMemCpu1")))
        monitor->setEnabled(enabled);
}

bool MainWindow::monitorEnabled()
{
    const monitor::win32::MonitorWindow* monitor = monitor::win32::monitorWindow(m_form->hwnd("aiMemCpu1"));
    return monitor && monitor->Enabled();
}

// The run-time texts and the built-in texts exported, the language setting read, the file
// in use imported; a yield is one turn of the message loop.
void MainWindow::translateAtLoad()
{
    const std::string folder = programFolderPath();
    ModTrans::SaveRunTimeTexts(ModTrans::masterFile(folder));
    forms::win32::WindowControlList controls(*m_form);
    ModTrans::translateAtLoad(controls, platform::Desktop::instance(), folder, [this] { return yield(); });
}

namespace {

// A caption as it is spoken: without its mnemonic marks ("&&" is one "&"), its trailing
// colon and the blanks around.
std::string spoken(const std::string& caption)
{
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && ++i >= caption.size())
            break;
        out += caption[i];
    }
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!out.empty() && blank(out.back()))
        out.pop_back();
    if (!out.empty() && out.back() == ':')
        out.pop_back();
    while (!out.empty() && blank(out.back()))
        out.pop_back();
    const auto first = std::find_if_not(out.begin(), out.end(), blank);
    return std::string(first, out.end());
}

} // namespace

// The system names a control without a text of its own after the static text just above it
// in its parent's stacking. Each control the Qt window names after the caption that labels
// it (a panel's title, a box's text) gets a hidden static text just above it, holding that
// name; a change of language writes it anew.
void MainWindow::nameForAssistiveTechnology()
{
    const struct {
        const char* named;
        const char* label;
    } names[] = {{"Slider1", "FramePlus9"}, {"Text3", "Check1"}, {"File1", "FramePlus1"}};
    for (const auto& [named, label] : names) {
        const HWND control = m_form->hwnd(named);
        const auto labelIndex = m_form->find(label);
        if (!control || !labelIndex)
            continue;
        HWND& name = m_accessibleNames[named];
        if (!name) {
            name = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_NOPREFIX, 0, 0, 0, 0, ::GetParent(control),
                                     nullptr, m_instance, nullptr);
            const HWND above = ::GetWindow(control, GW_HWNDPREV);
            ::SetWindowPos(name, above ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        ::SetWindowTextW(name, wide(spoken(m_form->caption(*labelIndex).value_or(""))).c_str());
    }
}

void MainWindow::showLanguageNames(const std::vector<std::string>& names)
{
    const HWND list = languageList();
    const std::string selected = selectedLanguageName();
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : names) {
        const LRESULT row = ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(name).c_str()));
        if (!selected.empty() && name == selected)
            ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    }
}

std::string MainWindow::selectedLanguageName()
{
    const HWND list = languageList();
    const LRESULT row = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR)
        return {};
    std::wstring name(static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXTLEN, row, 0)) + 1, L'\0');
    name.resize(static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(name.data()))));
    return narrow(name);
}

void MainWindow::setLanguageListEnabled(bool enabled)
{
    ::EnableWindow(languageList(), enabled);
}

void MainWindow::hideToTray()
{
    m_tray->hideToTray();
}

bool MainWindow::showTrayMessage(const std::string& text)
{
    return m_tray->showMessage(text);
}

void MainWindow::setTrayStatistics(const std::string& freeText, const std::string& usedText)
{
    m_tray->setStatistics(freeText, usedText);
}

void MainWindow::retranslateTray()
{
    m_tray->retranslate();
}

void MainWindow::removeTrayIcon()
{
    m_tray->removeIcon();
}

void MainWindow::openAdvanceWindow()
{
    tweaks::win32::AdvanceWindow::open(m_hwnd, [this] { m_presenter.advanceClosed(); }, programFolderPath());
}

bool MainWindow::advanceWindowOpen()
{
    return tweaks::win32::AdvanceWindow::current() != nullptr;
}

void MainWindow::tellCannotOpen(const std::string& target)
{
    tell(lang::text(lang::Text::CannotOpen, {target}), MB_ICONINFORMATION);
}

void MainWindow::showConfigurationProblems(const std::string& text)
{
    tell(text, MB_ICONWARNING);
}

void MainWindow::selectText3()
{
    const HWND edit = control(Control::Text3);
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
}

std::string MainWindow::decimalSeparator()
{
    return runtime::win32::decimalSeparator();
}

void MainWindow::log(const std::string& line)
{
    ::OutputDebugStringW(wide("pelmar.shell: " + line + "\n").c_str());
}

int run(HINSTANCE instance, const std::function<void(HWND mainWindow)>& started)
{
    MainWindow window(instance);
    if (!window.load())
        return 0;
    window.showAtStart();
    if (started)
        started(window.hwnd());
    MSG message;
    int status = 0;
    for (;;) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            status = static_cast<int>(message.wParam);
            break;
        }
        if (got == -1)
            break;
        // Tab, the arrows and Alt with a mnemonic move between and press the controls, in
        // the advanced window too.
        if (tweaks::win32::AdvanceWindow::dialogMessage(message))
            continue;
        if (::IsWindow(window.hwnd()) && window.dialogMessage(message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    tweaks::win32::finishAdvancedActions();
    return status;
}

} // namespace shell::win32
