#include "FormWindow.h"

#include "runtime/win32/Dpi.h"
#include "runtime/win32/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

namespace forms::win32 {

using runtime::win32::scaled;
using runtime::win32::wide;

namespace {

// The windows' own font, which a control without a font of its own shows (the Qt windows
// show Liberation Sans, which stands in for Arial there).
constexpr Font kFormFont{"Arial", 8, false, false, false};

// A label this tall or less holds one line, cut with an ellipsis; a taller one wraps.
constexpr int kSingleLineHeight = 20;

bool is(const Control& control, const char* kind)
{
    return std::strcmp(control.kind, kind) == 0;
}

// The Windows faces of the free ones that stand in for them on Linux.
std::wstring faceName(const char* family)
{
    if (std::strcmp(family, "Liberation Sans") == 0)
        return L"Arial";
    if (std::strcmp(family, "DejaVu Sans") == 0)
        return L"Tahoma";
    return wide(family);
}

bool sameFont(const Font& a, const Font& b)
{
    return std::strcmp(a.family, b.family) == 0 && a.pointSize == b.pointSize && a.bold == b.bold
        && a.italic == b.italic && a.underline == b.underline;
}

struct Kind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

Kind kindOf(const Control& control, bool picture)
{
    if (is(control, "QLabel")) {
        // Only a label that answers the mouse gets clicks, its pointer and its tool tip;
        // the others, pictures too, leave the mouse to what lies under them.
        const DWORD notify =
            (control.cursor && *control.cursor) || (control.toolTip && *control.toolTip) ? SS_NOTIFY : 0;
        if (picture)
            return {L"PelmarPicture", notify, 0};
        DWORD style = SS_NOPREFIX | notify;
        style |= control.height <= kSingleLineHeight ? SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_ENDELLIPSIS : SS_LEFT;
        return {L"STATIC", style, 0};
    }
    if (is(control, "QCheckBox"))
        return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
    if (is(control, "QRadioButton"))
        return {L"BUTTON", BS_AUTORADIOBUTTON, 0};
    if (is(control, "QPushButton"))
        return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    if (is(control, "QGroupBox"))
        return {L"BUTTON", BS_GROUPBOX, 0};
    if (is(control, "QLineEdit"))
        return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    if (is(control, "QListWidget"))
        return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    if (is(control, "QSlider"))
        return {TRACKBAR_CLASSW, TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP, 0};
    if (is(control, "ButtonPlus"))
        return {L"ButtonPlus", WS_TABSTOP, 0};
    if (is(control, "FramePlus"))
        return {L"FramePlus", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT}; // the dialog keys go into it
    // A shape draws only its outline: what lies under it shows through, neither its parent
    // nor its siblings leave its place out of their painting.
    if (is(control, "Shape"))
        return {L"Shape", 0, WS_EX_TRANSPARENT};
    if (is(control, "XP_ProgressBar"))
        return {L"XP_ProgressBar", 0, 0};
    if (is(control, "aiMemCpu"))
        return {L"aiMemCpu", WS_CLIPCHILDREN, 0};
    // Any other kind the painted controls may add: its own class, by its kind's name.
    return {nullptr, 0, 0};
}

} // namespace

const Control* describedControl(HWND hwnd)
{
    return hwnd ? static_cast<const Control*>(::GetPropW(hwnd, kControlProperty)) : nullptr;
}

bool hasWindow(const Control& control)
{
    return !is(control, "QTimer") && !is(control, "QAction") && !is(control, "QMenu");
}

std::optional<COLORREF> ownTextColor(const Control& control)
{
    if (control.foreground == kInherited)
        return std::nullopt;
    return static_cast<COLORREF>(control.foreground);
}

std::optional<COLORREF> ownBackgroundColor(const Control& control)
{
    if (control.background == kInherited)
        return std::nullopt;
    return static_cast<COLORREF>(control.background);
}

FormWindow::FormWindow(const Form& form, HWND window, HINSTANCE instance, PictureTest isPicture)
    : m_form(form), m_window(window), m_dpi(runtime::win32::windowDpi(window)), m_controls(form.controls.size())
{
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&classes);
    makeFonts();
    m_tips = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance,
                               nullptr);
    // Long tips wrap at a width readable at any DPI.
    if (m_tips)
        ::SendMessageW(m_tips, TTM_SETMAXTIPWIDTH, 0, scaled(400, m_dpi));
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        make(i, instance, isPicture);
    stackDecorations(isPicture);
    closeOptionGroups();
}

