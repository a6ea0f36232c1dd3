/*
 * Shows a processor and memory monitor by composing its whole picture in a pixel buffer and
 * copying that to the window. Window messages drive the presenter: creation loads it, size and DPI
 * changes lay it out again, and timer ticks refresh it. The presenter answers through the view
 * overrides, which store colours, texts and placements or draw into the boxes' canvases, then
 * invalidate the window. Composition waits for WM_PAINT or a call to picture(), so several changes
 * can share one repaint.
 */
#include "MonitorWindow.h"

#include "PropertySheet.h"

#include "lang/RunTimeTexts.h"
#include "platform/System.h"
#include "progressbar/win32/PaintedWindow.h"
#include "runtime/DesktopColors.h"
#include "runtime/win32/Dpi.h"
#include "runtime/win32/WideText.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

namespace monitor::win32 {

namespace {

constexpr wchar_t kClassName[] = L"aiMemCpu";
using runtime::win32::kLogicalDpi;
using runtime::win32::scaled;
constexpr UINT_PTR kRefreshTimer = 1;
constexpr int kCaptionIndent = 6; // pixels from the frame's left edge to its caption
constexpr int kCaptionPadding = 1;
constexpr int kShadow = 16;    // the 3-D shadow
constexpr int kHighlight = 20; // the 3-D highlight

progressbar::FontDescription frameFont()
{
    return {"Verdana", 8.25, 400, false, false, false};
}

progressbar::FontDescription labelFont()
{
    return {"Arial", 9.75, 700, false, false, false};
}

} // namespace

void registerMonitorClass(HINSTANCE instance)
{
    progressbar::win32::registerWindowClass(instance, kClassName, progressbar::win32::objectWindowProc<MonitorWindow>);
}

MonitorWindow* monitorWindow(HWND hwnd)
{
    return static_cast<MonitorWindow*>(progressbar::win32::objectOf(hwnd, kClassName));
}

MonitorWindow::CanvasBox::CanvasBox(MonitorWindow& owner, runtime::SystemColors colors)
    : m_owner(owner), m_canvas(std::move(colors))
{
    // The callback keeps this box's address, so a box must stay where it was made for as long as
    // its canvas lives.
    m_canvas.setOnChange([this] { m_owner.changed(); });
}

// Sizes the canvas from its rounded edges, not from a rounded width, so that it ends on the pixel
// where a neighbour begins. At 120 DPI a box at 3 of width 10 runs from pixel 4 (3.75) to 16
// (16.25) and is 12 wide, while rounding 12.5 alone would give 13.
void MonitorWindow::CanvasBox::fit()
{
    const int width = m_owner.toDevice(m_rect.left + m_rect.width) - m_owner.toDevice(m_rect.left);
    const int height = m_owner.toDevice(m_rect.top + m_rect.height) - m_owner.toDevice(m_rect.top);
    m_canvas.fit(width, height, m_owner.dpi() / double(kLogicalDpi));
}

void MonitorWindow::CanvasBox::setBackColor(std::uint32_t color)
{
    fit();
    m_canvas.setBackColor(color);
}

void MonitorWindow::CanvasBox::Scale(double width, double height)
{
    m_canvas.Scale(width, height);
}

void MonitorWindow::CanvasBox::Cls()
{
    fit();
    m_canvas.Cls();
}

void MonitorWindow::CanvasBox::Line(double x1, double y1, double x2, double y2, std::uint32_t color)
{
    fit();
    m_canvas.Line(x1, y1, x2, y2, color);
}

void MonitorWindow::CanvasBox::Box(double x1, double y1, double x2, double y2, std::uint32_t color)
{
    fit();
    m_canvas.Box(x1, y1, x2, y2, color);
}

// The system colours are declared ahead of the two parts, whose canvases are made from them.
MonitorWindow::MonitorWindow(HWND hwnd)
    : m_hwnd(hwnd),
      m_systemColors(runtime::desktopColors()),
      m_cpu(*this, m_systemColors),
      m_mem(*this, m_systemColors),
      m_presenter(*this, platform::System::instance())
{
}

MonitorWindow::~MonitorWindow()
{
    // The sheet is told first, while this monitor's members are all still alive.
    if (m_sheet)
        m_sheet->controlGone();
    if (m_timerRunning)
        KillTimer(m_hwnd, kRefreshTimer);
}

void MonitorWindow::retranslate()
{
    m_presenter.retranslate();
    if (m_sheet)
        m_sheet->retranslate();
}

PropertySheet* MonitorWindow::openPropertySheet()
{
    if (!m_sheet)
        m_sheet = PropertySheet::open(*this);
    else
        SetForegroundWindow(m_sheet->hwnd());
    return m_sheet;
}

void MonitorWindow::sheetClosed(const PropertySheet* sheet)
{
    // Only the sheet on record is forgotten; a notice from another one leaves the current pointer
    // alone.
    if (m_sheet == sheet)
        m_sheet = nullptr;
}

void MonitorWindow::offerMenu(LPARAM position)
{
    // The signed macros matter here: screen coordinates are negative on a display to the left of
    // or above the primary one, and LOWORD would turn them into large positive numbers.
    POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    if (at.x == -1 && at.y == -1) { // from the keyboard: at the control's top-left corner
        at = {0, 0};
        ClientToScreen(m_hwnd, &at);
    }
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, runtime::win32::wide(lang::text(lang::Text::MonitorMenuProperties)).c_str());
    // With TPM_RETURNCMD the choice is returned instead of being sent as WM_COMMAND, and 0 means
    // the menu was dismissed. The menu can therefore be destroyed before the sheet opens.
    const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, m_hwnd, nullptr);
    DestroyMenu(menu);
    if (chosen == 1)
        openPropertySheet();
}

