#include "aiMemCpu.h"

#include "ColorLabel.h"
#include "monitor/MemoryPercent.h"
#include "PaletteColor.h"
#include "platform/DebugLog.h"
#include "PictureBox.h"
#include "TitledFrame.h"
#include "aiMemCpuAccessible.h"
#include "monitor/clsCPUUsage.h"
#include "monitor/clsCPUUsageNT.h"
#include "monitor/mdMisc.h"

#include "lang/qt/FollowLanguage.h"
#include "lang/qt/QtTexts.h"
#include "platform/System.h"
#include "runtime/DesktopColors.h"
#include "runtime/Twips.h"

#include <QTimer>

namespace {

constexpr int kRefreshInterval = 1000; // ms
constexpr std::int32_t kFailedLoad = -1;

// Settings of the children as created.
constexpr std::uint32_t kControlBackColor = 0x8000000F; // 3-D face
constexpr std::uint32_t kFrameBackColor = 0x0080C0FF;
constexpr std::uint32_t kFrameForeColor = 0x00FF0000;
constexpr std::uint32_t kBoxBackColor = 0x80000008; // window text
constexpr std::uint32_t kLabelForeColor = 0x0000C000;
constexpr double kFramePointSize = 8.25;
constexpr double kLabelPointSize = 9.75;

// Defaults of a saved instance's missing entries.
constexpr std::int32_t kSavedShowGraph = 2;
constexpr std::int32_t kSavedColorGraph = 255;

// Faces named by the control, with the close free face where they are missing.
QFont frameFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(kFramePointSize);
    return font;
}

QFont labelFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPointSizeF(kLabelPointSize);
    font.setBold(true);
    return font;
}

QRect toPixels(const monitorLayout::TwipsRect& r)
{
    using runtime::twipsToPixelsRounded;
    return {twipsToPixelsRounded(r.left), twipsToPixelsRounded(r.top), twipsToPixelsRounded(r.width),
            twipsToPixelsRounded(r.height)};
}

TitledFrame* makeFrame(QWidget* parent, const char* name, const runtime::SystemColors& colors)
{
    auto* frame = new TitledFrame(colors, parent);
    frame->setObjectName(QLatin1String(name));
    frame->setBackColor(kFrameBackColor);
    frame->setForeColor(kFrameForeColor);
    frame->setFont(frameFont());
    return frame;
}

PictureBox* makeBox(QWidget* parent, const char* name, bool meter, const runtime::SystemColors& colors)
{
    auto* box = new PictureBox(colors, parent);
    box->setObjectName(QLatin1String(name));
    box->setMeter(meter);
    box->setBackColor(kBoxBackColor);
    return box;
}

ColorLabel* makeLabel(QWidget* parent, const char* name, const runtime::SystemColors& colors)
{
    auto* label = new ColorLabel(colors, parent);
    label->setObjectName(QLatin1String(name));
    label->setText(QStringLiteral("0%"));
    label->setAlignment(Qt::AlignCenter);
    label->setBackColor(kBoxBackColor);
    label->setForeColor(kLabelForeColor);
    label->setFont(labelFont());
    return label;
}

QString percentText(std::int32_t value)
{
    return QString::number(value) + QLatin1Char('%');
}

} // namespace