FormWindow::~FormWindow()
{
    // The controls go with their window; their fonts only once they no longer show them.
    if (m_tips)
        ::DestroyWindow(m_tips);
    for (Made& made : m_controls)
        if (made.hwnd && ::IsWindow(made.hwnd)) {
            ::RemovePropW(made.hwnd, kControlProperty);
            ::SendMessageW(made.hwnd, WM_SETFONT, 0, FALSE);
        }
    for (HFONT font : m_fonts)
        ::DeleteObject(font);
}

// One font for each distinct description, the form's first.
void FormWindow::makeFonts()
{
    if (m_fontDescriptions.empty()) {
        m_fontDescriptions.push_back(kFormFont);
        for (std::size_t i = 0; i < m_controls.size(); ++i) {
            const Font& own = m_form.controls[i].font;
            std::size_t index = 0;
            if (own.family) {
                const auto found = std::find_if(m_fontDescriptions.begin(), m_fontDescriptions.end(),
                                                [&](const Font& f) { return sameFont(f, own); });
                index = static_cast<std::size_t>(found - m_fontDescriptions.begin());
                if (found == m_fontDescriptions.end())
                    m_fontDescriptions.push_back(own);
            } else if (const auto parent = find(m_form.controls[i].parent); parent && *parent < i) {
                index = m_controls[*parent].font;
            }
            m_controls[i].font = index;
        }
    }
    for (HFONT font : m_fonts)
        ::DeleteObject(font);
    m_fonts.clear();
    for (const Font& description : m_fontDescriptions) {
        LOGFONTW font{};
        font.lfHeight = runtime::win32::fontHeight(description.pointSize, m_dpi);
        font.lfWeight = description.bold ? FW_BOLD : FW_NORMAL;
        font.lfItalic = description.italic;
        font.lfUnderline = description.underline;
        font.lfCharSet = DEFAULT_CHARSET;
        font.lfQuality = CLEARTYPE_QUALITY;
        const std::wstring face = faceName(description.family);
        face.copy(font.lfFaceName, LF_FACESIZE - 1);
        m_fonts.push_back(::CreateFontIndirectW(&font));
    }
}

RECT FormWindow::rectangle(const Control& control) const
{
    return {scaled(control.left, m_dpi), scaled(control.top, m_dpi), scaled(control.width, m_dpi),
            scaled(control.height, m_dpi)};
}

void FormWindow::make(std::size_t i, HINSTANCE instance, const PictureTest& isPicture)
{
    const Control& control = m_form.controls[i];
    Made& made = m_controls[i];
    if (control.toolTip)
        made.toolTip = control.toolTip;
    if (!hasWindow(control)) {
        if (control.caption)
            made.text = control.caption;
        return;
    }
    HWND parent = m_window;
    if (const auto p = find(control.parent); p && *p < i && m_controls[*p].hwnd)
        parent = m_controls[*p].hwnd;

    const Kind kind = kindOf(control, isPicture && isPicture(control));
    const std::wstring className = kind.className ? std::wstring(kind.className) : wide(control.kind);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kind.style;
    if (control.visible)
        style |= WS_VISIBLE;
    if (!control.enabled)
        style |= WS_DISABLED;
    // Each run of option buttons under one parent is a group, reached by one tab stop. The
    // system reads a group down the stacking from the control marked with WS_GROUP to the
    // next one so marked: the run's last button, which lies on top of it.
    if (is(control, "QRadioButton")) {
        const bool followed = i + 1 < m_form.controls.size() && is(m_form.controls[i + 1], "QRadioButton")
            && std::strcmp(m_form.controls[i + 1].parent, control.parent) == 0;
        if (!followed)
            style |= WS_GROUP | WS_TABSTOP;
    }
    const RECT r = rectangle(control);
    made.hwnd = ::CreateWindowExW(kind.exStyle, className.c_str(), wide(control.caption ? control.caption : "").c_str(),
                                  style, r.left, r.top, r.right, r.bottom, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id(i))), instance,
                                  const_cast<Control*>(&control));
    if (!made.hwnd)
        return;
    // Stacked as Qt stacks siblings: the later above the earlier.
    ::SetWindowPos(made.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SetPropW(made.hwnd, kControlProperty, reinterpret_cast<HANDLE>(const_cast<Control*>(&control)));
    ::SendMessageW(made.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_fonts[made.font]), FALSE);
    showToolTip(i);
}

