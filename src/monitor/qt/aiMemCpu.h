#pragma once

#include "monitor/MonitorLayout.h"
#include "monitor/MonitorPresenter.h"
#include "monitor/MonitorView.h"

#include "runtime/Color.h"
#include "runtime/PropertyBag.h"

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

class ColorLabel;
class PictureBox;
class QTimer;
class TitledFrame;

// The processor and memory monitor control on screen: the view of a MonitorPresenter,
// which holds its properties and behaviour (see MonitorPresenter.h). It makes the titled
// frames, picture boxes and labels, owns the refresh timer and forwards the tick and its
// resizes.
//
// Colours are handed to the children as given with the desktop's colour table, which the
// control takes when it is made. Every property write tells the host through
// propertyChanged.
class aiMemCpu : public QWidget, private monitor::MonitorView {
    Q_OBJECT
    Q_CLASSINFO("PelmarUserControl", "aiMemCpu")
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor NOTIFY propertyChanged)
    Q_PROPERTY(uint BackColorCpuMem READ BackColorCpuMem WRITE setBackColorCpuMem NOTIFY propertyChanged)
    Q_PROPERTY(uint BackColorControle READ BackColorControle WRITE setBackColorControle NOTIFY propertyChanged)
    Q_PROPERTY(uint ColorGraph READ ColorGraph WRITE setColorGraph NOTIFY propertyChanged)
    Q_PROPERTY(int ShowGraph READ ShowGraph WRITE setShowGraph NOTIFY propertyChanged)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled_ NOTIFY propertyChanged)

public:
    // Its presenter raises the thread and process priority and makes the processor sampler.
    explicit aiMemCpu(QWidget* parent = nullptr);
    ~aiMemCpu() override;

    // Text colour of the two percentage labels.
    std::uint32_t ForeColor() const;
    void setForeColor(std::uint32_t MaForeColor);
    // Background of the usage boxes, labels and graph boxes.
    std::uint32_t BackColorCpuMem() const;
    void setBackColorCpuMem(std::uint32_t MaCouleur);
    // Background of the control and its two frames.
    std::uint32_t BackColorControle() const;
    void setBackColorControle(std::uint32_t MaCouleur);
    // Colour of the bars and graph lines; the next tick draws with it.
    std::uint32_t ColorGraph() const { return m_presenter.ColorGraph(); }
    void setColorGraph(std::uint32_t MaCouleur);
    // 0 processor frame only, 1 memory frame only, 2 both; other values keep the frames
    // where they are.
    std::int32_t ShowGraph() const { return m_presenter.ShowGraph(); }
    void setShowGraph(std::int32_t MonShowGraph);
    // Whether the control was last told to refresh; writing it starts or stops the tick.
    // (QWidget's own enabled state is another thing, hence the setter's name.)
    bool Enabled() const { return m_presenter.Enabled(); }
    void setEnabled_(bool MonEnabled);

    // Clears the processor history, then the memory history; they show at the next tick.
    void RABgraph();

    // A saved instance: reads its entries, then lays it out. Notifies nothing.
    void ReadProperties(const runtime::PropertyBag& bag);
    void WriteProperties(runtime::PropertyBag& bag) const;

    // The refresh tick: one processor and one memory sample, drawn.
    void tmrRefresh_Timer();

    // Where the last layout placed everything, in twips.
    const monitorLayout::MonitorGeometry& layoutGeometry() const { return m_presenter.layoutGeometry(); }

    std::uint32_t BackColor() const { return m_presenter.BackColorControle(); }

signals:
    // The control tells its host that the named property changed.
    void propertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setControlBackColor(std::uint32_t color) override;
    void setFrameBackColor(std::uint32_t color) override;
    void setFrameForeColor(std::uint32_t color) override;
    void setBoxBackColor(std::uint32_t color) override;
    void setLabelForeColor(std::uint32_t color) override;
    void setFrameTitle(monitor::Figure figure, const std::string& title) override;
    void setAccessibleNames(monitor::Figure figure, const std::string& usage, const std::string& graph) override;
    void setPercentText(monitor::Figure figure, const std::string& text) override;
    void setLevel(monitor::Figure figure, std::optional<std::int32_t> level) override;
    DrawingSurface& usageBox(monitor::Figure figure) override;
    DrawingSurface& graphBox(monitor::Figure figure) override;
    int controlWidth() const override { return width(); }
    int controlHeight() const override { return height(); }
    void resizeControl(int width, int height) override { resize(width, height); }
    void place(monitor::Figure figure, const monitor::FramePlacement& placement) override;
    void notifyPropertyChanged(const std::string& name) override;
    void startRefresh() override;
    void stopRefresh() override;

    // The children of one figure.
    struct FigureWidgets {
        TitledFrame* frame;
        PictureBox* usage;
        ColorLabel* label;
        PictureBox* graph;
    };
    const FigureWidgets& widgets(monitor::Figure figure) const;

    runtime::SystemColors m_systemColors;
    monitor::MonitorPresenter m_presenter;

    QTimer* tmrRefresh;
    FigureWidgets m_cpu; // fraCPU, picUsageCPU, lblCpuUsage, picGraphCPU
    FigureWidgets m_mem; // fraMemoire, picUsageMem, lblMemUsage, picGraphMEM
};
