/*
 * Drives a property-sheet page whose option buttons decide what a live preview monitor shows.
 * Button notices reach command() through the page's window or the subclassed group box and become
 * presenter calls; the presenter answers through the view overrides, which write to the preview,
 * the option buttons and the test button. The preview reads an empty property bag before the
 * page's presenter is made, because that presenter is given the look held by the preview's own
 * presenter.
 */
#include "DisplayPage.h"

#include "MonitorWindow.h"
#include "PresenterControl.h"

#include "forms/Forms.h"
#include "lang/RunTimeTexts.h"
#include "runtime/PropertyBag.h"

namespace monitor::win32 {

namespace {

constexpr wchar_t kPageProperty[] = L"Pelmar.DisplayPage";

} // namespace

DisplayPage::DisplayPage(HWND sheet) : SheetPage(sheet)
{
    const HINSTANCE instance = HINSTANCE(GetWindowLongPtrW(sheet, GWLP_HINSTANCE));
    m_form = std::make_unique<forms::win32::FormWindow>(forms::propAiMemCpuForm(), hwnd(), instance);
    if (HWND frame = m_form->hwnd("Frame1")) {
        // The property is set before the procedure is swapped, because frameProc finds its page
        // through it and hands messages to DefWindowProcW when there is none.
        SetPropW(frame, kPageProperty, HANDLE(this));
        m_frameProc = WNDPROC(SetWindowLongPtrW(frame, GWLP_WNDPROC, LONG_PTR(frameProc)));
    }
    preview().ReadProperties(runtime::PropertyBag{});
    m_presenter.emplace(static_cast<DisplayPageView&>(*this), PresenterControl(preview().presenter()).look());
    m_presenter->retranslate();
}

DisplayPage::~DisplayPage()
{
    // The group box gets its own procedure back before the property goes, so no message meets
    // frameProc without a page. This body runs while m_form still exists, which the lookup needs.
    if (HWND frame = m_form->hwnd("Frame1"); frame && m_frameProc) {
        SetWindowLongPtrW(frame, GWLP_WNDPROC, LONG_PTR(m_frameProc));
        RemovePropW(frame, kPageProperty);
    }
}

std::string DisplayPage::tabCaption() const
{
    return lang::text(lang::Text::DisplayPage);
}

void DisplayPage::layout(unsigned dpi, HFONT)
{
    m_form->layout(dpi);
}

MonitorWindow& DisplayPage::preview() const
{
    return *monitorWindow(m_form->hwnd("aiMemCpu1"));
}

void DisplayPage::translate()
{
    using lang::Text;
    const auto set = [this](const char* name, int index, Text text) {
        if (const auto i = m_form->find(name, index))
            m_form->setCaption(*i, lang::text(text));
    };
    set("Frame1", -1, Text::DisplayChoice);
    set("optShow", 0, Text::DisplayCpu);
    set("optShow", 1, Text::DisplayMemory);
    set("optShow", 2, Text::DisplayBoth);
}

void DisplayPage::setPreview(LookProperty property, std::uint32_t value)
{
    PresenterControl(preview().presenter()).write(property, value);
}

void DisplayPage::setPreviewEnabled(bool enabled)
{
    preview().setEnabled(enabled);
}

// No button matches a mode outside 0..2: none shows checked rather than a mode the control
// does not have.
void DisplayPage::checkOption(int index)
{
    // Each button is written, not just the chosen one: index 1 clears 0, checks 1 and clears 2.
    // BM_SETCHECK raises no BN_CLICKED, so this does not come back through command().
    for (int i = 0; i < DisplayPagePresenter::kOptionCount; ++i)
        SendMessageW(option(i), BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
}

void DisplayPage::setTestCaption(const std::string& caption)
{
    if (const auto i = m_form->find("cmdLancerLeTest"))
        m_form->setCaption(*i, caption);
}

void DisplayPage::command(int id)
{
    // A notice carries only the control's id, so the form description supplies the name and, for
    // optShow, the index that the presenter expects. An id outside the form is ignored.
    const auto i = m_form->indexOfId(id);
    if (!i)
        return;
    const forms::Control& control = m_form->control(*i);
    if (std::string_view(control.name) == "optShow")
        m_presenter->optShow_Click(control.index);
    else if (std::string_view(control.name) == "cmdLancerLeTest")
        m_presenter->cmdLancerLeTest_Click();
}

// A control's colours from its description, on the page's background where it has none.
LRESULT DisplayPage::colors(HDC dc, HWND control)
{
    if (const auto i = m_form->indexOf(control)) {
        if (const auto text = m_form->textColor(*i))
            SetTextColor(dc, *text);
        if (const auto back = m_form->backgroundColor(*i)) {
            // The stock DC brush takes its colour from the DC, so the colour must be set on the
            // same dc that will be painted with. Being a stock object, the brush is never deleted.
            SetBkColor(dc, *back);
            SetDCBrushColor(dc, *back);
            return LRESULT(GetStockObject(DC_BRUSH));
        }
    }
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return LRESULT(GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT DisplayPage::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            command(LOWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return colors(HDC(wParam), HWND(lParam));
    default:
        return SheetPage::handle(message, wParam, lParam);
    }
}

// The group box passes its buttons' notices and colour questions to the page, and fills its
// inside as the page is filled (a group box draws its frame and title only, and the page
// does not draw under its children).
LRESULT CALLBACK DisplayPage::frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* page = static_cast<DisplayPage*>(GetPropW(hwnd, kPageProperty));
    if (!page)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return page->handle(message, wParam, lParam);
    case WM_ERASEBKGND: {
        RECT inside{};
        GetClientRect(hwnd, &inside);
        // colors() runs before FillRect and sets the brush colour on this very DC, which FillRect
        // then uses.
        FillRect(HDC(wParam), &inside, HBRUSH(page->colors(HDC(wParam), hwnd)));
        return TRUE;
    }
    default:
        return CallWindowProcW(page->m_frameProc, hwnd, message, wParam, lParam);
    }
}

} // namespace monitor::win32
