#pragma once

#include "monitor/Canvas.h"
#include "monitor/MonitorPresenter.h"
#include "monitor/MonitorView.h"
#include "progressbar/RasterSurface.h"
#include "progressbar/win32/GdiTextRenderer.h"
#include "runtime/PixelBuffer.h"
#include "runtime/PropertyBag.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

namespace monitor::win32 {

class PropertySheet;

// Registers the window class L"aiMemCpu" of the instance: each window of it is a
// MonitorWindow, made in WM_NCCREATE and deleted with the window. Registering twice is
// harmless.
void registerMonitorClass(HINSTANCE instance);

// The processor and memory monitor control behind an L"aiMemCpu" window: the view of a
// MonitorPresenter, which holds its properties and behaviour (see MonitorPresenter.h).
//
// Its parts (the two titled frames, each with its usage box, percentage label and graph
// box) are drawn in the one window, as the Qt control's children look: the whole picture
// is composed on a pixel buffer of the client area's device pixels at the window's DPI and
// shown by SetDIBitsToDevice. The boxes keep what is drawn in them in canvases of their
// own. The refresh tick is a window timer. Colours are resolved through the desktop's
// colour table taken when it is made. The font a parent sends with WM_SETFONT is kept and
// given back by WM_GETFONT only, as the parts draw in their own. Windows offers no accessibility of the parts here:
// the names and levels the presenter gives are not kept.
class MonitorWindow final : private MonitorView {
public:
    explicit MonitorWindow(HWND hwnd);
    ~MonitorWindow() override;
    MonitorWindow(const MonitorWindow&) = delete;
    MonitorWindow& operator=(const MonitorWindow&) = delete;

    HWND hwnd() const { return m_hwnd; }
    MonitorPresenter& presenter() { return m_presenter; }
    const MonitorPresenter& presenter() const { return m_presenter; }

    // Clears the processor history, then the memory history; they show at the next tick.
    void RABgraph() { m_presenter.RABgraph(); }
    // The refresh on or off, and whether it was last told to refresh.
    void setEnabled(bool enabled) { m_presenter.setEnabled(enabled); }
    bool Enabled() const { return m_presenter.Enabled(); }
    void ReadProperties(const runtime::PropertyBag& bag) { m_presenter.ReadProperties(bag); }
    void WriteProperties(runtime::PropertyBag& bag) const { m_presenter.WriteProperties(bag); }
    // The captions in the language in force, and those of its open property sheet.
    void retranslate();

    // Opens the monitor's property sheet, or brings the open one forward.
    PropertySheet* openPropertySheet();
    // A right click on the monitor offers "Visualisation…", which opens its property sheet.
    void offerPropertySheet() { m_offersSheet = true; }
    // The sheet that was open is gone.
    void sheetClosed(const PropertySheet* sheet);

    // Told the name of each property written.
    void setOnPropertyChanged(std::function<void(const std::string&)> onChanged);

    // The picture as last composed for the screen (composes it first): the client area's
    // device pixels.
    const runtime::PixelBuffer& picture();
    unsigned dpi() const { return m_dpi; }
    // The texts shown.
    const std::string& frameTitle(Figure figure) const { return part(figure).title; }
    const std::string& percentText(Figure figure) const { return part(figure).percent; }
    const FramePlacement& placement(Figure figure) const { return part(figure).placement; }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // A usage or graph box: its canvas, fitted to the box's device pixels before each drawing.
    class CanvasBox final : public DrawingSurface {
    public:
        CanvasBox(MonitorWindow& owner, runtime::SystemColors colors);
        void setRect(const PixelRect& logical) { m_rect = logical; }
        const PixelRect& rect() const { return m_rect; }
        void setBackColor(std::uint32_t color);
        const Canvas& canvas() { fit(); return m_canvas; }

        void Scale(double width, double height) override;
        void Cls() override;
        void Line(double x1, double y1, double x2, double y2, std::uint32_t color) override;
        void Box(double x1, double y1, double x2, double y2, std::uint32_t color) override;

    private:
        void fit();

        MonitorWindow& m_owner;
        Canvas m_canvas;
        PixelRect m_rect; // in the control, logical pixels
    };

    struct Part {
        Part(MonitorWindow& owner, const runtime::SystemColors& colors) : usage(owner, colors), graph(owner, colors) {}
        FramePlacement placement;
        std::string title;
        std::string percent;
        CanvasBox usage;
        CanvasBox graph;
    };

    void setControlBackColor(std::uint32_t color) override;
    void setFrameBackColor(std::uint32_t color) override;
    void setFrameForeColor(std::uint32_t color) override;
    void setBoxBackColor(std::uint32_t color) override;
    void setLabelForeColor(std::uint32_t color) override;
    void setFrameTitle(Figure figure, const std::string& title) override;
    void setAccessibleNames(Figure, const std::string&, const std::string&) override {}
    void setPercentText(Figure figure, const std::string& text) override;
    void setLevel(Figure, std::optional<std::int32_t>) override {}
    DrawingSurface& usageBox(Figure figure) override { return part(figure).usage; }
    DrawingSurface& graphBox(Figure figure) override { return part(figure).graph; }
    int controlWidth() const override;
    int controlHeight() const override;
    void resizeControl(int width, int height) override;
    void place(Figure figure, const FramePlacement& placement) override;
    void notifyPropertyChanged(const std::string& name) override;
    void startRefresh() override;
    void stopRefresh() override;

    Part& part(Figure figure) { return figure == Figure::Cpu ? m_cpu : m_mem; }
    const Part& part(Figure figure) const { return figure == Figure::Cpu ? m_cpu : m_mem; }
    // The picture needs composing and showing anew.
    void changed();
    void readDpi();
    // A logical coordinate's device pixel at the window's DPI.
    int toDevice(int logical) const;
    void compose();
    void composeFigure(progressbar::RasterSurface& surface, Part& figure);
    void paint();
    void offerMenu(LPARAM position);

    HWND m_hwnd;
    unsigned m_dpi = 96;
    runtime::SystemColors m_systemColors;
    progressbar::win32::GdiTextRenderer m_text;
    std::uint32_t m_controlBack = 0;
    std::uint32_t m_frameBack = 0;
    std::uint32_t m_frameFore = 0;
    std::uint32_t m_boxBack = 0;
    std::uint32_t m_labelFore = 0;
    Part m_cpu;
    Part m_mem;
    runtime::PixelBuffer m_picture;
    bool m_loaded = false;
    bool m_timerRunning = false;
    bool m_offersSheet = false;
    HFONT m_windowFont = nullptr; // the parent's, kept: the parts have fonts of their own
    PropertySheet* m_sheet = nullptr;
    std::function<void(const std::string&)> m_onChanged;
    MonitorPresenter m_presenter; // last: it draws into the parts as it is made
};

// The monitor behind an L"aiMemCpu" window; nullptr for any other window.
MonitorWindow* monitorWindow(HWND hwnd);

} // namespace monitor::win32