// Pictures and shapes lie under the other controls of their parent, as their background:
// a larger one under a smaller one it frames (the background picture lowest of all).
void FormWindow::stackDecorations(const PictureTest& isPicture)
{
    std::vector<std::size_t> decorations;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const Control& control = m_form.controls[i];
        if (m_controls[i].hwnd && (is(control, "Shape") || (is(control, "QLabel") && isPicture && isPicture(control))))
            decorations.push_back(i);
    }
    std::stable_sort(decorations.begin(), decorations.end(), [this](std::size_t a, std::size_t b) {
        const Control& x = m_form.controls[a];
        const Control& y = m_form.controls[b];
        return x.width * x.height < y.width * y.height;
    });
    for (const std::size_t i : decorations)
        ::SetWindowPos(m_controls[i].hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool FormWindow::isOption(std::size_t i) const
{
    return m_controls[i].hwnd && is(m_form.controls[i], "QRadioButton");
}

// The first option button of the run of i (option buttons that follow one another under one parent).
std::size_t FormWindow::runStart(std::size_t i) const
{
    while (i > 0 && isOption(i - 1) && std::strcmp(m_form.controls[i - 1].parent, m_form.controls[i].parent) == 0)
        --i;
    return i;
}

// Shown and enabled, with every window it lies in.
bool FormWindow::reachable(std::size_t i) const
{
    for (HWND hwnd = m_controls[i].hwnd; hwnd && hwnd != m_window; hwnd = ::GetParent(hwnd))
        if (!::IsWindowVisible(hwnd) || !::IsWindowEnabled(hwnd))
            return false;
    return m_controls[i].hwnd != nullptr;
}

// A control with a tab stop; of a run of option buttons, the ticked one, else the first reachable.
bool FormWindow::isTabStop(std::size_t i) const
{
    if (!reachable(i))
        return false;
    if (!isOption(i))
        return (::GetWindowLongW(m_controls[i].hwnd, GWL_STYLE) & WS_TABSTOP) != 0;
    const std::size_t start = runStart(i);
    std::optional<std::size_t> first;
    for (std::size_t j = start; j < m_controls.size() && isOption(j) && runStart(j) == start; ++j) {
        if (!reachable(j))
            continue;
        if (::SendMessageW(m_controls[j].hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return j == i;
        if (!first)
            first = j;
    }
    return first == i;
}

// The control that has the focus, or holds the window that has it.
std::optional<std::size_t> FormWindow::focused() const
{
    for (HWND hwnd = ::GetFocus(); hwnd && hwnd != m_window; hwnd = ::GetParent(hwnd))
        if (const auto i = indexOf(hwnd))
            return i;
    return std::nullopt;
}

// Focused as the dialog keys focus: an edit box with its text selected.
void FormWindow::focus(std::size_t i) const
{
    const HWND hwnd = m_controls[i].hwnd;
    ::SetFocus(hwnd);
    if (::SendMessageW(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        ::SendMessageW(hwnd, EM_SETSEL, 0, -1);
}

bool FormWindow::navigationKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN || (message.hwnd != m_window && !::IsChild(m_window, message.hwnd))
        || (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000))
        return false;
    const std::size_t count = m_controls.size();
    const auto current = focused();
    if (message.wParam == VK_TAB) {
        const bool back = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        for (std::size_t step = 1; step <= count; ++step) {
            const std::size_t from = current ? *current : (back ? 0 : count - 1);
            const std::size_t i = back ? (from + count - step) % count : (from + step) % count;
            if (isTabStop(i)) {
                focus(i);
                return true;
            }
        }
        return true;
    }
    const bool next = message.wParam == VK_DOWN || message.wParam == VK_RIGHT;
    if (!current || !isOption(*current) || (!next && message.wParam != VK_UP && message.wParam != VK_LEFT))
        return false;
    const std::size_t start = runStart(*current);
    std::size_t end = *current;
    while (end + 1 < count && isOption(end + 1) && runStart(end + 1) == start)
        ++end;
    const std::size_t size = end - start + 1;
    for (std::size_t step = 1; step < size; ++step) {
        const std::size_t offset = *current - start;
        const std::size_t i = start + (next ? (offset + step) % size : (offset + size - step) % size);
        if (reachable(i)) {
            focus(i);
            ::SendMessageW(m_controls[i].hwnd, BM_CLICK, 0, 0);
            return true;
        }
    }
    return true;
}

// A run of option buttons ends, down the stacking, at the window under its first button.
void FormWindow::closeOptionGroups()
{
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        if (isOption(i) && runStart(i) == i)
            if (const HWND below = ::GetWindow(m_controls[i].hwnd, GW_HWNDNEXT))
                ::SetWindowLongW(below, GWL_STYLE, ::GetWindowLongW(below, GWL_STYLE) | WS_GROUP);
}

void FormWindow::showToolTip(std::size_t i)
{
    Made& made = m_controls[i];
    if (!m_tips || !made.hwnd || !made.toolTip)
        return;
    std::wstring text = wide(*made.toolTip);
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(made.hwnd);
    tool.uId = reinterpret_cast<UINT_PTR>(made.hwnd);
    tool.lpszText = text.data();
    if (made.tipAdded && text.empty()) {
        ::SendMessageW(m_tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        made.tipAdded = false;
    } else if (made.tipAdded) {
        ::SendMessageW(m_tips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    } else if (!text.empty()) {
        made.tipAdded = ::SendMessageW(m_tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE;
    }
}

std::optional<std::size_t> FormWindow::find(std::string_view name, int index) const
{
    for (std::size_t i = 0; i < m_form.controls.size(); ++i)
        if (name == m_form.controls[i].name && m_form.controls[i].index == index)
            return i;
    return std::nullopt;
}

HWND FormWindow::hwnd(std::string_view name, int index) const
{
    const auto i = find(name, index);
    return i ? m_controls[*i].hwnd : nullptr;
}

std::optional<std::size_t> FormWindow::indexOfId(int id) const
{
    if (id < kFirstId || id >= kFirstId + static_cast<int>(m_controls.size()))
        return std::nullopt;
    return static_cast<std::size_t>(id - kFirstId);
}

std::optional<std::size_t> FormWindow::indexOf(HWND hwnd) const
{
    const Control* control = describedControl(hwnd);
    if (!control || control < m_form.controls.data() || control >= m_form.controls.data() + m_form.controls.size())
        return std::nullopt;
    return static_cast<std::size_t>(control - m_form.controls.data());
}

std::optional<std::string> FormWindow::caption(std::size_t i) const
{
    if (!m_form.controls[i].caption)
        return std::nullopt;
    const HWND hwnd = m_controls[i].hwnd;
    if (!hwnd)
        return m_controls[i].text;
    return runtime::win32::windowText(hwnd);
}

void FormWindow::setCaption(std::size_t i, const std::string& text)
{
    if (!m_form.controls[i].caption)
        return;
    if (const HWND hwnd = m_controls[i].hwnd)
        ::SetWindowTextW(hwnd, wide(text).c_str());
    else
        m_controls[i].text = text;
}

std::optional<std::string> FormWindow::toolTip(std::size_t i) const
{
    return m_controls[i].toolTip;
}

void FormWindow::setToolTip(std::size_t i, const std::string& text)
{
    if (!m_controls[i].toolTip || *m_controls[i].toolTip == text)
        return;
    m_controls[i].toolTip = text;
    showToolTip(i);
}

HFONT FormWindow::font(std::size_t i) const
{
    return m_fonts[m_controls[i].font];
}

std::optional<COLORREF> FormWindow::textColor(std::size_t i) const
{
    return ownTextColor(m_form.controls[i]);
}

std::optional<COLORREF> FormWindow::backgroundColor(std::size_t i) const
{
    return ownBackgroundColor(m_form.controls[i]);
}

void FormWindow::layout(unsigned dpi)
{
    m_dpi = dpi;
    // The old fonts are deleted once no control shows them any more.
    const std::vector<HFONT> old = std::move(m_fonts);
    m_fonts.clear();
    makeFonts();
    if (m_tips)
        ::SendMessageW(m_tips, TTM_SETMAXTIPWIDTH, 0, scaled(400, m_dpi));
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const HWND hwnd = m_controls[i].hwnd;
        if (!hwnd)
            continue;
        const RECT r = rectangle(m_form.controls[i]);
        ::SetWindowPos(hwnd, nullptr, r.left, r.top, r.right, r.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
        ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_fonts[m_controls[i].font]), TRUE);
    }
    for (HFONT font : old)
        ::DeleteObject(font);
}

} // namespace forms::win32
