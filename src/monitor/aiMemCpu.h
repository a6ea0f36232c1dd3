#pragma once

#include <QWidget>

#include <cstdint>

// The processor and memory monitor control. This is the stand-in that holds the place and
// the public interface until the monitor itself lands: it draws a plain frame and refreshes
// nothing.
class aiMemCpu : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("PelmarUserControl", "aiMemCpu")
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled_ NOTIFY propertyChanged)

public:
    explicit aiMemCpu(QWidget* parent = nullptr);

    bool Enabled() const { return m_enabled; }
    void setEnabled_(bool enabled);

    // Clears the processor and memory histories.
    void RABgraph();

signals:
    // The control tells its host that the named property changed.
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_enabled = false;
};
