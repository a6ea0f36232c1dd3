/*
 * Implements the monitor's view with plain fields, so the code driving a monitor can be tested
 * without windows, painting or a timer. A value set twice keeps the last one, while resizes and
 * notices pile up in order. Calls about one figure go through figure() to that figure's own state,
 * and a size given to resizeControl is what the next width or height query returns.
 */
#pragma once

#include "RecordingSurface.h"

#include "monitor/MonitorView.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The monitor control as a test sees it: what each child was last told, the drawing asked
// of the four surfaces, the size, the notices in order and whether the tick runs.
class RecordingMonitorView final : public monitor::MonitorView {
public:
    // An empty level stands both for a figure told it has no value and for one not told anything
    // yet.
    struct FigureState {
        std::string title;
        std::string usageName;
        std::string graphName;
        std::string percent;
        std::optional<std::int32_t> level;
        RecordingSurface usage;
        RecordingSurface graph;
        monitor::FramePlacement placement;
    };

    std::uint32_t controlBackColor = 0;
    std::uint32_t frameBackColor = 0;
    std::uint32_t frameForeColor = 0;
    std::uint32_t boxBackColor = 0;
    std::uint32_t labelForeColor = 0;
    FigureState cpu;
    FigureState mem;
    int width = 0;
    int height = 0;
    // Holds the sizes asked for through resizeControl. A test that sets width and height directly
    // adds nothing here.
    std::vector<std::pair<int, int>> resizes;
    std::vector<std::string> notices;
    std::function<void()> onNotice; // run as each notice is given
    bool refreshing = false;
    int refreshStarts = 0;

    FigureState& figure(monitor::Figure f) { return f == monitor::Figure::Cpu ? cpu : mem; }

    void setControlBackColor(std::uint32_t color) override { controlBackColor = color; }
    void setFrameBackColor(std::uint32_t color) override { frameBackColor = color; }
    void setFrameForeColor(std::uint32_t color) override { frameForeColor = color; }
    void setBoxBackColor(std::uint32_t color) override { boxBackColor = color; }
    void setLabelForeColor(std::uint32_t color) override { labelForeColor = color; }
    void setFrameTitle(monitor::Figure f, const std::string& title) override { figure(f).title = title; }
    void setAccessibleNames(monitor::Figure f, const std::string& usage, const std::string& graph) override
    {
        figure(f).usageName = usage;
        figure(f).graphName = graph;
    }
    void setPercentText(monitor::Figure f, const std::string& text) override { figure(f).percent = text; }
    void setLevel(monitor::Figure f, std::optional<std::int32_t> level) override { figure(f).level = level; }
    DrawingSurface& usageBox(monitor::Figure f) override { return figure(f).usage; }
    DrawingSurface& graphBox(monitor::Figure f) override { return figure(f).graph; }
    int controlWidth() const override { return width; }
    int controlHeight() const override { return height; }
    // Takes effect at once and calls nobody back, so a test that needs the layout to follow must
    // start it itself.
    void resizeControl(int w, int h) override
    {
        width = w;
        height = h;
        resizes.emplace_back(w, h);
    }
    void place(monitor::Figure f, const monitor::FramePlacement& placement) override { figure(f).placement = placement; }
    void notifyPropertyChanged(const std::string& name) override
    {
        // Stored before the callback runs, so onNotice finds the notice it is called for at the
        // end of the list.
        notices.push_back(name);
        if (onNotice)
            onNotice();
    }
    void startRefresh() override
    {
        refreshing = true;
        // Counts a start even when the refresh is already running, which the flag alone could not
        // show.
        ++refreshStarts;
    }
    void stopRefresh() override { refreshing = false; }
};
