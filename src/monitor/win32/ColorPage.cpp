/*
 * Builds the colour page from Win32 child controls and links them to a presenter. Messages enter
 * at handle: a WM_COMMAND becomes a chosen property, palette or colour, and a WM_DRAWITEM paints a
 * colour button or the sample. showColor keeps the reported colour in m_shown, which draw and
 * editCustomColor read later. List rows and button ids double as indexes into the presenter's
 * tables, so their order matters.
 */
#include "ColorPage.h"

#include "lang/RunTimeTexts.h"
#include "runtime/win32/Dpi.h"
#include "runtime/win32/WideText.h"

#include <commdlg.h>

#include <string>

namespace monitor::win32 {

namespace {

using runtime::win32::scaled;
using runtime::win32::wide;

constexpr int kStandardCount = int(ColorPagePresenter::kStandardColors.size());
constexpr int kSystemCount = int(ColorPagePresenter::kSystemColorNames.size());
constexpr int kSwatchColumns = 8;

std::wstring wideText(lang::Text id)
{
    return wide(lang::text(id));
}

// Where each control goes, in logical pixels of the page (600 x 244).
struct Place {
    int id;
    int left, top, width, height;
};

// The colour buttons and the system colour list share the area under the palette box, as
// showPalette shows one of them at a time. The palette's height of 200 includes its dropped-down
// list.
constexpr Place kPlaces[] = {
    {ColorPage::kPropertiesLabel, 8, 8, 180, 16}, {ColorPage::kProperties, 8, 26, 180, 210},
    {ColorPage::kPaletteLabel, 200, 8, 392, 16},  {ColorPage::kPalette, 200, 26, 392, 200},
    {ColorPage::kSystemColors, 200, 56, 392, 148}, {ColorPage::kSample, 200, 212, 64, 22},
    {ColorPage::kValue, 272, 215, 200, 16},       {ColorPage::kCustom, 492, 211, 100, 24},
};
constexpr int kSwatchLeft = 200;
constexpr int kSwatchTop = 58;
constexpr int kSwatchSize = 28;
constexpr int kSwatchStep = 34;

// The colour dialog takes the title it is given.
UINT_PTR CALLBACK titleHook(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    // At WM_INITDIALOG lParam points to the CHOOSECOLORW given to ChooseColorW, whose lCustData
    // holds the title.
    if (message == WM_INITDIALOG)
        SetWindowTextW(dialog, reinterpret_cast<const wchar_t*>(reinterpret_cast<CHOOSECOLORW*>(lParam)->lCustData));
    return 0;
}

} // namespace

ColorPage::ColorPage(HWND sheet, runtime::SystemColors colors) : SheetPage(sheet), m_systemColors(std::move(colors))
{
    const HINSTANCE instance = HINSTANCE(GetWindowLongPtrW(sheet, GWLP_HINSTANCE));
    const auto make = [&](const wchar_t* className, int id, DWORD style, DWORD exStyle = 0) {
        // Controls start with no size, and layout places them. Their order of creation is the tab
        // order.
        CreateWindowExW(exStyle, className, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, hwnd(), HMENU(INT_PTR(id)),
                        instance, nullptr);
    };
    make(L"STATIC", kPropertiesLabel, SS_LEFT);
    make(L"LISTBOX", kProperties, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
    // The presenter is given only the row, so these names must stay in the order it expects.
    for (const char* name : {"BackColorControle", "BackColorCpuMem", "ColorGraph", "ForeColor"})
        SendMessageW(item(kProperties), LB_ADDSTRING, 0, LPARAM(wide(name).c_str()));
    make(L"STATIC", kPaletteLabel, SS_LEFT);
    make(L"COMBOBOX", kPalette, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    for (int i = 0; i < kStandardCount; ++i)
        make(L"BUTTON", kFirstStandard + i, BS_OWNERDRAW | WS_TABSTOP);
    make(L"LISTBOX", kSystemColors, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
    make(L"STATIC", kSample, SS_OWNERDRAW);
    make(L"STATIC", kValue, SS_LEFT | SS_NOPREFIX);
    make(L"BUTTON", kCustom, BS_PUSHBUTTON | WS_TABSTOP);
    translate();
    showPalette(0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the presenter is told of the first row by hand.
    SendMessageW(item(kProperties), LB_SETCURSEL, 0, 0);
    m_presenter.propertyChosen(0);
}

std::string ColorPage::tabCaption() const
{
    return lang::text(lang::Text::ColorPage);
}

void ColorPage::layout(unsigned dpi, HFONT font)
{
    const auto place = [&](int id, int left, int top, int width, int height) {
        HWND control = item(id);
        SetWindowPos(control, nullptr, scaled(left, dpi), scaled(top, dpi), scaled(width, dpi), scaled(height, dpi),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT, WPARAM(font), TRUE);
    };
    for (const Place& p : kPlaces)
        place(p.id, p.left, p.top, p.width, p.height);
    // Button 10 lies in column 2 of row 1, at left 200 + 2 * 34 = 268 and top 58 + 34 = 92, before
    // scaling.
    for (int i = 0; i < kStandardCount; ++i)
        place(kFirstStandard + i, kSwatchLeft + i % kSwatchColumns * kSwatchStep,
              kSwatchTop + i / kSwatchColumns * kSwatchStep, kSwatchSize, kSwatchSize);
}

void ColorPage::translate()
{
    using lang::Text;
    SetWindowTextW(item(kPropertiesLabel), wideText(Text::ColorProperties).c_str());
    SetWindowTextW(item(kPaletteLabel), wideText(Text::ColorPalette).c_str());
    HWND palette = item(kPalette);
    // Emptying the box loses its selection, so it is read first. On the first call the box is
    // empty and gives -1, which becomes row 0.
    const LRESULT chosen = SendMessageW(palette, CB_GETCURSEL, 0, 0);
    SendMessageW(palette, CB_RESETCONTENT, 0, 0);
    for (const Text text : {Text::ColorStandardColors, Text::ColorSystemColors})
        SendMessageW(palette, CB_ADDSTRING, 0, LPARAM(wideText(text).c_str()));
    SendMessageW(palette, CB_SETCURSEL, WPARAM(chosen < 0 ? 0 : chosen), 0);
    HWND system = item(kSystemColors);
    const LRESULT row = SendMessageW(system, LB_GETCURSEL, 0, 0);
    SendMessageW(system, LB_RESETCONTENT, 0, 0);
    for (const Text text : ColorPagePresenter::kSystemColorNames)
        SendMessageW(system, LB_ADDSTRING, 0, LPARAM(wideText(text).c_str()));
    // With no row chosen, row is -1, which LB_SETCURSEL takes as no selection.
    SendMessageW(system, LB_SETCURSEL, WPARAM(row), 0);
    SetWindowTextW(item(kCustom), wideText(Text::ColorCustom).c_str());
}

void ColorPage::showColor(const ShownColor& shown)
{
    m_shown = shown;
    SetWindowTextW(item(kValue), wide(shown.value).c_str());
    SendMessageW(item(kSystemColors), LB_SETCURSEL, WPARAM(shown.systemIndex), 0);
    // Only a system colour switches the palette; for another colour the user keeps the one on
    // view.
    if (shown.system) {
        SendMessageW(item(kPalette), CB_SETCURSEL, 1, 0);
        showPalette(1);
    }
    // The drawing covers the whole rectangle, so the background need not be erased. The buttons
    // are all repainted because the mark may have moved from one to another.
    InvalidateRect(item(kSample), nullptr, FALSE);
    for (int i = 0; i < kStandardCount; ++i)
        InvalidateRect(item(kFirstStandard + i), nullptr, FALSE);
}

void ColorPage::showPalette(int index)
{
    // An index other than 0 or 1, such as -1 for no selection, hides both.
    for (int i = 0; i < kStandardCount; ++i)
        ShowWindow(item(kFirstStandard + i), index == 0 ? SW_SHOW : SW_HIDE);
    ShowWindow(item(kSystemColors), index == 1 ? SW_SHOW : SW_HIDE);
}

void ColorPage::command(int id, int notice)
{
    // Notice codes are numbered per control class, LBN_SELCHANGE and CBN_SELCHANGE being equal, so
    // the id is tested along with the code.
    if (id == kProperties && notice == LBN_SELCHANGE) {
        m_presenter.propertyChosen(int(SendMessageW(item(kProperties), LB_GETCURSEL, 0, 0)));
    } else if (id == kPalette && notice == CBN_SELCHANGE) {
        showPalette(int(SendMessageW(item(kPalette), CB_GETCURSEL, 0, 0)));
    } else if (id >= kFirstStandard && id < kFirstStandard + kStandardCount && notice == BN_CLICKED) {
        chooseColor(ColorPagePresenter::kStandardColors[std::size_t(id - kFirstStandard)]);
    } else if (id == kSystemColors && notice == LBN_SELCHANGE) {
        const LRESULT row = SendMessageW(item(kSystemColors), LB_GETCURSEL, 0, 0);
        // LB_GETCURSEL gives -1 with no selection. The row is also the system colour's index, and
        // the value passed on is a reference to that colour, not its present RGB.
        if (row >= 0 && row < kSystemCount)
            chooseColor(runtime::Color::system(int(row)).value());
    } else if (id == kCustom && notice == BN_CLICKED) {
        editCustomColor();
    }
}

// A colour button: its colour, framed thick while it is the colour shown; the sample: the
// colour shown in a thin frame.
void ColorPage::draw(const DRAWITEMSTRUCT& drawn)
{
    // An owner-drawn control other than the sample is taken as a colour button, so its id must lie
    // in their range.
    const bool sample = int(drawn.CtlID) == kSample;
    const std::uint32_t color =
        sample ? m_shown.color : ColorPagePresenter::kStandardColors[std::size_t(int(drawn.CtlID) - kFirstStandard)];
    const bool marked = !sample && m_shown.standardIndex == int(drawn.CtlID) - kFirstStandard;
    RECT box = drawn.rcItem;
    FrameRect(drawn.hDC, &box, HBRUSH(GetStockObject(BLACK_BRUSH)));
    // Each frame is one pixel thick. A button 28 pixels wide has 26 left for its colour, or 22
    // when marked, after a black, a second black and a white frame.
    InflateRect(&box, -1, -1);
    if (marked) {
        FrameRect(drawn.hDC, &box, HBRUSH(GetStockObject(BLACK_BRUSH)));
        InflateRect(&box, -1, -1);
        FrameRect(drawn.hDC, &box, HBRUSH(GetStockObject(WHITE_BRUSH)));
        InflateRect(&box, -1, -1);
    }
    HBRUSH brush = CreateSolidBrush(COLORREF(runtime::Color(color).resolved(m_systemColors).value()));
    FillRect(drawn.hDC, &box, brush);
    DeleteObject(brush);
    if (!sample && (drawn.itemState & ODS_FOCUS)) {
        RECT focus = drawn.rcItem;
        // Four pixels in, the focus rectangle clears the marked button's three frame lines.
        InflateRect(&focus, -4, -4);
        DrawFocusRect(drawn.hDC, &focus);
    }
}

void ColorPage::editCustomColor()
{
    // The dialog knows only plain RGB, so a system colour is resolved first, and accepting it
    // chooses a fixed colour.
    const std::uint32_t current = runtime::Color(m_shown.color).resolved(m_systemColors).value();
    // lCustData keeps only a pointer, so title must live until ChooseColorW returns.
    const std::wstring title = wideText(lang::Text::ColorCustomTitle);
    CHOOSECOLORW choice{};
    choice.lStructSize = sizeof(choice);
    choice.hwndOwner = GetAncestor(hwnd(), GA_ROOT);
    choice.rgbResult = COLORREF(current);
    // A member array, so the user's custom colours are still there when the dialog opens again.
    choice.lpCustColors = m_customColors;
    choice.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
    choice.lCustData = LPARAM(title.c_str());
    choice.lpfnHook = titleHook;
    // Cancel or an error gives zero, and the colour stays as it was.
    if (ChooseColorW(&choice))
        chooseColor(std::uint32_t(choice.rgbResult));
}

LRESULT ColorPage::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_DRAWITEM:
        draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    default:
        return SheetPage::handle(message, wParam, lParam);
    }
}

} // namespace monitor::win32
