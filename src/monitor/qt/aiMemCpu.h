#pragma once

#include "monitor/MonitorLayout.h"

#include "runtime/Color.h"
#include "runtime/PropertyBag.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class ColorLabel;
class CpuUsageSampler;
class PictureBox;
class QTimer;
class TitledFrame;

// The processor and memory monitor control. Each of the two figures has a titled frame
// with a usage box (a bar), a percentage label under it and a graph of the last 100
// samples. While Enabled, a 1000 ms tick samples both and draws them into the histories
// that every monitor of the process shares. ShowGraph chooses the frames shown.
//
// Colours are colour values (0x00BBGGRR, or bit 31 set for a system colour), handed to
// the children as given with the desktop's colour table, which the control takes when it
// is made. Every property write tells the host through propertyChanged.
class aiMemCpu : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("PelmarUserControl", "aiMemCpu")
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor NOTIFY propertyChanged)
    Q_PROPERTY(uint BackColorCpuMem READ BackColorCpuMem WRITE setBackColorCpuMem NOTIFY propertyChanged)
    Q_PROPERTY(uint BackColorControle READ BackColorControle WRITE setBackColorControle NOTIFY propertyChanged)
    Q_PROPERTY(uint ColorGraph READ ColorGraph WRITE setColorGraph NOTIFY propertyChanged)
    Q_PROPERTY(int ShowGraph READ ShowGraph WRITE setShowGraph NOTIFY propertyChanged)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled_ NOTIFY propertyChanged)

public:
    // Raises the thread and process priority and makes the processor sampler.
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
    std::uint32_t ColorGraph() const { return m_colorGraph; }
    void setColorGraph(std::uint32_t MaCouleur);
    // 0 processor frame only, 1 memory frame only, 2 both; other values keep the frames
    // where they are.
    std::int32_t ShowGraph() const { return m_showGraph; }
    void setShowGraph(std::int32_t MonShowGraph);
    // Whether the control was last told to refresh; writing it starts or stops the tick.
    // (QWidget's own enabled state is another thing, hence the setter's name.)
    bool Enabled() const { return m_enabled; }
    void setEnabled_(bool MonEnabled);

    // Clears the processor history, then the memory history; they show at the next tick.
    void RABgraph();

    // A saved instance: reads its entries, then lays it out. Notifies nothing.
    void ReadProperties(const runtime::PropertyBag& bag);
    void WriteProperties(runtime::PropertyBag& bag) const;

    // The refresh tick: one processor and one memory sample, drawn.
    void tmrRefresh_Timer();

    // Where the last layout placed everything, in twips.
    const monitorLayout::MonitorGeometry& layoutGeometry() const { return m_geometry; }

    std::uint32_t BackColor() const { return m_backColor; }

signals:
    // The control tells its host that the named property changed.
    void propertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The captions and accessible names, and the failure sign if shown, in the language
    // in force; again at each change of language.
    void retranslate();
    void setBackColor(std::uint32_t color);
    void applyBackColorCpuMem(std::uint32_t color);
    void applyBackColorControle(std::uint32_t color);
    void layOut();
    void applyGeometry();

    runtime::SystemColors m_systemColors;
    std::int32_t m_showGraph = 0;
    bool m_enabled = false;
    bool m_sampleFailed = false; // the processor label shows the failure sign
    std::uint32_t m_colorGraph = 0;
    std::uint32_t m_backColor = 0;
    std::unique_ptr<CpuUsageSampler> m_sampler;
    monitorLayout::MonitorGeometry m_geometry;

    TitledFrame* fraCPU;
    QTimer* tmrRefresh;
    PictureBox* picUsageCPU;
    PictureBox* picGraphCPU;
    ColorLabel* lblCpuUsage;
    TitledFrame* fraMemoire;
    PictureBox* picUsageMem;
    PictureBox* picGraphMEM;
    ColorLabel* lblMemUsage;
};
