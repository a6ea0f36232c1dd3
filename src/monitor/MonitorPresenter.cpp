/*
 * Turns property writes, ticks and resizes into calls on the view, and holds the colours, mode and
 * geometry behind them. The constructor prepares this state and the sampler; load() then pushes it
 * to the view. A tick takes a processor and a memory sample, has mdMisc draw them in the view's
 * boxes, and updates labels and accessible levels. Layout stays in twips until place() converts it
 * to pixels. Enabled and the running refresh are tracked apart, because a failed sample ends the
 * refresh without touching Enabled.
 */
#include "MonitorPresenter.h"

#include "MemoryPercent.h"
#include "clsCPUUsage.h"
#include "clsCPUUsageNT.h"
#include "mdMisc.h"

#include "lang/RunTimeTexts.h"
#include "platform/DebugLog.h"
#include "runtime/Twips.h"

namespace monitor {

namespace {

constexpr std::int32_t kFailedLoad = -1;

// Settings of the children as created.
constexpr std::uint32_t kControlBackColor = 0x8000000F; // 3-D face
constexpr std::uint32_t kFrameBackColor = 0x0080C0FF;
constexpr std::uint32_t kFrameForeColor = 0x00FF0000;
constexpr std::uint32_t kBoxBackColor = 0x80000008; // window text
constexpr std::uint32_t kLabelForeColor = 0x0000C000;
constexpr const char* kFirstPercent = "0%";

// Defaults of a saved instance's missing entries.
constexpr std::int32_t kSavedShowGraph = 2;
// 0x000000FF, which is pure red in the 0x00BBGGRR order.
constexpr std::int32_t kSavedColorGraph = 255;

PixelRect toPixels(const monitorLayout::TwipsRect& r)
{
    using runtime::twipsToPixelsRounded;
    return {twipsToPixelsRounded(r.left), twipsToPixelsRounded(r.top), twipsToPixelsRounded(r.width),
            twipsToPixelsRounded(r.height)};
}

std::string percentText(std::int32_t value)
{
    return std::to_string(value) + '%';
}

} // namespace

MonitorPresenter::MonitorPresenter(MonitorView& view, platform::System& system)
    : m_view(view),
      m_system(system),
      m_foreColor(kLabelForeColor),
      m_backColorCpuMem(kBoxBackColor),
      m_backColorControle(kControlBackColor),
      m_geometry(monitorLayout::initialGeometry())
{
    // The whole program runs at high priority from the moment a monitor exists; a refusal
    // (no right to raise it) changes nothing else.
    m_system.setThreadPriority(platform::ThreadPriority::Highest);
    m_system.setPriorityClass(platform::PriorityClass::High);
    // The sampler is chosen once for the presenter's lifetime and initialized here, before a tick
    // can query it.
    if (mdMisc::IsWindowsNT(m_system))
        m_sampler = std::make_unique<clsCPUUsageNT>();
    else
        m_sampler = std::make_unique<clsCPUUsage>();
    m_sampler->Initialize();
}

void MonitorPresenter::load()
{
    m_view.setControlBackColor(m_backColorControle);
    m_view.setFrameBackColor(kFrameBackColor);
    m_view.setFrameForeColor(kFrameForeColor);
    m_view.setBoxBackColor(m_backColorCpuMem);
    m_view.setLabelForeColor(m_foreColor);
    for (const Figure figure : {Figure::Cpu, Figure::Memory})
        m_view.setPercentText(figure, kFirstPercent);
    // No sample has failed before the first tick, so this leaves the "0%" texts set above in
    // place.
    retranslate();
    place();
}

void MonitorPresenter::retranslate()
{
    using lang::Text;
    m_view.setFrameTitle(Figure::Cpu, lang::text(Text::MonitorCpuFrame));
    m_view.setAccessibleNames(Figure::Cpu, lang::text(Text::MonitorCpuGauge), lang::text(Text::MonitorCpuGraph));
    m_view.setFrameTitle(Figure::Memory, lang::text(Text::MonitorMemoryFrame));
    m_view.setAccessibleNames(Figure::Memory, lang::text(Text::MonitorMemoryGauge),
                              lang::text(Text::MonitorMemoryGraph));
    // A percentage reads the same in every language; the failure sign is the one label text that
    // needs replacing.
    if (m_sampleFailed)
        m_view.setPercentText(Figure::Cpu, lang::text(Text::MonitorFailed));
}

void MonitorPresenter::setForeColor(std::uint32_t color)
{
    m_foreColor = color;
    m_view.setLabelForeColor(color);
    m_view.notifyPropertyChanged("ForeColor");
}

void MonitorPresenter::setBackColorCpuMem(std::uint32_t color)
{
    // The value is stored and shown before the host is told, so a host that reads the property
    // back during the notification gets the new colour.
    applyBackColorCpuMem(color);
    m_view.notifyPropertyChanged("BackColorCpuMem");
}

void MonitorPresenter::setBackColorControle(std::uint32_t color)
{
    applyBackColorControle(color);
    m_view.notifyPropertyChanged("BackColorControle");
}

void MonitorPresenter::setColorGraph(std::uint32_t color)
{
    m_colorGraph = color;
    m_view.notifyPropertyChanged("ColorGraph");
}

void MonitorPresenter::setShowGraph(std::int32_t showGraph)
{
    m_showGraph = showGraph;
    // The host hears of the new mode before the frames move.
    m_view.notifyPropertyChanged("ShowGraph");
    layOut();
}

void MonitorPresenter::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        m_view.stopRefresh();
        // Cleared together with stopRefresh(), so that a later enable starts the tick again.
        m_refreshing = false;
    } else if (!m_refreshing) {
        // Reached only when no tick is running: writing true twice does not start it a second
        // time, while writing true after a failed sample restarts it although Enabled was already
        // true.
        m_view.startRefresh();
        m_refreshing = true;
    }
    m_view.notifyPropertyChanged("Enabled");
}

