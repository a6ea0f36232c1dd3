#pragma once

#include "monitor/CpuUsageSampler.h"
#include "monitor/MonitorLayout.h"
#include "monitor/MonitorView.h"
#include "platform/System.h"
#include "runtime/PropertyBag.h"

#include <cstdint>
#include <memory>

namespace monitor {

// The processor and memory monitor control's behaviour. Each of the two figures has a
// titled frame with a usage box (a bar), a percentage label under it and a graph of the
// last 100 samples. While Enabled, a tick every kRefreshInterval ms samples both and draws
// them into the histories that every monitor of the process shares. ShowGraph chooses the
// frames shown. Every property write tells the host.
class MonitorPresenter {
public:
    static constexpr int kRefreshInterval = 1000; // ms

    // Raises the thread and process priority and makes the processor sampler; tells the
    // view nothing yet.
    MonitorPresenter(MonitorView& view, platform::System& system);
    MonitorPresenter(const MonitorPresenter&) = delete;
    MonitorPresenter& operator=(const MonitorPresenter&) = delete;

    // Shows the children as created: colours, texts and the first placement.
    void load();

    // Text colour of the two percentage labels.
    std::uint32_t ForeColor() const { return m_foreColor; }
    void setForeColor(std::uint32_t color);
    // Background of the usage boxes, labels and graph boxes.
    std::uint32_t BackColorCpuMem() const { return m_backColorCpuMem; }
    void setBackColorCpuMem(std::uint32_t color);
    // Background of the control and its two frames.
    std::uint32_t BackColorControle() const { return m_backColorControle; }
    void setBackColorControle(std::uint32_t color);
    // Colour of the bars and graph lines; the next tick draws with it.
    std::uint32_t ColorGraph() const { return m_colorGraph; }
    void setColorGraph(std::uint32_t color);
    // 0 processor frame only, 1 memory frame only, 2 both; other values keep the frames
    // where they are. Notifies, then lays out.
    std::int32_t ShowGraph() const { return m_showGraph; }
    void setShowGraph(std::int32_t showGraph);
    // Whether the control was last told to refresh; writing it starts or stops the tick.
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Clears the processor history, then the memory history; they show at the next tick.
    void RABgraph();

    // A saved instance: reads its entries, then lays it out. Notifies nothing.
    void ReadProperties(const runtime::PropertyBag& bag);
    void WriteProperties(runtime::PropertyBag& bag) const;

    // The refresh tick: one processor and one memory sample, drawn.
    void tmrRefresh_Timer();

    // The control's size changed.
    void resized();
    // The captions and accessible names, and the failure sign if shown, in the language in
    // force.
    void retranslate();

    // Where the last layout placed everything, in twips.
    const monitorLayout::MonitorGeometry& layoutGeometry() const { return m_geometry; }

private:
    void applyBackColorCpuMem(std::uint32_t color);
    void applyBackColorControle(std::uint32_t color);
    void layOut();
    void place();

    MonitorView& m_view;
    platform::System& m_system;
    std::unique_ptr<CpuUsageSampler> m_sampler;
    std::uint32_t m_foreColor;
    std::uint32_t m_backColorCpuMem;
    std::uint32_t m_backColorControle;
    std::uint32_t m_colorGraph = 0;
    std::int32_t m_showGraph = 0;
    bool m_enabled = false;
    bool m_refreshing = false;
    bool m_sampleFailed = false; // the processor label shows the failure sign
    monitorLayout::MonitorGeometry m_geometry;
};

} // namespace monitor
