/*
 * Builds two groups of widgets, one for the processor and one for memory, and acts as the view of
 * the presenter that drives them. Property calls, timer ticks and resizes go in to m_presenter,
 * and its answers come back through the view overrides, which pick the widgets with widgets() or
 * loop over both groups. The constructor must build both groups before it loads the presenter,
 * since the overrides use the widget pointers unchecked.
 */
#include "aiMemCpu.h"

#include "ColorLabel.h"
#include "PaletteColor.h"
#include "PictureBox.h"
#include "TitledFrame.h"
#include "aiMemCpuAccessible.h"

#include "lang/qt/FollowLanguage.h"
#include "platform/System.h"
#include "runtime/DesktopColors.h"

#include <QTimer>

namespace {

constexpr double kFramePointSize = 8.25;
constexpr double kLabelPointSize = 9.75;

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

QRect toRect(const monitor::PixelRect& r)
{
    // The four values are left, top, width and height, so {10, 0, 50, 20} covers columns 10 to 59.
    return {r.left, r.top, r.width, r.height};
}

TitledFrame* makeFrame(QWidget* parent, const char* name, const runtime::SystemColors& colors)
{
    auto* frame = new TitledFrame(colors, parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFont(frameFont());
    return frame;
}

PictureBox* makeBox(QWidget* parent, const char* name, bool meter, const runtime::SystemColors& colors)
{
    auto* box = new PictureBox(colors, parent);
    box->setObjectName(QLatin1String(name));
    box->setMeter(meter);
    return box;
}

ColorLabel* makeLabel(QWidget* parent, const char* name, const runtime::SystemColors& colors)
{
    auto* label = new ColorLabel(colors, parent);
    // aiMemCpuAccessible looks the two labels up by these object names, so a label renamed here
    // must be renamed there too.
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(labelFont());
    return label;
}

} // namespace

aiMemCpu::aiMemCpu(QWidget* parent)
    : QWidget(parent),
      m_systemColors(runtime::desktopColors()),
      m_presenter(*this, platform::System::instance())
{
    aiMemCpuAccessible::install();
    // Qt fills a child widget's background from its palette only with this set, and
    // setControlBackColor relies on that.
    setAutoFillBackground(true);

    auto* fraCPU = makeFrame(this, "fraCPU", m_systemColors);
    tmrRefresh = new QTimer(fraCPU);
    tmrRefresh->setObjectName(QStringLiteral("tmrRefresh"));
    // The timer gets its interval here but runs only after the presenter calls startRefresh.
    tmrRefresh->setInterval(monitor::MonitorPresenter::kRefreshInterval);
    connect(tmrRefresh, &QTimer::timeout, this, &aiMemCpu::tmrRefresh_Timer);
    m_cpu = {fraCPU, makeBox(fraCPU, "picUsageCPU", true, m_systemColors),
             makeLabel(fraCPU, "lblCpuUsage", m_systemColors), makeBox(fraCPU, "picGraphCPU", false, m_systemColors)};

    auto* fraMemoire = makeFrame(this, "fraMemoire", m_systemColors);
    m_mem = {fraMemoire, makeBox(fraMemoire, "picUsageMem", true, m_systemColors),
             makeLabel(fraMemoire, "lblMemUsage", m_systemColors),
             makeBox(fraMemoire, "picGraphMEM", false, m_systemColors)};

    m_presenter.load();
    // The presenter supplies the titles and accessible names, so a change of language goes through
    // it.
    lang::followTextChanges(this, [this] { m_presenter.retranslate(); });
}

// Members go before the QWidget base, so the presenter is gone by the time the frames, with their
// boxes, labels and timer, are deleted.
aiMemCpu::~aiMemCpu() = default;

std::uint32_t aiMemCpu::ForeColor() const
{
    return m_presenter.ForeColor();
}

void aiMemCpu::setForeColor(std::uint32_t MaForeColor)
{
    m_presenter.setForeColor(MaForeColor);
}

std::uint32_t aiMemCpu::BackColorCpuMem() const
{
    return m_presenter.BackColorCpuMem();
}

void aiMemCpu::setBackColorCpuMem(std::uint32_t MaCouleur)
{
    m_presenter.setBackColorCpuMem(MaCouleur);
}

std::uint32_t aiMemCpu::BackColorControle() const
{
    return m_presenter.BackColorControle();
}

void aiMemCpu::setBackColorControle(std::uint32_t MaCouleur)
{
    m_presenter.setBackColorControle(MaCouleur);
}

void aiMemCpu::setColorGraph(std::uint32_t MaCouleur)
{
    m_presenter.setColorGraph(MaCouleur);
}

void aiMemCpu::setShowGraph(std::int32_t MonShowGraph)
{
    m_presenter.setShowGraph(MonShowGraph);
}

void aiMemCpu::setEnabled_(bool MonEnabled)
{
    m_presenter.setEnabled(MonEnabled);
}

void aiMemCpu::RABgraph()
{
    m_presenter.RABgraph();
}

void aiMemCpu::ReadProperties(const runtime::PropertyBag& bag)
{
    m_presenter.ReadProperties(bag);
}

void aiMemCpu::WriteProperties(runtime::PropertyBag& bag) const
{
    m_presenter.WriteProperties(bag);
}

void aiMemCpu::tmrRefresh_Timer()
{
    m_presenter.tmrRefresh_Timer();
}

void aiMemCpu::resizeEvent(QResizeEvent*)
{
    // The presenter may set the size itself through resizeControl, and on a visible widget
    // QWidget::resize leads back here when the size really changes.
    m_presenter.resized();
}

void aiMemCpu::setControlBackColor(std::uint32_t color)
{
    setPaletteColor(*this, QPalette::Window, runtime::Color(color), m_systemColors);
}

void aiMemCpu::setFrameBackColor(std::uint32_t color)
{
    for (const FigureWidgets* f : {&m_cpu, &m_mem})
        f->frame->setBackColor(color);
}

void aiMemCpu::setFrameForeColor(std::uint32_t color)
{
    for (const FigureWidgets* f : {&m_cpu, &m_mem})
        f->frame->setForeColor(color);
}

void aiMemCpu::setBoxBackColor(std::uint32_t color)
{
    for (const FigureWidgets* f : {&m_cpu, &m_mem}) {
        f->usage->setBackColor(color);
        f->label->setBackColor(color);
        f->graph->setBackColor(color);
    }
}

void aiMemCpu::setLabelForeColor(std::uint32_t color)
{
    for (const FigureWidgets* f : {&m_cpu, &m_mem})
        f->label->setForeColor(color);
}

void aiMemCpu::setFrameTitle(monitor::Figure figure, const std::string& title)
{
    widgets(figure).frame->setTitle(QString::fromStdString(title));
}

void aiMemCpu::setAccessibleNames(monitor::Figure figure, const std::string& usage, const std::string& graph)
{
    widgets(figure).usage->setAccessibleName(QString::fromStdString(usage));
    widgets(figure).graph->setAccessibleName(QString::fromStdString(graph));
}

void aiMemCpu::setPercentText(monitor::Figure figure, const std::string& text)
{
    widgets(figure).label->setText(QString::fromStdString(text));
}

void aiMemCpu::setLevel(monitor::Figure figure, std::optional<std::int32_t> level)
{
    // An empty level is passed on as it is, which keeps "no value" distinct from 0.
    widgets(figure).usage->setLevel(level);
}

DrawingSurface& aiMemCpu::usageBox(monitor::Figure figure)
{
    // The box stays owned by its frame, so the caller must not delete it or keep the reference
    // beyond this control's life.
    return *widgets(figure).usage;
}

DrawingSurface& aiMemCpu::graphBox(monitor::Figure figure)
{
    return *widgets(figure).graph;
}

void aiMemCpu::place(monitor::Figure figure, const monitor::FramePlacement& placement)
{
    const FigureWidgets& f = widgets(figure);
    // The box, label and graph are children of the frame, so their rectangles count from its top
    // left corner and hiding the frame hides them too.
    f.frame->setGeometry(toRect(placement.frame));
    f.frame->setVisible(placement.visible);
    f.usage->setGeometry(toRect(placement.usage));
    f.label->setGeometry(toRect(placement.label));
    f.graph->setGeometry(toRect(placement.graph));
}

void aiMemCpu::notifyPropertyChanged(const std::string& name)
{
    // One signal serves all the properties, and the name tells the host which one to read again.
    emit propertyChanged(QString::fromStdString(name));
}

void aiMemCpu::startRefresh()
{
    tmrRefresh->start();
}

void aiMemCpu::stopRefresh()
{
    tmrRefresh->stop();
}

const aiMemCpu::FigureWidgets& aiMemCpu::widgets(monitor::Figure figure) const
{
    // Anything other than Cpu is taken as memory, so a third Figure would land in m_mem without a
    // warning.
    return figure == monitor::Figure::Cpu ? m_cpu : m_mem;
}