void MonitorWindow::setOnPropertyChanged(std::function<void(const std::string&)> onChanged)
{
    m_onChanged = std::move(onChanged);
}

// Rounds to the nearest pixel, halves away from zero: 5 at 144 DPI is 7.5 and becomes 8.
int MonitorWindow::toDevice(int logical) const
{
    return int(std::lround(logical * (m_dpi / double(kLogicalDpi))));
}

void MonitorWindow::readDpi()
{
    m_dpi = runtime::win32::windowDpi(m_hwnd);
}

void MonitorWindow::changed()
{
    // Nothing is erased, as the next composed picture covers the whole client area.
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void MonitorWindow::setControlBackColor(std::uint32_t color)
{
    m_controlBack = color;
    changed();
}

void MonitorWindow::setFrameBackColor(std::uint32_t color)
{
    m_frameBack = color;
    changed();
}

void MonitorWindow::setFrameForeColor(std::uint32_t color)
{
    m_frameFore = color;
    changed();
}

void MonitorWindow::setBoxBackColor(std::uint32_t color)
{
    m_boxBack = color;
    // The canvases are given the colour as well as m_boxBack, which composeFigure uses for the
    // percentage label between them.
    for (Part* p : {&m_cpu, &m_mem}) {
        p->usage.setBackColor(color);
        p->graph.setBackColor(color);
    }
    changed();
}

void MonitorWindow::setLabelForeColor(std::uint32_t color)
{
    m_labelFore = color;
    changed();
}

void MonitorWindow::setFrameTitle(Figure figure, const std::string& title)
{
    part(figure).title = title;
    changed();
}

void MonitorWindow::setPercentText(Figure figure, const std::string& text)
{
    part(figure).percent = text;
    changed();
}

int MonitorWindow::controlWidth() const
{
    RECT client{};
    GetClientRect(m_hwnd, &client);
    // Turns device pixels back into the presenter's logical ones: 300 pixels at 144 DPI give 200.
    return MulDiv(client.right, kLogicalDpi, int(m_dpi));
}

int MonitorWindow::controlHeight() const
{
    RECT client{};
    GetClientRect(m_hwnd, &client);
    return MulDiv(client.bottom, kLogicalDpi, int(m_dpi));
}

void MonitorWindow::resizeControl(int width, int height)
{
    // A change of size sends WM_SIZE before this call returns, so once loading is done the
    // presenter's resized() runs inside it.
    SetWindowPos(m_hwnd, nullptr, 0, 0, scaled(width, m_dpi), scaled(height, m_dpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MonitorWindow::place(Figure figure, const FramePlacement& placement)
{
    Part& p = part(figure);
    p.placement = placement;
    // The presenter places the boxes relative to their frame, while CanvasBox wants control
    // coordinates: a frame at 10 with a box at 5 gives 15. The stored placement stays relative, so
    // composeFigure adds the frame's origin to the label itself.
    const auto inFrame = [&](const PixelRect& r) {
        return PixelRect{placement.frame.left + r.left, placement.frame.top + r.top, r.width, r.height};
    };
    p.usage.setRect(inFrame(placement.usage));
    p.graph.setRect(inFrame(placement.graph));
    changed();
}

void MonitorWindow::notifyPropertyChanged(const std::string& name)
{
    if (m_onChanged)
        m_onChanged(name);
}

void MonitorWindow::startRefresh()
{
    // Starting again with the same id replaces the timer, so there is never a second one. SetTimer
    // returns 0 on failure, which leaves m_timerRunning false.
    m_timerRunning = SetTimer(m_hwnd, kRefreshTimer, MonitorPresenter::kRefreshInterval, nullptr) != 0;
}

void MonitorWindow::stopRefresh()
{
    KillTimer(m_hwnd, kRefreshTimer);
    m_timerRunning = false;
}

const runtime::PixelBuffer& MonitorWindow::picture()
{
    compose();
    return m_picture;
}

void MonitorWindow::compose()
{
    RECT client{};
    GetClientRect(m_hwnd, &client);
    const double ratio = m_dpi / double(kLogicalDpi);
    // The buffer is kept between paints and replaced only when the client size or the DPI ratio
    // changes.
    if (m_picture.width() != client.right || m_picture.height() != client.bottom || m_picture.ratio() != ratio)
        m_picture = runtime::PixelBuffer(client.right, client.bottom, ratio);
    if (m_picture.isNull())
        return;
    // The surface takes the buffer over for the drawing, which leaves m_picture moved from until
    // the pixels are moved back at the end. A return added in between would lose the picture.
    progressbar::RasterSurface surface(std::move(m_picture), m_systemColors, &m_text);
    surface.fillRect({0, 0, surface.width(), surface.height()}, runtime::Color(m_controlBack).resolved(m_systemColors));
    for (Part* p : {&m_cpu, &m_mem})
        if (p->placement.visible)
            composeFigure(surface, *p);
    m_picture = std::move(surface.pixels());
}

// Paints back to front: frame background, etched edge, caption, percentage label, then the boxes'
// canvases. The surface is given logical coordinates, whereas the canvases are copied by device
// pixel and need toDevice.
void MonitorWindow::composeFigure(progressbar::RasterSurface& surface, Part& figure)
{
    const auto resolved = [this](std::uint32_t color) { return runtime::Color(color).resolved(m_systemColors); };
    const PixelRect& f = figure.placement.frame;
    const int right = f.left + f.width;
    const int bottom = f.top + f.height;
    surface.fillRect({f.left, f.top, right, bottom}, resolved(m_frameBack));

    // An etched edge: a shadow line with a light line inside it, from half the caption's
    // height down.
    surface.selectFont(frameFont());
    // Measuring uses the selected font, so the frame's font has to be chosen first.
    const progressbar::TextExtent caption = surface.measureText(figure.title);
    const int lineY = f.top + caption.height / 2;
    surface.frameRect({f.left, lineY, right - 1, bottom - 1}, resolved(runtime::Color::system(kShadow).value()));
    surface.frameRect({f.left + 1, lineY + 1, right, bottom}, resolved(runtime::Color::system(kHighlight).value()));
    surface.setBkMode(progressbar::BackgroundMode::Transparent);
    if (!figure.title.empty()) {
        // The filled box interrupts the etched line behind the caption. With the frame at 0 and a
        // text 40 wide, it runs from 6 to 48 and the text starts at 7. An empty title leaves the
        // line whole.
        const progressbar::Box box{f.left + kCaptionIndent, f.top,
                                   f.left + kCaptionIndent + caption.width + 2 * kCaptionPadding, f.top + caption.height};
        surface.fillRect(box, resolved(m_frameBack));
        surface.setTextColor(resolved(m_frameFore));
        surface.drawText({box.left + kCaptionPadding, box.top, box.right, box.bottom}, figure.title);
    }

    // The percentage label: its text centred in the boxes' background.
    const PixelRect& l = figure.placement.label;
    const progressbar::Box label{f.left + l.left, f.top + l.top, f.left + l.left + l.width, f.top + l.top + l.height};
    surface.fillRect(label, resolved(m_boxBack));
    surface.selectFont(labelFont());
    const progressbar::TextExtent percent = surface.measureText(figure.percent);
    surface.setTextColor(resolved(m_labelFore));
    const progressbar::Box text{label.left + (l.width - percent.width) / 2, label.top + (l.height - percent.height) / 2,
                                label.right, label.bottom};
    // A text larger than the label gets a negative centring offset; the clamp starts it at the
    // label's edge instead. A text 30 wide in a label of 20 would begin 5 to the left.
    surface.drawText({std::max(text.left, label.left), std::max(text.top, label.top), label.right, label.bottom},
                     figure.percent);

    // The boxes' pictures, one device pixel to one.
    runtime::PixelBuffer& pixels = surface.pixels();
    for (CanvasBox* box : {&figure.usage, &figure.graph}) {
        const runtime::PixelBuffer& picture = box->canvas().pixels();
        const int x0 = toDevice(box->rect().left);
        const int y0 = toDevice(box->rect().top);
        // Rows and columns outside the window's buffer are skipped on both sides. A box at x0 = -4
        // is copied from its column 4 into column 0; a box 20 wide at 90 in a buffer of 100 copies
        // only 10 columns.
        for (int y = std::max(0, -y0); y < picture.height() && y0 + y < pixels.height(); ++y) {
            const int from = std::max(0, -x0);
            const int to = std::min(picture.width(), pixels.width() - x0);
            // A box wholly outside leaves to at or below from, and std::copy must not be given a
            // reversed range.
            if (to > from)
                std::copy(picture.row(y) + from, picture.row(y) + to, pixels.row(y0 + y) + x0 + from);
        }
    }
}

void MonitorWindow::paint()
{
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even when there is no picture, because a window left invalid
    // would keep receiving WM_PAINT.
    HDC dc = BeginPaint(m_hwnd, &ps);
    compose();
    if (!m_picture.isNull())
        progressbar::win32::showPixels(dc, m_picture);
    EndPaint(m_hwnd, &ps);
}

LRESULT MonitorWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The DPI is read before loading, since the presenter's size questions and the boxes'
        // pixel sizes depend on it.
        readDpi();
        m_presenter.load();
        // Set only after load(), so a WM_SIZE caused by the loading itself does not reach the
        // presenter's resized().
        m_loaded = true;
        return 0;
    case WM_SIZE:
    case WM_DPICHANGED_AFTERPARENT:
        readDpi();
        if (m_loaded)
            m_presenter.resized();
        changed();
        return 0;
    case WM_TIMER:
        // Timers with another id go on to DefWindowProcW.
        if (wParam == kRefreshTimer) {
            m_presenter.tmrRefresh_Timer();
            return 0;
        }
        break;
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, which avoids a flash before the full picture is shown.
        return 1;
    case WM_SETFONT:
        m_windowFont = HFONT(wParam);
        return 0;
    case WM_GETFONT:
        return LRESULT(m_windowFont);
    case WM_CONTEXTMENU:
        if (m_offersSheet) {
            offerMenu(lParam);
            return 0;
        }
        // When no sheet is offered, DefWindowProcW passes the request on to the parent window.
        break;
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

} // namespace monitor::win32