aiMemCpu::aiMemCpu(QWidget* parent)
    : QWidget(parent), m_systemColors(runtime::desktopColors()), m_geometry(monitorLayout::initialGeometry())
{
    aiMemCpuAccessible::install();

    // The whole program runs at high priority from the moment a monitor exists; a refusal
    // (no right to raise it) changes nothing else.
    platform::System::instance().setThreadPriority(platform::ThreadPriority::Highest);
    platform::System::instance().setPriorityClass(platform::PriorityClass::High);
    if (mdMisc::IsWindowsNT())
        m_sampler = std::make_unique<clsCPUUsageNT>();
    else
        m_sampler = std::make_unique<clsCPUUsage>();
    m_sampler->Initialize();

    setAutoFillBackground(true);
    setBackColor(kControlBackColor);

    fraCPU = makeFrame(this, "fraCPU", m_systemColors);
    tmrRefresh = new QTimer(fraCPU);
    tmrRefresh->setObjectName(QStringLiteral("tmrRefresh"));
    tmrRefresh->setInterval(kRefreshInterval);
    connect(tmrRefresh, &QTimer::timeout, this, &aiMemCpu::tmrRefresh_Timer);
    picUsageCPU = makeBox(fraCPU, "picUsageCPU", true, m_systemColors);
    picGraphCPU = makeBox(fraCPU, "picGraphCPU", false, m_systemColors);
    lblCpuUsage = makeLabel(fraCPU, "lblCpuUsage", m_systemColors);

    fraMemoire = makeFrame(this, "fraMemoire", m_systemColors);
    picUsageMem = makeBox(fraMemoire, "picUsageMem", true, m_systemColors);
    picGraphMEM = makeBox(fraMemoire, "picGraphMEM", false, m_systemColors);
    lblMemUsage = makeLabel(fraMemoire, "lblMemUsage", m_systemColors);

    retranslate();
    lang::followTextChanges(this, [this] { retranslate(); });
    applyGeometry();
}

void aiMemCpu::retranslate()
{
    using lang::Text;
    fraCPU->setTitle(lang::qText(Text::MonitorCpuFrame));
    picUsageCPU->setAccessibleName(lang::qText(Text::MonitorCpuGauge));
    picGraphCPU->setAccessibleName(lang::qText(Text::MonitorCpuGraph));
    fraMemoire->setTitle(lang::qText(Text::MonitorMemoryFrame));
    picUsageMem->setAccessibleName(lang::qText(Text::MonitorMemoryGauge));
    picGraphMEM->setAccessibleName(lang::qText(Text::MonitorMemoryGraph));
    if (m_sampleFailed)
        lblCpuUsage->setText(lang::qText(Text::MonitorFailed));
}

aiMemCpu::~aiMemCpu() = default;

std::uint32_t aiMemCpu::ForeColor() const
{
    return lblCpuUsage->ForeColor();
}

void aiMemCpu::setForeColor(std::uint32_t MaForeColor)
{
    lblCpuUsage->setForeColor(MaForeColor);
    lblMemUsage->setForeColor(MaForeColor);
    emit propertyChanged(QStringLiteral("ForeColor"));
}

std::uint32_t aiMemCpu::BackColorCpuMem() const
{
    return picGraphCPU->BackColor();
}

void aiMemCpu::setBackColorCpuMem(std::uint32_t MaCouleur)
{
    applyBackColorCpuMem(MaCouleur);
    emit propertyChanged(QStringLiteral("BackColorCpuMem"));
}

std::uint32_t aiMemCpu::BackColorControle() const
{
    return m_backColor;
}

void aiMemCpu::setBackColorControle(std::uint32_t MaCouleur)
{
    applyBackColorControle(MaCouleur);
    emit propertyChanged(QStringLiteral("BackColorControle"));
}

void aiMemCpu::setColorGraph(std::uint32_t MaCouleur)
{
    m_colorGraph = MaCouleur;
    emit propertyChanged(QStringLiteral("ColorGraph"));
}

void aiMemCpu::setShowGraph(std::int32_t MonShowGraph)
{
    m_showGraph = MonShowGraph;
    emit propertyChanged(QStringLiteral("ShowGraph"));
    layOut();
}

void aiMemCpu::setEnabled_(bool MonEnabled)
{
    m_enabled = MonEnabled;
    if (!MonEnabled)
        tmrRefresh->stop();
    else if (!tmrRefresh->isActive())
        tmrRefresh->start();
    emit propertyChanged(QStringLiteral("Enabled"));
}

void aiMemCpu::RABgraph()
{
    mdMisc::ClearCpuHistory();
    mdMisc::ClearMemHistory();
}

void aiMemCpu::ReadProperties(const runtime::PropertyBag& bag)
{
    m_enabled = bag.readBool("Enabled", false);
    m_showGraph = bag.readInt("ShowGraph", kSavedShowGraph);
    m_colorGraph = std::uint32_t(bag.readInt("ColorGraph", kSavedColorGraph));

    // Without an entry, the six boxes and labels take the processor usage box's background,
    // and the frames the control's.
    applyBackColorCpuMem(std::uint32_t(bag.readInt("BackColorCpuMem", std::int32_t(picUsageCPU->BackColor()))));
    applyBackColorControle(std::uint32_t(bag.readInt("BackColorControle", std::int32_t(m_backColor))));

    layOut();
}

