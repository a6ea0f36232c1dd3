#pragma once

#include <QLabel>

#include "runtime/Color.h"

#include <cstdint>

// A plain-text label whose colours are colour values (runtime/Color.h), kept as given
// and resolved to draw through the system colour table it is made with.
class ColorLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)

public:
    explicit ColorLabel(runtime::SystemColors colors, QWidget* parent = nullptr);

    std::uint32_t BackColor() const { return m_backColor; }
    void setBackColor(std::uint32_t color);
    std::uint32_t ForeColor() const { return m_foreColor; }
    void setForeColor(std::uint32_t color);

private:
    runtime::SystemColors m_colors;
    std::uint32_t m_backColor = 0;
    std::uint32_t m_foreColor = 0;
};
