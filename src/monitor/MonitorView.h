#pragma once

#include "monitor/DrawingSurface.h"

#include <cstdint>
#include <optional>
#include <string>

namespace monitor {

// The control's two figures, each in a titled frame of its own.
enum class Figure { Cpu, Memory };

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where one frame and its insides go, in logical pixels (the insides relative to the frame).
struct FramePlacement {
    PixelRect frame;
    bool visible = true;
    PixelRect usage;
    PixelRect label;
    PixelRect graph;

    friend bool operator==(const FramePlacement&, const FramePlacement&) = default;
};

// The processor and memory monitor control as its behaviour sees it. Colours are colour
// values (0x00BBGGRR, or bit 31 set for a system colour), shown with the desktop's colours.
class MonitorView {
public:
    virtual ~MonitorView() = default;

    // The control's own background.
    virtual void setControlBackColor(std::uint32_t color) = 0;
    // Both titled frames.
    virtual void setFrameBackColor(std::uint32_t color) = 0;
    virtual void setFrameForeColor(std::uint32_t color) = 0;
    // The usage boxes, percentage labels and graph boxes of both frames.
    virtual void setBoxBackColor(std::uint32_t color) = 0;
    // The text of both percentage labels.
    virtual void setLabelForeColor(std::uint32_t color) = 0;

    virtual void setFrameTitle(Figure figure, const std::string& title) = 0;
    // The names assistive technology reads for the usage box and the graph box.
    virtual void setAccessibleNames(Figure figure, const std::string& usage, const std::string& graph) = 0;
    virtual void setPercentText(Figure figure, const std::string& text) = 0;
    // The level the usage box tells assistive technology; nullopt for none.
    virtual void setLevel(Figure figure, std::optional<std::int32_t> level) = 0;
    virtual DrawingSurface& usageBox(Figure figure) = 0;
    virtual DrawingSurface& graphBox(Figure figure) = 0;

    // The control's size in logical pixels, and a new one.
    virtual int controlWidth() const = 0;
    virtual int controlHeight() const = 0;
    virtual void resizeControl(int width, int height) = 0;
    virtual void place(Figure figure, const FramePlacement& placement) = 0;

    // Tells the host that the named property was written.
    virtual void notifyPropertyChanged(const std::string& name) = 0;

    // The refresh tick, every MonitorPresenter::kRefreshInterval ms while started.
    virtual void startRefresh() = 0;
    virtual void stopRefresh() = 0;
};

} // namespace monitor