void aiMemCpu::WriteProperties(runtime::PropertyBag& bag) const
{
    bag.writeBool("Enabled", m_enabled, false);
    bag.writeInt("ShowGraph", m_showGraph);
    bag.writeInt("BackColorCpuMem", std::int32_t(picGraphCPU->BackColor()));
    bag.writeInt("ColorGraph", std::int32_t(m_colorGraph));
    bag.writeInt("BackColorControle", std::int32_t(m_backColor));
}

void aiMemCpu::tmrRefresh_Timer()
{
    const std::int32_t cpu = m_sampler->Query();
    if (cpu == kFailedLoad) {
        // The one visible sign of a failure; the refresh stops while Enabled stays true.
        tmrRefresh->stop();
        m_sampleFailed = true;
        lblCpuUsage->setText(lang::qText(lang::Text::MonitorFailed));
        picUsageCPU->setLevel(std::nullopt);
    } else {
        mdMisc::DrawUsage(cpu, *picUsageCPU, *picGraphCPU, mdMisc::kCpuHistory, m_colorGraph);
        m_sampleFailed = false;
        lblCpuUsage->setText(percentText(cpu));
        picUsageCPU->setLevel(cpu);
    }

    const auto mem = freeMemoryPercent(platform::System::instance().memoryStatus());
    if (!mem) {
        platform::debugLog(platform::LogChannel::Monitor, "No total physical memory: the memory figure stays as it was");
        return;
    }
    mdMisc::DrawUsage(*mem, *picUsageMem, *picGraphMEM, mdMisc::kMemHistory, m_colorGraph);
    lblMemUsage->setText(percentText(*mem));
    picUsageMem->setLevel(*mem);
}

void aiMemCpu::resizeEvent(QResizeEvent*)
{
    layOut();
}

void aiMemCpu::setBackColor(std::uint32_t color)
{
    m_backColor = color;
    setPaletteColor(*this, QPalette::Window, runtime::Color(color), m_systemColors);
}

void aiMemCpu::applyBackColorCpuMem(std::uint32_t color)
{
    picUsageCPU->setBackColor(color);
    lblCpuUsage->setBackColor(color);
    picGraphCPU->setBackColor(color);
    picUsageMem->setBackColor(color);
    lblMemUsage->setBackColor(color);
    picGraphMEM->setBackColor(color);
}

void aiMemCpu::applyBackColorControle(std::uint32_t color)
{
    setBackColor(color);
    fraCPU->setBackColor(color);
    fraMemoire->setBackColor(color);
}

void aiMemCpu::layOut()
{
    float width = float(runtime::pixelsToTwips(this->width()));
    float height = float(runtime::pixelsToTwips(this->height()));
    // A shown control reports its new size as another resize, which lays it out again.
    if (monitorLayout::enlargeToMinimum(width, height))
        resize(runtime::twipsToPixelsRounded(width), runtime::twipsToPixelsRounded(height));
    m_geometry.width = width;
    m_geometry.height = height;
    monitorLayout::layOutFrames(m_geometry, m_showGraph);
    applyGeometry();
}

void aiMemCpu::applyGeometry()
{
    const struct {
        const monitorLayout::FrameGeometry& geometry;
        TitledFrame* frame;
        PictureBox* usage;
        ColorLabel* label;
        PictureBox* graph;
    } frames[] = {{m_geometry.cpu, fraCPU, picUsageCPU, lblCpuUsage, picGraphCPU},
                  {m_geometry.mem, fraMemoire, picUsageMem, lblMemUsage, picGraphMEM}};
    for (const auto& f : frames) {
        f.frame->setGeometry(toPixels(f.geometry.frame));
        f.frame->setVisible(f.geometry.visible);
        f.usage->setGeometry(toPixels(f.geometry.usage));
        f.label->setGeometry(toPixels(f.geometry.label));
        f.graph->setGeometry(toPixels(f.geometry.graph));
    }
}