void MonitorPresenter::RABgraph()
{
    mdMisc::ClearCpuHistory();
    mdMisc::ClearMemHistory();
}

void MonitorPresenter::ReadProperties(const runtime::PropertyBag& bag)
{
    // Takes over the flag alone; the tick is started by setEnabled().
    m_enabled = bag.readBool("Enabled", false);
    m_showGraph = bag.readInt("ShowGraph", kSavedShowGraph);
    m_colorGraph = std::uint32_t(bag.readInt("ColorGraph", kSavedColorGraph));

    // Without an entry, the six boxes and labels keep their background, and the frames
    // take the control's.
    applyBackColorCpuMem(std::uint32_t(bag.readInt("BackColorCpuMem", std::int32_t(m_backColorCpuMem))));
    // Colours pass through the bag as signed integers with the same bits: 0x8000000F is stored as
    // -2147483633 and the outer cast restores it.
    applyBackColorControle(std::uint32_t(bag.readInt("BackColorControle", std::int32_t(m_backColorControle))));

    layOut();
}

void MonitorPresenter::WriteProperties(runtime::PropertyBag& bag) const
{
    bag.writeBool("Enabled", m_enabled, false);
    bag.writeInt("ShowGraph", m_showGraph);
    bag.writeInt("BackColorCpuMem", std::int32_t(m_backColorCpuMem));
    bag.writeInt("ColorGraph", std::int32_t(m_colorGraph));
    bag.writeInt("BackColorControle", std::int32_t(m_backColorControle));
}

void MonitorPresenter::tmrRefresh_Timer()
{
    // A failed processor sample does not end the tick: the memory figure below is still sampled
    // and drawn this once.
    const std::int32_t cpu = m_sampler->Query();
    if (cpu == kFailedLoad) {
        // The one visible sign of a failure; the refresh stops while Enabled stays true.
        m_view.stopRefresh();
        m_refreshing = false;
        m_sampleFailed = true;
        m_view.setPercentText(Figure::Cpu, lang::text(lang::Text::MonitorFailed));
        m_view.setLevel(Figure::Cpu, std::nullopt);
    } else {
        mdMisc::DrawUsage(cpu, m_view.usageBox(Figure::Cpu), m_view.graphBox(Figure::Cpu), mdMisc::kCpuHistory,
                          m_colorGraph);
        // Must be cleared on success, or the next language change would put the failure sign over
        // a valid percentage.
        m_sampleFailed = false;
        m_view.setPercentText(Figure::Cpu, percentText(cpu));
        m_view.setLevel(Figure::Cpu, cpu);
    }

    const auto mem = freeMemoryPercent(m_system.memoryStatus());
    if (!mem) {
        platform::debugLog(platform::LogChannel::Monitor, "No total physical memory: the memory figure stays as it was");
        return;
    }
    mdMisc::DrawUsage(*mem, m_view.usageBox(Figure::Memory), m_view.graphBox(Figure::Memory), mdMisc::kMemHistory,
                      m_colorGraph);
    m_view.setPercentText(Figure::Memory, percentText(*mem));
    m_view.setLevel(Figure::Memory, *mem);
}

void MonitorPresenter::resized()
{
    layOut();
}

// Shared by the property setter and ReadProperties; it leaves out the notification, since loading
// a saved instance must not report property writes.
void MonitorPresenter::applyBackColorCpuMem(std::uint32_t color)
{
    m_backColorCpuMem = color;
    m_view.setBoxBackColor(color);
}

void MonitorPresenter::applyBackColorControle(std::uint32_t color)
{
    m_backColorControle = color;
    m_view.setControlBackColor(color);
    m_view.setFrameBackColor(color);
}

// Recomputes the geometry from the view's current size and shows it. The enlarged size is used at
// once, so the frames fit the minimum even if the view takes on its new size later.
void MonitorPresenter::layOut()
{
    float width = float(runtime::pixelsToTwips(m_view.controlWidth()));
    float height = float(runtime::pixelsToTwips(m_view.controlHeight()));
    // A shown control reports its new size as another resize, which lays it out again.
    if (monitorLayout::enlargeToMinimum(width, height))
        m_view.resizeControl(runtime::twipsToPixelsRounded(width), runtime::twipsToPixelsRounded(height));
    m_geometry.width = width;
    m_geometry.height = height;
    // With a mode outside 0..2 the frames keep their last placement, but their insides are still
    // computed again.
    monitorLayout::layOutFrames(m_geometry, m_showGraph);
    place();
}

// Sends the stored geometry without recomputing it, which lets load() show the initial placement
// before any layout has run.
void MonitorPresenter::place()
{
    const std::pair<Figure, const monitorLayout::FrameGeometry&> frames[] = {{Figure::Cpu, m_geometry.cpu},
                                                                             {Figure::Memory, m_geometry.mem}};
    for (const auto& [figure, g] : frames)
        m_view.place(figure, {toPixels(g.frame), g.visible, toPixels(g.usage), toPixels(g.label), toPixels(g.graph)});
}

} // namespace monitor
