#pragma once

#include <QGroupBox>

#include "runtime/Color.h"

#include <cstdint>

// A frame with its caption set into the top edge. Its colours are colour values
// (runtime/Color.h), kept as given and resolved to draw through the system colour table it
// is made with.
class TitledFrame : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)

public:
    explicit TitledFrame(runtime::SystemColors colors, QWidget* parent = nullptr);

    std::uint32_t BackColor() const { return m_backColor; }
    void setBackColor(std::uint32_t color);
    std::uint32_t ForeColor() const { return m_foreColor; }
    void setForeColor(std::uint32_t color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    runtime::SystemColors m_colors;
    std::uint32_t m_backColor = 0;
    std::uint32_t m_foreColor = 0;
};
